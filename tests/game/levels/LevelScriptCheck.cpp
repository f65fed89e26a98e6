/*
 * Turns the parsed rows of a wave script into a Script and gathers a list of Problems about it,
 * without stopping at the first. Checker reads the header, then the rows in order, judging each
 * row's own fields, slots and drop as it goes. Checks that need the whole script, such as boss
 * placement, scroll changes, length and stars, run last, once the row list is finished. All of
 * them write through one reference to the caller's Report. A field that cannot be parsed is
 * reported and left at its default, so a single slip may produce several problems.
 */
#include "LevelScriptCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "game/data/SaveRecord.h"

namespace levelcheck {

namespace {

// Slot s is read from column 1 + s, so the slots fill columns 1 to 5, between the release time in
// column 0 and hpAdd in column 6. Changing the count means moving the fixed indices in readRow and
// resizing WaveRow::ids as well.
constexpr int kSlots = 5;
constexpr int kColumns = 10;
constexpr double kScrollStep = 0.2;  // scroll-speed change applied per frame
constexpr double kFrame = 1.0 / 60.0;
constexpr int kSlowestScroll = 4;
constexpr int kFastestScroll = 20;
constexpr double kHeroineHalf = 50;  // half of her hit box
constexpr double kHeroineLeft = 70, kHeroineRight = 650;  // how far the finger may drag her
constexpr double kShortestFullPause = 1.0;
// A rocket prize is picked up and burnt, shock wave and all, within this
// many seconds of its wave.
constexpr double kRocketReach = 12.0;

// Enemy kinds the script's factory builds; 3013..3015 are launched by other
// opponents only and would count toward the total without ever appearing.
const std::set<int> kScriptEnemies = {3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008,
                                      3009, 3010, 3011, 3012, 3016, 3017, 3018, 3019};
constexpr int kBee = 3004;
constexpr int kStone = 3019;
constexpr int kSplitter = 3008;

// Horizontal reach of each coin pattern around its origin; a coin placed off
// the screen's width is thrown away on its first step.
const std::map<int, std::pair<int, int>> kPatternReach = {
    {8001, {-180, 180}}, {8002, {-180, 180}}, {8003, {-120, 120}}, {8004, {-200, 200}},
    {8005, {-90, 90}},   {8006, {-90, 165}},  {8007, {-239, 239}}};

bool isEnemy(int id) { return kScriptEnemies.count(id) != 0; }
bool isLittleBoss(int id) { return id >= 3101 && id <= 3108; }
bool isBoss(int id) { return id >= 4001 && id <= 4005; }
bool isObstacle(int id) { return id >= 5001 && id <= 5007; }
bool isBlade(int id) { return id == 5101 || id == 5102; }
bool isPickup(int id) { return id == 6011 || id == 6012; }
bool isPattern(int id) { return kPatternReach.count(id) != 0; }

// Tests the half-open range from..to. An empty range, or one that ends beyond the string, is
// false; that is how the callers reject an empty field, a lone minus sign or a decimal point with
// nothing beside it.
bool allDigits(const std::string& s, std::size_t from, std::size_t to) {
    if (from >= to || to > s.size()) return false;
    for (std::size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Whole-field integers only: the game reads the leading digits and ignores the
// rest, so "3001x" would quietly pass as 3001.
bool readInt(const std::string& s, int& out) {
    std::size_t from = (!s.empty() && s[0] == '-') ? 1 : 0;
    // At most six digits, sign not counted, keep the value well inside int before atoi sees it. On
    // failure `out` keeps what the caller put there.
    if (!allDigits(s, from, s.size()) || s.size() - from > 6) return false;
    out = std::atoi(s.c_str());
    return true;
}

// Takes digits with at most one point and a digit on both sides of it: 8 and 8.0 pass, while .5,
// 8. and 8s do not. A sign is refused too, so the result is never negative; readRow relies on that
// for the lower bound of time and speed.
bool readDecimal(const std::string& s, double& out) {
    std::size_t dot = s.find('.');
    if (dot == std::string::npos) {
        if (!allDigits(s, 0, s.size())) return false;
    } else if (!allDigits(s, 0, dot) || !allDigits(s, dot + 1, s.size())) {
        return false;
    }
    out = std::atof(s.c_str());
    return true;
}

class Checker {
public:
    Checker(int level, Report& report) : level_(level), report_(report) {}

    void run(const CSVParser::Csv& csv) {
        // No return here: any rows the reader did deliver are still checked.
        if (!csv.errorText.empty()) fail(0, "the CSV reader stopped: " + csv.errorText);
        if (csv.rows.empty()) {
            fail(0, "the script is missing or empty");
            return;
        }
        readHeader(csv.rows[0].values);
        for (std::size_t i = 1; i < csv.rows.size(); ++i) readRow(static_cast<int>(i) + 1, csv.rows[i].values);
        // Rows with a wrong column count are never stored, so the list can be empty although the
        // CSV had more lines. checkBosses calls rows.back() and depends on this return.
        if (report_.script.rows.empty()) {
            fail(0, "the script has no wave rows");
            return;
        }
        checkBosses();
        checkLittleBoss();
        checkScroll();
        checkLength();
        checkStars();
    }

private:
    void fail(int line, std::string text) { report_.problems.push_back({line, std::move(text)}); }

    void readHeader(const std::vector<std::string>& v) {
        if (v.size() < 3) {
            fail(1, "the header needs the scroll speed in its second field and the star ratios in its third");
            return;
        }
        int scroll = 0;
        if (!readInt(v[1], scroll) || scroll < 1 || scroll > kFastestScroll)
            fail(1, "scroll speed '" + v[1] + "' is not a whole number from 1 to 20");
        // Stored even when out of range, and as 0 when unreadable. checkScroll starts its running
        // speed from this value, so a bad header can lead to further problems there.
        report_.script.scrollSpeed = scroll;

        const std::string& s = v[2];
        // Digits must stand at 0-1, 3-4 and 6-7 with bars at 2 and 5. The fixed width lets the
        // substr calls below cut the numbers out without searching; it also means that 5 is
        // written 05 and 100 cannot be written at all.
        bool shaped = s.size() == 8 && allDigits(s, 0, 2) && allDigits(s, 3, 5) && allDigits(s, 6, 8) &&
                      s[2] == '|' && s[5] == '|';
        if (!shaped) {
            fail(1, "star ratios '" + s + "' are not three two-digit percentages like 50|70|90");
            return;
        }
        auto& stars = report_.script.starPercent;
        stars = {std::atoi(s.substr(0, 2).c_str()), std::atoi(s.substr(3, 2).c_str()),
                 std::atoi(s.substr(6, 2).c_str())};
        if (!(stars[0] >= 1 && stars[0] < stars[1] && stars[1] < stars[2]))
            fail(1, "star ratios '" + s + "' must rise from one star to three, starting above 0");
    }

    // A row with a wrong column count is dropped whole, because the fixed indices below would read
    // the wrong field or run past the end. Any other slip is only reported and the row kept, so
    // the later checks still see its ids, time and drop.
    void readRow(int line, const std::vector<std::string>& v) {
        if (v.size() != kColumns) {
            fail(line, "has " + std::to_string(v.size()) + " columns, a wave row has 10");
            return;
        }
        WaveRow row;
        row.line = line;
        if (!readDecimal(v[0], row.time)) fail(line, "release time '" + v[0] + "' is not a number of seconds");
        const auto& rows = report_.script.rows;
        // Equal times fail too. The comparison is with the last stored row, so a dropped one is
        // passed over. An unreadable time stays 0 and is therefore reported here as well, unless
        // it is in the first stored row.
        if (!rows.empty() && row.time <= rows.back().time)
            fail(line, "release time " + v[0] + " does not come after the row before");
        for (int s = 0; s < kSlots; ++s) {
            if (!readInt(v[1 + s], row.ids[s])) {
                fail(line, "slot " + std::to_string(s + 1) + " '" + v[1 + s] + "' is not a type id");
                // An unreadable slot counts as empty from here on, so checkSlots does not report
                // it a second time.
                row.ids[s] = 0;
            }
        }
        if (!readInt(v[6], row.hpAdd) || row.hpAdd < 0)
            fail(line, "extra hit points '" + v[6] + "' are not a whole number of 0 or more");
        if (!readDecimal(v[7], row.speed) || row.speed > 360)
            fail(line, "speed '" + v[7] + "' is not a number from 0 to 360");
        row.drop = v[8];
        if (!readInt(v[9], row.scrollChange) || std::abs(row.scrollChange) > 10)
            fail(line, "scroll change '" + v[9] + "' is not a whole number from -10 to 10");
        checkSlots(row);
        checkDrop(row);
        // Must come after the time comparison above, which needs rows.back() to be the previous
        // wave.
        report_.script.rows.push_back(row);
    }

    void checkSlots(const WaveRow& row) {
        const int line = row.line;
        // Slots are 140 apart, so they stand at x 80, 220, 360, 500 and 640. With -1 in slot 1 the
        // row moves left by half a step, and slots 2 to 5 stand at 150, 290, 430 and 570.
        const int start = row.ids[0] == -1 ? 10 : 80;
        int enemies = 0, posts = 0, blades = 0, others = 0;
        for (int s = 0; s < kSlots; ++s) {
            const int id = row.ids[s];
            const std::string where = "slot " + std::to_string(s + 1) + " id " + std::to_string(id);
            if (id == 0) continue;
            if (id == -1) {
                if (s != 0) fail(line, where + ": -1 only shifts the row when it stands in slot 1");
                continue;
            }
            // 5006 also lies in the obstacle range, so it has to be tested before isObstacle;
            // otherwise posts would stay 0 and the lightning rules below would never apply.
            if (isEnemy(id) || isLittleBoss(id)) {
                ++enemies;
            } else if (id == 5006) {
                ++posts;
            } else if (isBlade(id)) {
                ++blades;
            } else if (isPattern(id)) {
                const int x = start + s * 140;
                const auto reach = kPatternReach.at(id);
                // The widest pattern, 8007, reaches 239 to both sides. In an unshifted row it fits
                // only in slot 3 (121 to 599); in slot 4 it would end at 500 + 239 = 739. In a
                // shifted row it fits in slots 3 and 4.
                if (x + reach.first < 0 || x + reach.second >= 720)
                    fail(line, where + ": the coin pattern at x " + std::to_string(x) + " spills off the screen");
                ++others;
            } else if (isObstacle(id) || isPickup(id) || isBoss(id)) {
                ++others;
            } else {
                fail(line, where + ": the fight makes nothing of this id");
            }
        }
        if (posts == 1) fail(line, "a single lightning post has nothing to join to");
        // Both lightning rules wait for a second post, because a lone one has already been
        // reported just above.
        if (posts >= 2 && (row.hpAdd < 1 || row.speed <= 0))
            fail(line, "lightning needs its crackle count in hpAdd and its pause in speed");
        if (posts >= 2 && enemies > 0)
            fail(line, "lightning shares hpAdd and speed with the enemies of its row");
        // Any accepted id beside the blade counts as company, coin patterns and pickups included.
        // Empty slots and the -1 shift do not.
        if (blades > 0 && (blades > 1 || enemies + posts + others > 0))
            fail(line, "a blade turns at the middle of the screen and must have its row to itself");
        if (blades > 0 && row.speed < 1) fail(line, "a blade needs its turning speed (degrees a second) in speed");
        checkPassage(row, start);
    }

    // Blocks, posts and turrets scroll down as a wall: some gap between them
    // must fit the heroine's 100-pixel body somewhere in her reach (x 70..650).
    // A lightning barrier spanning the whole reach must pause long enough to
    // slip through.
    void checkPassage(const WaveRow& row, int start) {
        // Widening each box by half her hit box lets the heroine be treated as a point. A block at
        // x 220 rules out centres from 220 - 49.5 - 50 = 120.5 to 319.5.
        std::vector<std::pair<double, double>> blocked;  // heroine centres that touch a box
        int firstPost = -1, lastPost = -1;
        for (int s = 0; s < kSlots; ++s) {
            const int id = row.ids[s];
            if (!isObstacle(id)) continue;
            const double x = start + s * 140;
            const double half = (id == 5006 || id == 5007) ? 45 : 49.5;  // blocks are drawn 1.1 times larger
            blocked.push_back({x - half - kHeroineHalf, x + half + kHeroineHalf});
            if (id == 5006) {
                if (firstPost < 0) firstPost = static_cast<int>(x);
                lastPost = static_cast<int>(x);
            }
        }
        std::sort(blocked.begin(), blocked.end());
        // Sweeps right from her leftmost position; everything up to `reach` is blocked, and an
        // interval that begins beyond it leaves a gap and ends the sweep. Blocks at 80, 360, 500
        // and 640 pass: reach grows to 179.5 and the next interval begins at 260.5. With 220
        // filled as well, reach runs on to 739.5, past 650.
        double reach = kHeroineLeft;
        for (const auto& [from, to] : blocked) {
            if (from > reach) break;
            reach = std::max(reach, to);
        }
        if (!blocked.empty() && reach >= kHeroineRight)
            fail(row.line, "this row of obstacles leaves no gap the heroine fits through");
        // The sweep above knows only the boxes of the posts, not the lightning between them, hence
        // this separate test on the outermost two. Both limits are met only by posts in slots 1
        // and 5 of an unshifted row, at 80 and 640.
        if (firstPost >= 0 && firstPost - kHeroineHalf <= kHeroineLeft && lastPost + kHeroineHalf >= kHeroineRight &&
            row.speed < kShortestFullPause)
            fail(row.line, "a barrier across the whole width needs a pause of at least 1 s");
    }

    // The prize goes to one random filled slot; a slot that holds no enemy
    // (an obstacle, a pattern, even the -1 that shifts the row) swallows it.
    void checkDrop(const WaveRow& row) {
        const std::string& d = row.drop;
        if (d == "0") return;
        // Four digits, a bar, three digits, a bar, then a count of one digit or more, so a chance
        // of 50 is written 050. The size test comes first because it keeps d[4] and d[8] within
        // the string.
        const bool shaped = d.size() >= 10 && allDigits(d, 0, 4) && d[4] == '|' && allDigits(d, 5, 8) &&
                            d[8] == '|' && allDigits(d, 9, d.size());
        if (!shaped) {
            fail(row.line, "second drop '" + d + "' is neither 0 nor item|chance|count like 6001|100|1");
            return;
        }
        const int item = std::atoi(d.substr(0, 4).c_str());
        const int chance = std::atoi(d.substr(5, 3).c_str());
        const int count = std::atoi(d.substr(9).c_str());
        if (item < 6000 || item > 6013) fail(row.line, "second drop item " + std::to_string(item) + " is no item");
        if (chance < 2 || chance > 100)
            fail(row.line, "second drop chance " + std::to_string(chance) + " must be 2 to 100 to ever drop");
        if (count < 1 || count > 20) fail(row.line, "second drop count must be 1 to 20");
        bool anyEnemy = false;
        for (int id : row.ids) {
            if (id == 0) continue;
            if (isEnemy(id) || isLittleBoss(id)) {
                anyEnemy = true;
            } else {
                // One such id is enough, even beside enemies. Because of the return, the test
                // after the loop fires only for a row whose slots are all empty.
                fail(row.line, "second drop may land on id " + std::to_string(id) + ", which cannot carry it");
                return;
            }
        }
        if (!anyEnemy) fail(row.line, "second drop in a row without enemies is never handed out");
    }

    void checkBosses() {
        const auto& rows = report_.script.rows;
        const int expected = bossOfLevel(level_);
        for (const WaveRow& row : rows) {
            for (int s = 0; s < kSlots; ++s) {
                const int id = row.ids[s];
                if (!isBoss(id)) continue;
                // The last row is recognised by its address, so the loop variable has to stay a
                // reference; a copy would never match rows.back().
                if (&row != &rows.back() || s != 2)
                    fail(row.line, "boss " + std::to_string(id) + " belongs in the middle slot of the last row");
                else if (id != expected)
                    fail(row.line, "boss " + std::to_string(id) + " is not this level's boss");
            }
        }
        // Catches a boss level whose last row has no boss at all, which the loop above passes
        // over. A wrong boss in the right place gives both messages.
        if (expected != 0 && rows.back().ids[2] != expected)
            fail(rows.back().line, "the last row must bring boss " + std::to_string(expected) + " in its middle slot");
    }

    // The little boss halts the script while it lives, and the HUD marks one
    // place for it on the time bar.
    void checkLittleBoss() {
        const auto& rows = report_.script.rows;
        int found = 0;
        for (const WaveRow& row : rows) {
            int here = 0, besides = 0;
            for (int id : row.ids) {
                // The -1 shift counts as company here: it would move the middle slot from x 360 to
                // 290.
                if (isLittleBoss(id)) ++here;
                else if (id != 0) ++besides;
            }
            if (here == 0) continue;
            // Counts rows, not ids. Two little bosses in one row are caught by the next test, not
            // by the total.
            ++found;
            if (here > 1 || besides > 0 || row.ids[2] == 0)
                fail(row.line, "a little boss comes alone, in the middle slot of its row");
            if (&row == &rows.back()) fail(row.line, "a little boss belongs in the middle of the level, not at its end");
        }
        // The rocket's closing shock wave kills what it sweeps: a little boss
        // coming while one may still run would be skipped, its prize free.
        for (const WaveRow& prize : rows) {
            // rfind at position 0 is a starts-with test. The time window includes both ends and
            // the prize's own row: a prize at 8.0 covers rows up to 20.0.
            if (prize.drop.rfind("6005|", 0) != 0) continue;
            for (const WaveRow& row : rows)
                if (row.time >= prize.time && row.time <= prize.time + kRocketReach &&
                    std::any_of(row.ids.begin(), row.ids.end(), [&](int id) { return isLittleBoss(id); }))
                    fail(prize.line, "a rocket from this wave may still run when the little boss of line " +
                                         std::to_string(row.line) + " comes");
        }
        if (found > 1) fail(0, "more than one little boss");
        if (level_ >= 3 && found == 0) fail(0, "levels from 3 on have a little boss");
        if (level_ < 3 && found > 0) fail(0, "the first levels have no little boss");
    }

    void checkScroll() {
        // The rocket hands back the scroll speed it found once it ends, undoing
        // any change started while it runs.
        const auto& rows = report_.script.rows;
        for (const WaveRow& prize : rows) {
            if (prize.drop.rfind("6005|", 0) != 0) continue;
            for (const WaveRow& row : rows)
                if (row.scrollChange != 0 && row.time >= prize.time && row.time <= prize.time + kRocketReach)
                    fail(prize.line, "a rocket from this wave may still run when line " + std::to_string(row.line) +
                                         " changes the scroll speed");
        }
        double speed = report_.script.scrollSpeed;
        // Below any release time, so the first change can never count as overlapping.
        double busyUntil = -1;
        for (const WaveRow& row : report_.script.rows) {
            if (row.scrollChange == 0) continue;
            if (row.time < busyUntil)
                fail(row.line, "a scroll change starts before the previous one has finished");
            // A change of 5 takes 5 / 0.2 = 25 frames, about 0.42 s. With the 0.1 s margin, one
            // that starts at 8.0 is busy until about 8.52.
            busyUntil = row.time + std::ceil(std::abs(row.scrollChange) / kScrollStep) * kFrame + 0.1;
            // The running speed is tested after each change and not just at the end: from a header
            // speed of 15, +10 followed by -10 comes back to 15 but is still reported, for
            // reaching 25.
            speed += row.scrollChange;
            if (speed < kSlowestScroll || speed > kFastestScroll)
                fail(row.line, "scroll speed would reach " + std::to_string(static_cast<int>(speed)));
        }
        if (static_cast<int>(speed) != report_.script.scrollSpeed)
            fail(0, "the scroll changes do not bring the speed back to the header's by the end");
    }

    void checkLength() {
        const double length = report_.script.length();
        // Both ends are allowed, so a script of exactly 60 s fits the tutorial and the other
        // levels alike.
        const double shortest = level_ == 0 ? 20 : 60, longest = level_ == 0 ? 60 : 150;
        if (length < shortest || length > longest) {
            std::ostringstream out;
            out << "the script runs " << length << " s, outside " << shortest << ".." << longest << " s";
            fail(0, out.str());
        }
    }

    // Stars compare kills with the total in floats, as the HUD does.
    void checkStars() {
        const Script& s = report_.script;
        const int total = s.totalEnemyNum();
        if (total == 0) {
            fail(0, "the script has no enemies to earn stars with");
            return;
        }
        // With 46 enemies and 80 percent, needed is 36.8: 36 kills fall short, and the message
        // rounds up to 37. If the star ratios were unreadable they are still 0, and nothing is
        // reported here.
        const float needed = static_cast<float>(total) * (static_cast<float>(s.starPercent[2]) / 100.0f);
        if (static_cast<float>(s.reachableKills()) < needed)
            fail(1, "three stars need " + std::to_string(static_cast<int>(std::ceil(needed))) + " kills but only " +
                        std::to_string(s.reachableKills()) + " can be scored");
    }

    int level_;
    // Belongs to the caller and must outlive the Checker.
    Report& report_;
};

}  // namespace

// Counts by range, not by kScriptEnemies: little bosses are included, and so is an id like 3013
// that checkSlots has refused. Bosses from 4001 up are not.
int Script::totalEnemyNum() const {
    int n = 0;
    for (const WaveRow& row : rows)
        for (int id : row.ids)
            if (id >= 3001 && id <= 3999) ++n;
    return n;
}

int Script::reachableKills() const {
    int n = 0;
    for (const WaveRow& row : rows) {
        for (int id : row.ids) {
            // Uses the same range as totalEnemyNum, but splitters can lift the result above that
            // total: three of them are 3 enemies and 6 kills, which can make up for bees and
            // stones elsewhere in the script.
            if (id < 3001 || id > 3999 || id == kBee || id == kStone) continue;
            n += id == kSplitter ? 2 : 1;
        }
    }
    return n;
}

// Takes the last row, not the latest time. The two agree only when times rise, which readRow
// reports on but does not enforce by sorting.
double Script::length() const { return rows.empty() ? 0.0 : rows.back().time; }

// Level 0 is answered first because the division would not lead to 4001 for it. Level 8 gives 4001
// and 16 gives 4002; a multiple of 8 beyond save::kLevelCount gives 0.
int bossOfLevel(int level) {
    if (level == 0) return 4001;
    if (level % 8 == 0 && level >= 8 && level <= save::kLevelCount) return 4000 + level / 8;
    return 0;
}

Report checkScript(int level, const CSVParser::Csv& csv) {
    Report report;
    Checker(level, report).run(csv);
    return report;
}

std::string describe(const std::string& file, const Problem& problem) {
    if (problem.line == 0) return file + ": " + problem.text;
    return file + " line " + std::to_string(problem.line) + ": " + problem.text;
}

}  // namespace levelcheck
