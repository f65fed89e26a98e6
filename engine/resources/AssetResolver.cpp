/*
 * Answers where a named asset lives. A lookup asks FileUtils for a file first and falls back to an
 * index from frame names to the sheets holding them. That index is shared by the whole process,
 * filled by the first lookup that needs it, and read and replaced under one mutex. The name
 * mapping reaches file lookups through FileUtils, so it has no effect on them until it is
 * installed there.
 */
#include "engine/resources/AssetResolver.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/resources/FileUtils.h"
#include "engine/resources/PropertyList.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

bool endsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first: for a shorter string the subtraction would wrap round.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct SheetIndex {
    std::string root;
    // Tells an index that found no frames from one not built yet, so an empty folder is not
    // scanned again on every miss.
    bool built = false;
    std::map<std::string, std::string> frameToSheet;
};

std::mutex g_indexMutex;
SheetIndex g_index;

void buildIndex(SheetIndex& index, const std::string& root) {
    index = SheetIndex{};
    index.root = root;
    index.built = true;
    std::error_code ec;
    std::vector<std::string> sheets;
    // Looks at the root folder itself, not below it; a folder that cannot be opened yields an
    // empty index.
    for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".plist") continue;
        sheets.push_back(e.path().filename().string());
    }
    // Sorted so that a frame in two sheets always answers the same one.
    std::sort(sheets.begin(), sheets.end());
    for (const std::string& sheet : sheets) {
        auto data = FileUtils::readFile((fs::path(root) / sheet).string());
        if (!data) continue;
        auto plist = parsePropertyList(*data, sheet);
        if (!plist) continue;
        // emplace keeps the first entry: a frame in both "a.plist" and "b.plist" answers
        // "a.plist".
        for (const auto& [frame, info] : (*plist)["frames"].asDict()) index.frameToSheet.emplace(frame, sheet);
    }
}

}  // namespace

std::string AssetResolver::mapName(const std::string& name) {
    // Both suffixes are four characters long: "home.csb" keeps "home" and becomes "ui/home.json".
    if (endsWith(name, ".csb")) return "ui/" + name.substr(0, name.size() - 4) + ".json";
    if (endsWith(name, ".mp3")) return name.substr(0, name.size() - 4) + ".ogg";
    return name;
}

void AssetResolver::install() { FileUtils::getInstance().setNameMapper(&AssetResolver::mapName); }

AssetResolver::Resolution AssetResolver::resolve(const std::string& name) {
    Resolution r;
    FileUtils& files = FileUtils::getInstance();
    if (std::string path = files.fullPathForFilename(name); !path.empty()) {
        r.kind = Resolution::Kind::File;
        r.path = path;
        return r;
    }
    std::lock_guard lock(g_indexMutex);
    // A changed root rebuilds the index here; changed files under the same root need
    // clearSheetIndex().
    if (!g_index.built || g_index.root != files.getAssetRoot()) buildIndex(g_index, files.getAssetRoot());
    auto it = g_index.frameToSheet.find(name);
    if (it == g_index.frameToSheet.end()) return r;
    r.kind = Resolution::Kind::SpriteFrame;
    r.sheet = it->second;
    r.path = (fs::path(g_index.root) / it->second).string();
    return r;
}

std::string AssetResolver::describe(const std::string& name, const Resolution& r) {
    switch (r.kind) {
        case Resolution::Kind::File: return name + " -> " + r.path;
        case Resolution::Kind::SpriteFrame: return name + " -> " + r.path + " (sprite frame)";
        // Missing leaves the switch for the shared last line.
        case Resolution::Kind::Missing: break;
    }
    return "missing: " + name;
}

void AssetResolver::clearSheetIndex() {
    std::lock_guard lock(g_indexMutex);
    g_index = SheetIndex{};
}

}  // namespace eng
