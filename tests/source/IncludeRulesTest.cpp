// The folders' dependencies run one way (docs/architecture.md): each folder
// of the engine, the game and the tests may include only the folders listed
// for it. A new include across the lines fails here with the file and the
// line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What an include line names: the quoted or bracketed target, or "" when
// the line is not an include. Hand-parsed: std::regex trips GCC 12's
// maybe-uninitialized warning in the sanitizer build.
struct Include {
    std::string target;
    bool quoted = false;
};

Include includeOf(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return {};
    const char close = line[i] == '"' ? '"' : '>';
    const size_t end = line.find(close, i + 1);
    if (end == std::string::npos) return {};
    return {line.substr(i + 1, end - i - 1), close == '"'};
}

struct Rule {
    std::string folder;                 // below the source root
    std::vector<std::string> allowed;   // prefixes of quoted includes it may use
    // Files, or folders ending in '/', (below the root) the rule does not bind.
    std::vector<std::string> exempt{};
    // Headers of an allowed folder it still may not use, directly or
    // through another header.
    std::vector<std::string> denied{};
};

// Quoted includes outside engine/ and game/ (tests' helpers, web headers)
// are not ruled here; system includes only for SDL, which only the platform
// and its own tests see.
const std::vector<Rule> kRules = {
    {"engine", {"engine/"}},
    {"game/data", {"engine/", "game/data/"}},
    {"game/core", {"engine/", "game/core/", "game/data/"}},
    // Actors see the fight layer only as their field (game/actors/FightField.h);
    // of game/fight they use only the services that know no actor, so the
    // fight builds on the actors and not the other way round.
    {"game/actors",
     {"engine/", "game/core/", "game/data/", "game/actors/", "game/fight/FightEffects.h", "game/fight/FightFx.h",
      "game/fight/FightServices.h", "game/fight/MyOBB.h"},
     {},
     {"game/fight/FightLayer.h"}},
    {"game/fight", {"engine/", "game/core/", "game/data/", "game/actors/", "game/fight/"}},
    {"game/ui", {"engine/", "game/core/", "game/data/", "game/actors/", "game/fight/", "game/ui/", "game/store/"}},
    // Screens open the shop and pay through the store; the store's own screens
    // use of the screens' folder only the mask under pop-ups.
    {"game/store", {"engine/", "game/core/", "game/data/", "game/store/", "game/ui/MaskLayer.h"}},
    // The program's main is the one file that puts the tools in.
    {"game/app",
     {"engine/", "game/core/", "game/data/", "game/actors/", "game/fight/", "game/ui/", "game/store/", "game/app/"},
     {"game/app/main.cpp"}},
    // The examples show the engine alone.
    {"examples", {"engine/"}},
    // The game's tests see the game as the program's code does; the tools'
    // own tests and the whole-game runs, which let the built-in players fly
    // the fights, are the ones that use the tools (and link them).
    {"tests",
     {"engine/", "game/core/", "game/data/", "game/actors/", "game/fight/", "game/ui/", "game/store/", "game/app/"},
     {"tests/devtools/", "tests/e2e/"}},
};

const std::vector<std::string> kSeeSdl = {"engine/platform/", "tests/engine/platform/"};

std::vector<std::string> quotedIncludes(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const Include inc = includeOf(line);
        if (inc.quoted && !inc.target.empty()) out.push_back(inc.target);
    }
    return out;
}

// Whether `header` (below the root) is `denied` or includes it, at any depth.
bool reaches(const fs::path& root, const std::string& header, const std::string& denied,
             std::set<std::string>& seen) {
    if (header == denied) return true;
    if (!seen.insert(header).second || !fs::exists(root / header)) return false;
    for (const std::string& next : quotedIncludes(root / header))
        if (reaches(root, next, denied, seen)) return true;
    return false;
}

bool startsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes)
        if (text.rfind(p, 0) == 0) return true;
    return false;
}

TEST(IncludeRules, EveryFolderIncludesOnlyWhatItMayUse) {
    const fs::path root = VELMORA_SOURCE_DIR;
    int files = 0;
    for (const Rule& rule : kRules) {
        for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            if (startsWithAny(rel, rule.exempt)) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const Include inc = includeOf(line);
                if (inc.quoted && !inc.target.empty()) {
                    const std::string& target = inc.target;
                    const bool ours = target.rfind("engine/", 0) == 0 || target.rfind("game/", 0) == 0;
                    EXPECT_TRUE(!ours || startsWithAny(target, rule.allowed))
                        << rel << ":" << n << " includes " << target << ", which " << rule.folder << " may not use";
                    for (const std::string& denied : rule.denied) {
                        std::set<std::string> seen;
                        EXPECT_FALSE(ours && reaches(root, target, denied, seen))
                            << rel << ":" << n << " includes " << target
                            << (target == denied ? "" : ", which brings in " + denied) << ", which " << rule.folder
                            << " may not use";
                    }
                }
                if (!inc.quoted && inc.target.rfind("SDL", 0) == 0 && !startsWithAny(rel, kSeeSdl))
                    ADD_FAILURE() << rel << ":" << n << " includes SDL outside engine/platform";
            }
        }
    }
    EXPECT_GT(files, 0) << "no sources found below " << root;
}

}  // namespace
