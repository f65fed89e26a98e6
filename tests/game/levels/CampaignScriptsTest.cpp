// Every shipped wave script, read the way the fight reads it, and the shape
// of the campaign they make together.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelScriptCheck.h"
#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "game/data/SaveRecord.h"
#include "game/fight/LevelScript.h"

namespace {

// Levels run from 0 up to and including this number, so there is one script more than the count.
constexpr int kLastLevel = save::kLevelCount;

std::string scriptName(int level) { return "data/levelData_" + std::to_string(level) + ".csv"; }

// Reads each script once and keeps it for the tests that go through the whole campaign. Adding to
// a std::map doesn't move its entries, so a returned reference stays good while further levels are
// loaded. The problems found by the check are dropped here; FollowsTheScriptRules reports them.
const levelcheck::Script& scriptOf(int level) {
    static std::map<int, levelcheck::Script> scripts;
    auto it = scripts.find(level);
    if (it == scripts.end()) {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        it = scripts.emplace(level, levelcheck::checkScript(level, CSVParser::Csv(scriptName(level))).script).first;
    }
    return it->second;
}

class ShippedScript : public testing::TestWithParam<int> {};

TEST_P(ShippedScript, FollowsTheScriptRules) {
    const int level = GetParam();
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    const auto report = levelcheck::checkScript(level, CSVParser::Csv(scriptName(level)));
    // ADD_FAILURE doesn't end the test, so one run lists every problem of the script.
    for (const auto& problem : report.problems) ADD_FAILURE() << levelcheck::describe(scriptName(level), problem);
}

// The reader takes a lone LF as part of a field, so a script saved with the
// wrong line ends reads as one garbled row; the source copy must keep CR LF.
TEST_P(ShippedScript, KeepsCrLfLineEnds) {
    const std::string path = std::string(VELMORA_SOURCE_DIR) + "/assets/" + scriptName(GetParam());
    // Binary mode keeps the bytes as they are; text mode may turn CR LF into LF on Windows.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    // Must stop the test for a shorter file, since size() - 2 would wrap round and substr would
    // throw.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << path;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            ADD_FAILURE() << path << ": bare LF at byte " << i;
            // One report is enough: a file with wrong line ends would otherwise fail once for each
            // line.
            break;
        }
    }
}

// The fight's own reader must take every row and come to the same numbers the
// HUD is given: length, enemy count, boss mark and little-boss time.
TEST_P(ShippedScript, ReadsCleanlyInTheFight) {
    const int level = GetParam();
    std::vector<std::string> logged;
    auto previous = eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    const LevelScript fight = LevelScript::load(level);
    // The sink refers to the local `logged`, so the old one goes back before the checks, one of
    // which can leave the test early.
    eng::setLogSink(previous);
    for (const std::string& line : logged) ADD_FAILURE() << line;

    const auto& mine = scriptOf(level);
    ASSERT_EQ(fight.rows.size(), mine.rows.size());
    EXPECT_EQ(fight.totalEnemyNum, mine.totalEnemyNum());
    EXPECT_FLOAT_EQ(fight.totalTime(), static_cast<float>(mine.length()));
    // A last row with a little boss in the middle would give 1, so this also rules that out.
    EXPECT_EQ(fight.hasBoss(), levelcheck::bossOfLevel(level) ? 2 : 0);
    // Later rows overwrite earlier ones, which leaves the time of the last row with a little boss,
    // or -1 if there is none.
    float littleBossTime = -1.0f;
    for (const auto& row : mine.rows)
        for (int id : row.ids)
            if (id >= 3101 && id <= 3999) littleBossTime = static_cast<float>(row.time);
    EXPECT_FLOAT_EQ(fight.littleBossTime, littleBossTime);
    EXPECT_FLOAT_EQ(fight.scrollSpeed, static_cast<float>(mine.scrollSpeed));
    EXPECT_FLOAT_EQ(fight.starRatio3, static_cast<float>(mine.starPercent[2]) / 100.0f);
}

// testing::Range leaves out its end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedScript, testing::Range(0, kLastLevel + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Both bounds are included, and an id used many times is held once.
std::set<int> idsOf(const levelcheck::Script& s, int lo, int hi) {
    std::set<int> out;
    for (const auto& row : s.rows)
        for (int id : row.ids)
            if (id >= lo && id <= hi) out.insert(id);
    return out;
}

// New kinds arrive one level at a time, and the first wave that shows one
// holds nothing else and no more than two of it.
TEST(Campaign, MeetsNewEnemyKindsOneAtATimeAndGently) {
    std::set<int> known;
    for (int level = 0; level <= kLastLevel; ++level) {
        const auto& script = scriptOf(level);
        std::set<int> fresh;
        // Stops at 3099, so little bosses don't count as new kinds.
        for (int id : idsOf(script, 3001, 3099))
            if (!known.count(id)) fresh.insert(id);
        EXPECT_LE(fresh.size(), 1u) << scriptName(level) << " brings several new kinds";
        for (int kind : fresh) {
            for (const auto& row : script.rows) {
                if (std::find(row.ids.begin(), row.ids.end(), kind) == row.ids.end()) continue;
                int same = 0, others = 0;
                for (int id : row.ids) {
                    if (id == kind) ++same;
                    else if (id >= 3001 && id <= 3999) ++others;
                }
                // A first row of 3005, 0, 3005 passes; 3005 beside 3001 fails, and so does 3005
                // beside a little boss, as `others` counts up to 3999.
                EXPECT_TRUE(same <= 2 && others == 0)
                    << scriptName(level) << " line " << row.line << ": newcomer " << kind << " is not met gently";
                // Only the first row with the newcomer has to be gentle; later ones may mix it
                // freely.
                break;
            }
        }
        // Added only after the checks, so that the level's own newcomer still counts as new while
        // its rows are looked at.
        known.insert(fresh.begin(), fresh.end());
    }
}

