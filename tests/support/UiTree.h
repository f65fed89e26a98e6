#pragma once
// Searching a scene tree written by --dump-ui.

#include <functional>

#include <nlohmann/json.hpp>

namespace testsupport {

// The first node (depth first) that `match` accepts, or null.
inline const nlohmann::json* findNode(const nlohmann::json& node,
                                      const std::function<bool(const nlohmann::json&)>& match) {
    if (!node.is_object()) return nullptr;
    if (match(node)) return &node;
    if (!node.contains("children")) return nullptr;  // a leaf (a const [] on a missing key asserts)
    for (const nlohmann::json& child : node["children"])
        if (const nlohmann::json* hit = findNode(child, match)) return hit;
    return nullptr;
}

}  // namespace testsupport
