/*
 * Turns one property-list dictionary into an in-memory map from keys to texts: load() empties and
 * refills it, text() answers from the map alone, and fillNumber() puts a number into a text
 * already fetched.
 */
#include "game/data/StringTable.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/PropertyList.h"

void StringTable::clear() {
    texts_.clear();
    loaded_ = false;
}

void StringTable::load(const std::string& name) {
    clear();
    name_ = name;
    // Set before the read, so loaded() tells that a load was tried, not that it found texts.
    loaded_ = true;
    // A missing or malformed file has been logged by the reader.
    std::optional<eng::PlistValue> plist = eng::loadPropertyList(name);
    if (!plist) return;
    if (!plist->isDict()) {
        eng::log(name, ": the top value is not a dictionary of texts");
        return;
    }
    for (const auto& [key, value] : plist->asDict()) {
        if (!value.isString()) {
            eng::log(name, ": key \"", key, "\" holds no text");
            continue;
        }
        texts_.emplace(key, value.asString());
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
    // Skips the two characters of "%d": "Lv %d" with 7 gives "Lv 7", and a second "%d" stays.
    return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}
