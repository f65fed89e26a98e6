#pragma once
// A level script "data/levelData_%d.csv" read into plain numbers (the
// placement rules that use them are in FightRules.h).

#include <array>
#include <string>
#include <string_view>
#include <vector>


namespace CSVParser { class Csv; }

struct WaveRow {
    float time = 0.0f;              // release time, seconds since the fight began
    std::array<int, 5> ids{};       // slots left to right; 0 / -1 empty
    int hpAdd = 0;                  // extra hit points (lightning value for posts)
    float speed = 0.0f;             // enemy speed; blades: rotation speed
    std::string drop2;              // second drop text for one enemy of the row
    int speedChange = 0;            // scroll change: >0 faster, <0 slower
};

struct LevelScript {
    float scrollSpeed = 8.0f;
    float starRatio1 = 0.0f, starRatio2 = 0.0f, starRatio3 = 0.0f;
    std::vector<WaveRow> rows;
    int totalEnemyNum = 0;          // slot ids 3001..3999 over the whole script
    float littleBossTime = -1.0f;   // time of the last row holding a little boss
    std::string source;             // the file (or label) it was read from, for log lines

    // Reads a parsed table; `name` only labels log lines. Rows that cannot be
    // read are logged and skipped, so a damaged script still plays.
    static LevelScript fromCsv(const CSVParser::Csv& csv, const std::string& name);
    // Parses CSV text already in memory (CR LF line ends).
    static LevelScript fromText(std::string_view text, const std::string& name);
    // Loads "data/levelData_<levelId>.csv" from the assets.
    static LevelScript load(int levelId);
    static std::string fileName(int levelId);
    // Whether the level's script has a wave to play (a missing, empty or
    // header-only file has none), read without logging its faults.
    static bool playable(int levelId);

    // Release time of the last row; 0 without rows.
    float totalTime() const;
    // The last row's middle slot: 1 a little boss, 2 a boss, else 0.
    int hasBoss() const;
    // Whether any row calls a boss (4001..4999), wherever it stands.
    bool callsBoss() const;

private:
    static LevelScript parse(const CSVParser::Csv& csv, const std::string& name, bool loud);
};
