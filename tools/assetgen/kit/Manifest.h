#pragma once
// The list of asset names the game asks for (manifest.txt), expanded into
// single names. Header-only so that the asset tests read the same list the
// generator draws from.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

struct ManifestEntry {
    std::string name;   // one expanded asset name
    int width = 0;      // pinned picture size, 0 when the list gives none
    int height = 0;
    int line = 0;       // line of the list it came from
};

// "1001..1003,1004" -> {"1001","1002","1003","1004"}; words stay as they are.
inline std::vector<std::string> expandRange(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        auto dots = part.find("..");
        if (dots == std::string::npos) {
            out.push_back(part);
            continue;
        }
        int from = std::stoi(part.substr(0, dots));
        int to = std::stoi(part.substr(dots + 2));
        if (to < from) throw std::runtime_error("range runs backwards: " + part);
        for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    }
    return out;
}

// Fills the placeholders ("%d", "%s") of `pattern` left to right.
inline void expandPattern(const std::string& pattern, const std::vector<std::vector<std::string>>& ranges,
                          size_t slot, std::string done, size_t at, std::vector<std::string>& out) {
    size_t next = pattern.find('%', at);
    while (next != std::string::npos && next + 1 < pattern.size() && pattern[next + 1] != 'd' &&
           pattern[next + 1] != 's')
        next = pattern.find('%', next + 1);
    if (next == std::string::npos || next + 1 >= pattern.size()) {
        if (slot != ranges.size()) throw std::runtime_error("more ranges than placeholders in " + pattern);
        out.push_back(done + pattern.substr(at));
        return;
    }
    if (slot >= ranges.size()) throw std::runtime_error("placeholder without a range in " + pattern);
    for (const auto& value : ranges[slot])
        expandPattern(pattern, ranges, slot + 1, done + pattern.substr(at, next - at) + value, next + 2, out);
}

inline std::vector<ManifestEntry> parseManifest(std::istream& in) {
    std::vector<ManifestEntry> entries;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        auto hash = text.find('#');
        if (hash != std::string::npos) text.resize(hash);
        std::stringstream words(text);
        std::string pattern, word;
        if (!(words >> pattern)) continue;
        std::vector<std::vector<std::string>> ranges;
        int w = 0, h = 0;
        while (words >> word) {
            if (word.rfind("size=", 0) == 0) {
                auto x = word.find('x');
                if (x == std::string::npos) throw std::runtime_error("bad size on line " + std::to_string(lineNo));
                w = std::stoi(word.substr(5, x - 5));
                h = std::stoi(word.substr(x + 1));
            } else {
                ranges.push_back(expandRange(word));
            }
        }
        std::vector<std::string> names;
        try {
            expandPattern(pattern, ranges, 0, "", 0, names);
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(lineNo) + ": " + e.what());
        }
        for (auto& n : names) entries.push_back({n, w, h, lineNo});
    }
    return entries;
}

inline std::vector<ManifestEntry> loadManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the asset list " + path);
    return parseManifest(in);
}

// The file that holds an asset name in our tree ("x.csb" -> "ui/x.json",
// "sound/x.mp3" -> "sound/x.ogg"); other names are their own file.
inline std::string fileForAssetName(const std::string& name) {
    auto endsWith = [&](const char* s) {
        std::string e(s);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".csb")) return "ui/" + name.substr(0, name.size() - 4) + ".json";
    if (endsWith(".mp3")) return name.substr(0, name.size() - 4) + ".ogg";
    return name;
}

}  // namespace assetgen
