#include "game/data/StringTable.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

void StringTable::clear() {
    texts_.clear();
    loaded_ = false;
}

void StringTable::load(const std::string& name) {
    clear();
    name_ = name;
    loaded_ = true;
    auto data = eng::FileUtils::getInstance().getDataFromFile(name);
    if (!data) return;  // the file utilities have logged the miss
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data->data(), data->size());
    if (!parsed) {
        eng::log(name, ": not a readable property list (", parsed.description(), " at byte ", parsed.offset, ")");
        return;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        eng::log(name, ": no <plist><dict> at the top");
        return;
    }
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (std::string(node.name()) != "key") continue;
        std::string key = node.child_value();
        pugi::xml_node value = node.next_sibling();
        if (!value || std::string(value.name()) != "string") {
            eng::log(name, ": key \"", key, "\" has no <string> text");
            continue;
        }
        if (!texts_.emplace(key, value.child_value()).second) eng::log(name, ": key \"", key, "\" appears twice");
        node = value;
    }
}

std::string StringTable::text(const std::string& key) const {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    eng::logOnce((name_.empty() ? std::string("string table") : name_) + ": no text for key \"" + key + "\"");
    return {};
}

std::string fillNumber(const std::string& text, long long n) {
    std::string::size_type at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}
