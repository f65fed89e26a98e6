/*
 * Turns a level's CSV into a LevelScript: row 0 gives the scroll speed and star ratios, each later
 * row one wave. load and fromText go through fromCsv into parse, while playable calls parse with
 * logging off and asks only whether a wave survived. Unreadable rows are reported and dropped, so
 * the rest of the level is kept. The summary methods read the kept rows in file order, without
 * sorting by time.
 */
#include "game/fight/LevelScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/data/CSVParser.h"

namespace {

// Whole-field numbers: a value with trailing garbage is refused, so a typo
// in a script is reported instead of silently becoming another number.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old error would refuse a good number.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    // Keeps the narrowing to int in range where long is wider.
    if (v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    // Infinity parses without an error and falls to these bounds.
    if (!(v == v) || v > 1e7f || v < -1e7f) return false;  // NaN and absurd values
    out = v;
    return true;
}

// Two digits at `at` of "50|70|90"; -1 when they are not digits.
int twoDigits(const std::string& text, size_t at) {
    if (text.size() < at + 2) return -1;
    char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::string LevelScript::fileName(int levelId) {
    return "data/levelData_" + std::to_string(levelId) + ".csv";
}

LevelScript LevelScript::fromCsv(const CSVParser::Csv& csv, const std::string& name) { return parse(csv, name, true); }

LevelScript LevelScript::parse(const CSVParser::Csv& csv, const std::string& name, bool loud) {
    auto say = [loud](const auto&... parts) {
        if (loud) eng::log(parts...);
    };
    LevelScript script;
    script.source = name;
    if (!csv.errorText.empty()) say(name, ": ", csv.errorText);
    if (csv.rows.empty()) {
        say(name, ": missing or empty level script; the level has no waves");
        return script;
    }

    const auto& head = csv.rows[0].values;
    int scroll = 0;
    // On failure the member keeps its initial value; speeds from 1 to 100 pass.
    if (head.size() > 1 && parseInt(head[1], scroll) && scroll > 0 && scroll <= 100) {
        script.scrollSpeed = static_cast<float>(scroll);
    } else {
        say(name, ": line 0: scroll speed (column 1) is not a positive integer; using 8");
    }
    if (head.size() > 2) {
        // Offsets 0, 3 and 6 step over the bars, so "50|70|90" becomes 0.5, 0.7 and 0.9. One bad
        // pair discards all three.
        int r1 = twoDigits(head[2], 0), r2 = twoDigits(head[2], 3), r3 = twoDigits(head[2], 6);
        if (r1 >= 0 && r2 >= 0 && r3 >= 0) {
            script.starRatio1 = r1 / 100.0f;
            script.starRatio2 = r2 / 100.0f;
            script.starRatio3 = r3 / 100.0f;
        } else {
            say(name, ": line 0: star ratios (column 2) \"", head[2], "\" are not of the form 50|70|90");
        }
    } else {
        say(name, ": line 0: no star ratios (column 2)");
    }

    for (size_t line = 1; line < csv.rows.size(); ++line) {
        const auto& v = csv.rows[line].values;
        if (v.size() < 10) {
            say(name, ": line ", line, ": ", v.size(), " columns instead of 10; row skipped");
            continue;
        }
        WaveRow row;
        // Stops at the first bad field; the half-filled row is local and never reaches
        // script.rows.
        bool ok = parseFloat(v[0], row.time) && row.time >= 0.0f;
        for (int i = 0; i < 5 && ok; ++i) ok = parseInt(v[1 + i], row.ids[i]);
        ok = ok && parseInt(v[6], row.hpAdd) && parseFloat(v[7], row.speed) && parseInt(v[9], row.speedChange);
        if (!ok) {
            say(name, ": line ", line, ": a time, id or number cannot be read; row skipped");
            continue;
        }
        row.drop2 = v[8];
        for (int id : row.ids) {
            // Little bosses count towards the total as well: id 3101 passes both tests. With
            // several, littleBossTime keeps the last one's time.
            if (id >= 3001 && id <= 3999) ++script.totalEnemyNum;
            if (id > 3100 && id < 4000) script.littleBossTime = row.time;
        }
        script.rows.push_back(std::move(row));
    }
    return script;
}

LevelScript LevelScript::fromText(std::string_view text, const std::string& name) {
    CSVParser::Csv csv;
    csv.parseText(text);
    return fromCsv(csv, name);
}

bool LevelScript::playable(int levelId) {
    const std::string name = fileName(levelId);
    return !parse(CSVParser::Csv(name), name, false).rows.empty();
}

LevelScript LevelScript::load(int levelId) {
    std::string name = fileName(levelId);
    CSVParser::Csv csv(name);
    return fromCsv(csv, name);
}

float LevelScript::totalTime() const {
    // The last kept row's time, not the largest.
    return rows.empty() ? 0.0f : rows.back().time;
}

// Looks only at the middle slot of the last row: 1 means a little boss, 2 a boss, 0 neither.
int LevelScript::hasBoss() const {
    if (rows.empty()) return 0;
    int id = rows.back().ids[2];
    if (id >= 3101 && id <= 3999) return 1;
    if (id >= 4001 && id <= 4999) return 2;
    return 0;
}

// Searches every slot of every row, so it can be true where hasBoss gives 0, as with a 4001 in an
// earlier row.
bool LevelScript::callsBoss() const {
    for (const WaveRow& row : rows) {
        for (int id : row.ids) {
            if (id >= 4001 && id <= 4999) return true;
        }
    }
    return false;
}