TEST(Campaign, UsesEveryKindOfOpponentHazardAndReward) {
    std::set<int> seen;
    for (int level = 0; level <= kLastLevel; ++level) {
        const auto ids = idsOf(scriptOf(level), 3001, 8999);
        seen.insert(ids.begin(), ids.end());
    }
    // Both ends of each range are required. The gaps, such as 3013 to 3015, are ids this test
    // doesn't ask for.
    const std::vector<std::pair<int, int>> ranges = {{3001, 3012}, {3016, 3019}, {3101, 3108}, {4001, 4005},
                                                     {5001, 5007}, {5101, 5102}, {6011, 6012}, {8001, 8007}};
    for (const auto& [lo, hi] : ranges)
        for (int id = lo; id <= hi; ++id) EXPECT_TRUE(seen.count(id)) << id << " appears in no level";
}

std::set<int> tableIds(const std::string& name) {
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    const CSVParser::Csv table(name);
    std::set<int> ids;
    // Row 0 is the heading, so reading starts at 1.
    for (std::size_t i = 1; i < table.rows.size(); ++i)
        if (!table.rows[i].values.empty()) ids.insert(std::atoi(table.rows[i].values[0].c_str()));
    return ids;
}

// An opponent, hazard or prize is built from its table row; a script id
// without one would come out with no hit points, score or value.
TEST(Campaign, EveryScriptedIdHasItsTableRow) {
    const auto enemies = tableIds("data/enemy.csv"), bosses = tableIds("data/boss.csv"),
               items = tableIds("data/item.csv");
    auto listed = [&](int id) {
        // Ids 5001 to 5007 are looked up in the enemy table, together with the enemies proper.
        if ((id >= 3001 && id <= 3999) || (id >= 5001 && id <= 5007)) return enemies.count(id) > 0;
        if (id >= 4001 && id <= 4999) return bosses.count(id) > 0;
        if (id >= 6000 && id <= 6999) return items.count(id) > 0;
        return true;  // empty slots, blades and coin patterns read no table
    };
    for (int level = 0; level <= kLastLevel; ++level) {
        for (const auto& row : scriptOf(level).rows) {
            for (int id : row.ids)
                EXPECT_TRUE(listed(id)) << scriptName(level) << " line " << row.line << ": id " << id;
            // A prize such as 6001|050|1 begins with a four-digit id and a bar. The size is tested
            // first so that drop[4] exists; a plain 0 means no prize and is passed over.
            if (row.drop.size() > 4 && row.drop[4] == '|') {
                EXPECT_TRUE(listed(std::atoi(row.drop.substr(0, 4).c_str())))
                    << scriptName(level) << " line " << row.line << ": prize " << row.drop;
            }
        }
    }
}

TEST(Campaign, KeepsHazardsForTheSecondChapterOn) {
    // Level 0 and the eight levels of the first chapter.
    for (int level = 0; level <= 8; ++level)
        EXPECT_TRUE(idsOf(scriptOf(level), 5001, 5199).empty()) << scriptName(level);
}

// Chapter by chapter the waves come thicker, tougher and faster.
TEST(Campaign, RisesFromChapterToChapter) {
    struct Chapter {
        double perMinute = 0, hpAdd = 0, speed = 0;
    };
    std::array<Chapter, 5> chapters{};
    for (int level = 1; level <= kLastLevel; ++level) {
        const auto& s = scriptOf(level);
        // Levels 1 to 8 give index 0, 9 to 16 give 1, and 33 to 40 give 4. Level 0 belongs to no
        // chapter, and more than 40 levels would need a longer array.
        Chapter& c = chapters[(level - 1) / 8];
        int hp = 0;
        double speed = 0;
        for (const auto& row : s.rows) {
            bool enemies = std::any_of(row.ids.begin(), row.ids.end(), [](int id) { return id >= 3001 && id <= 3099; });
            // Only rows with ordinary enemies set the level's peaks, so the figures on a boss's
            // own row don't count.
            if (!enemies) continue;
            hp = std::max(hp, row.hpAdd);
            speed = std::max(speed, row.speed);
        }
        // Each level adds an eighth of its value, which makes the sum the chapter's average: 60
        // enemies in 90 seconds are 40 a minute and add 5.
        c.perMinute += s.totalEnemyNum() * 60.0 / s.length() / 8;
        // `hp` is an int, so dividing by 8 instead of 8.0 would drop the fraction.
        c.hpAdd += hp / 8.0;
        c.speed += speed / 8;
    }
    for (std::size_t i = 1; i < chapters.size(); ++i) {
        // The density may stay level from one chapter to the next, while hit points and speed must
        // really rise.
        EXPECT_GE(chapters[i].perMinute, chapters[i - 1].perMinute) << "chapter " << i + 1;
        EXPECT_GT(chapters[i].hpAdd, chapters[i - 1].hpAdd) << "chapter " << i + 1;
        EXPECT_GT(chapters[i].speed, chapters[i - 1].speed) << "chapter " << i + 1;
    }
}

}  // namespace
