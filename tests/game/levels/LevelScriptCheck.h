#pragma once
// Checks a wave script row by row against what the fight layer will do with
// it, so a slip in a hand-edited script fails the build with its file and
// line instead of surfacing as a level that cannot be won or a prize that is
// never handed out.

#include <array>
#include <string>
#include <vector>

#include "game/data/CSVParser.h"

namespace levelcheck {

struct WaveRow {
    int line = 0;  // 1-based line of the file
    double time = 0;
    std::array<int, 5> ids{};
    int hpAdd = 0;
    double speed = 0;
    std::string drop;
    int scrollChange = 0;
};

struct Script {
    int scrollSpeed = 0;
    std::array<int, 3> starPercent{};
    std::vector<WaveRow> rows;

    // Enemy ids 3001..3999 over all slots, as the HUD and the stars count them.
    int totalEnemyNum() const;
    // Kills a player can score by shooting everything that can be shot:
    // bees never raise the count, stones cannot be shot, splitters die twice.
    int reachableKills() const;
    // Release time of the last row: the level length the HUD shows.
    double length() const;
};

struct Problem {
    int line = 0;  // 0 when the problem concerns the whole file
    std::string text;
};

struct Report {
    Script script;
    std::vector<Problem> problems;
};

// Which boss a level ends with: 4001 for the tutorial and level 8, then one
// more every eighth level; 0 for the levels without one.
int bossOfLevel(int level);

// Parses and checks the script of `level` (0 = tutorial).
Report checkScript(int level, const CSVParser::Csv& csv);

// "levelData_7.csv line 12: ..." for a failure message.
std::string describe(const std::string& file, const Problem& problem);

}  // namespace levelcheck
