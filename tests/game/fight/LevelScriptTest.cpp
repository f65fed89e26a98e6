/*
 * Feeds level scripts as plain text to LevelScript::fromText and checks the rows, totals and boss
 * answers that come out, then checks the fight's rules for positions, dragging and draw order.
 * script() puts a header in front of the rows a test gives, so most tests spell out only the rows
 * they are about. Where input is damaged, a LogCapture set up before the parse collects the
 * messages, and the test compares them with what was kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/fight/FightRules.h"
#include "game/fight/LevelScript.h"

namespace {

// Every line, the last one included, ends in CR LF, because the reader takes a lone LF as part of
// a field. In the header only the second and third columns matter to these tests: scroll speed and
// the three star percentages.
std::string script(const std::vector<std::string>& rows, const std::string& head = "time,8,40|60|80,a,b,c,d,e,f,g") {
    std::string text = head + "\r\n";
    for (const auto& r : rows) text += r + "\r\n";
    return text;
}

// Takes over the global log sink for its lifetime and puts the old one back at the end. The sink
// holds this object's address, so a capture must stay where it was created and not be copied.
struct LogCapture {
    std::vector<std::string> lines;
    eng::LogSink old;
    LogCapture() { old = eng::setLogSink([this](std::string_view l) { lines.emplace_back(l); }); }
    ~LogCapture() { eng::setLogSink(old); }
    bool mentions(const std::string& text) const {
        for (const auto& l : lines) if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

// The columns are time, five slots, added hit points, speed, drop and speed change. Percentages in
// the header become fractions, so 50 is read as 0.50.
TEST(LevelScript, ReadsHeaderRowsAndCounts) {
    auto s = LevelScript::fromText(script({
        "1.5,3001,0,3002,-1,0,10,4,6001|050|1,0",
        "30,3105,6011,5006,5006,0,2,3.7,0,-3",
        "31,0,0,3999,8001,4000,0,0,0,0",
    }, "time,12,50|70|95,x,x,x,x,x,x,x"), "lvl.csv");
    EXPECT_FLOAT_EQ(s.scrollSpeed, 12.0f);
    EXPECT_FLOAT_EQ(s.starRatio1, 0.50f);
    EXPECT_FLOAT_EQ(s.starRatio2, 0.70f);
    EXPECT_FLOAT_EQ(s.starRatio3, 0.95f);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_FLOAT_EQ(s.rows[0].time, 1.5f);
    EXPECT_EQ(s.rows[0].ids[3], -1);
    EXPECT_EQ(s.rows[0].hpAdd, 10);
    EXPECT_EQ(s.rows[0].drop2, "6001|050|1");
    EXPECT_FLOAT_EQ(s.rows[1].speed, 3.7f);
    EXPECT_EQ(s.rows[1].speedChange, -3);
    // 3001, 3002, 3105 and 3999 are enemies; 4000 and 5006 are not.
    EXPECT_EQ(s.totalEnemyNum, 4);
    EXPECT_FLOAT_EQ(s.littleBossTime, 31.0f);  // the last row holding an id above 3100
    // The length of a script is the time of its last row.
    EXPECT_FLOAT_EQ(s.totalTime(), 31.0f);
}

TEST(LevelScript, NoEnemiesMeansZeroAndNoLittleBoss) {
    auto s = LevelScript::fromText(script({"2,8001,6011,0,0,0,0,0,0,0"}), "x.csv");
    EXPECT_EQ(s.totalEnemyNum, 0);
    // -1 stands for no little boss, since 0 could be a real time.
    EXPECT_FLOAT_EQ(s.littleBossTime, -1.0f);
}

// The answer is 2 for a boss, 1 for a little boss and 0 for anything else. 3100 and 3105 show that
// little bosses begin above 3100.
TEST(LevelScript, HasBossFromTheLastRowsMiddleSlot) {
    struct Case { int middle; int expected; };
    for (Case c : {Case{4003, 2}, Case{3105, 1}, Case{3003, 0}, Case{0, 0}, Case{4999, 2}, Case{3100, 0}}) {
        auto s = LevelScript::fromText(script({
            "1,0,0,4001,0,0,0,0,0,0",  // an earlier boss row does not count
            "9,0,0," + std::to_string(c.middle) + ",0,0,0,0,0,0",
        }), "x.csv");
        EXPECT_EQ(s.hasBoss(), c.expected) << c.middle;
    }
    // A script without rows has no last row to look at and must still answer 0.
    EXPECT_EQ(LevelScript{}.hasBoss(), 0);
}

// Unlike hasBoss(), this looks through all rows and all five slots, but at nothing beyond them.
TEST(LevelScript, CallsBossFromAnyRowAndSlot) {
    struct Case { std::vector<std::string> rows; bool expected; };
    const Case cases[] = {
        {{"1,0,0,4001,0,0,0,0,0,0", "9,3001,0,0,0,0,0,0,0,0"}, true},   // the tutorial's boss, not last
        {{"1,3001,0,0,0,0,0,0,0,0", "9,0,0,0,0,4999,0,0,0,0"}, true},   // an outer slot
        {{"1,3105,0,4000,0,0,0,0,0,0", "9,5006,0,3999,0,0,0,0,0,0"}, false},  // little bosses, posts, 4000
        {{"1,0,0,5001,0,0,4001,0,0,0"}, false},                          // 4001 in the hit-point column
        {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelScript::fromText(script(c.rows), "x.csv").callsBoss(), c.expected) << c.rows.size();
    }
}

TEST(LevelScript, DamagedRowsAreLoggedAndSkipped) {
    LogCapture log;
    auto s = LevelScript::fromText(script({
        "1,3001,0,0,0,0,0,0,0,0",
        "2,3001,0,0",                       // too few columns
        "abc,3001,0,0,0,0,0,0,0,0",         // time unreadable
        "3,30x1,0,0,0,0,0,0,0,0",           // id with garbage
        "4,3002,0,0,0,0,0,0,0,0",
    }), "data/levelData_77.csv");
    // The rows that survive close up, so the fifth line of data becomes rows[1], and enemies on
    // skipped rows are not counted.
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[1].ids[0], 3002);
    EXPECT_EQ(s.totalEnemyNum, 2);
    EXPECT_TRUE(log.mentions("data/levelData_77.csv: line 2"));
    EXPECT_TRUE(log.mentions("data/levelData_77.csv: line 3"));
    EXPECT_TRUE(log.mentions("data/levelData_77.csv: line 4"));
}

TEST(LevelScript, BadHeaderAndMissingFileKeepDefaults) {
    LogCapture log;
    auto s = LevelScript::fromText(script({}, "time,fast,5|7|9"), "h.csv");
    // Each unreadable header field is logged on its own and leaves its default: 8 for the speed
    // and 0 for the ratios.
    EXPECT_FLOAT_EQ(s.scrollSpeed, 8.0f);
    EXPECT_FLOAT_EQ(s.starRatio3, 0.0f);
    EXPECT_TRUE(log.mentions("h.csv: line 0: scroll speed"));
    EXPECT_TRUE(log.mentions("h.csv: line 0: star ratios"));

    auto empty = LevelScript::fromText("", "data/levelData_99.csv");
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_TRUE(log.mentions("data/levelData_99.csv: missing or empty"));
}

TEST(FightRules, SlotPositions) {
    // Slots lie 140 px apart from x 80, so slot 4 is at 80 + 4 * 140 = 640. With id -1 they move
    // half a step to the left: slot 1 is at 220 - 70 = 150.
    EXPECT_FLOAT_EQ(fightrules::slotX(3001, 0), 80.0f);
    EXPECT_FLOAT_EQ(fightrules::slotX(3001, 4), 640.0f);
    EXPECT_FLOAT_EQ(fightrules::slotX(0, 2), 360.0f);
    EXPECT_FLOAT_EQ(fightrules::slotX(-1, 1), 150.0f);
    EXPECT_FLOAT_EQ(fightrules::slotX(-1, 4), 570.0f);
}

TEST(FightRules, DragKeepsTheHeroineInsideAndScalesTheFinger) {
    struct Case { eng::Vec2 pos, delta; float factor; eng::Vec2 expected; };
    const Case cases[] = {
        {{360, 300}, {100, 0}, 0.75f, {435, 300}},   // moveRatio 0: 100 px finger -> 75 px
        {{360, 300}, {100, 0}, 1.25f, {485, 300}},
        {{360, 300}, {0, -500}, 1.0f, {360, 70}},    // never below y 70
        {{600, 300}, {200, 0}, 1.0f, {650, 300}},    // never right of x 650
        {{100, 300}, {-200, 0}, 1.0f, {70, 300}},
        {{360, 1100}, {0, 300}, 1.0f, {360, 1200}},
    };
    for (const Case& c : cases) {
        // The finger's path is scaled first and the result then held within x 70 to 650 and y 70
        // to 1200: 300 - 500 gives -200, which becomes 70.
        eng::Vec2 p = fightrules::dragPrincess(c.pos, c.delta, c.factor);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
    EXPECT_FLOAT_EQ(fightrules::moveFactorFor(1), 1.0f);
    EXPECT_FLOAT_EQ(fightrules::moveFactorFor(0), 0.75f);
    EXPECT_FLOAT_EQ(fightrules::moveFactorFor(2), 1.25f);
}

TEST(FightRules, EnemyDrawOrder) {
    EXPECT_EQ(fightrules::enemyZOrder(3019, false, 5), 10001);
    EXPECT_EQ(fightrules::enemyZOrder(3005, true, 5), 10000);
    EXPECT_EQ(fightrules::enemyZOrder(3004, false, 5), 6000);
    EXPECT_EQ(fightrules::enemyZOrder(3001, true, 5), 6000);
    // Only this case takes the third argument off the base: 6000 - 5 = 5995.
    EXPECT_EQ(fightrules::enemyZOrder(3001, false, 5), 5995);
}

}  // namespace
