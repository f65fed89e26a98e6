/*
 * Checks the enemy rules as plain functions, with no field, actor or fixture, so each case is
 * fixed by its arguments alone. Random draws are passed in as numbers, which lets the drop cases
 * hit the exact borders. Drop text is first parsed into item, chance and count, and a separate
 * draw then decides whether that drop happens. The motion rules take a state and return the next
 * one, so a path is followed by feeding each result back in.
 */
#include "game/actors/enemy/EnemyRules.h"

#include <gtest/gtest.h>

using eng::Rect;
using enemies::Drop;

namespace {

// w and h give the hit box, offset shifts it upwards, and scale is the size of the explosion.
struct BodyCase {
    int id;
    float w, h, offset, scale;
};

TEST(EnemyBody, SizeOffsetAndExplosionScaleByType) {
    const BodyCase cases[] = {
        {3001, 80, 70, 35, 1.5f},  {3003, 80, 70, 35, 1.5f},  {3004, 60, 70, 10, 1.2f},
        {3005, 90, 80, 0, 1.5f},   {3006, 80, 80, 10, 1.4f},  {3007, 70, 70, 10, 1.2f},
        {3008, 80, 85, 0, 1.2f},   {3018, 80, 85, 0, 1.2f},   {3009, 80, 80, 10, 1.2f},
        {3010, 80, 80, 10, 1.2f},  {3011, 130, 80, 20, 1.7f}, {3012, 70, 80, 20, 1.2f},
        {3013, 70, 80, 20, 1.0f},  {3014, 70, 80, 20, 1.0f},  {3015, 70, 80, -50, 1.0f},
        {3016, 70, 80, 0, 1.0f},   {3017, 70, 60, 0, 1.0f},   {3019, 100, 100, 0, 1.0f},
        {3101, 100, 80, 45, 1.5f}, {3102, 60, 90, 10, 1.5f},  {3103, 90, 105, 20, 1.5f},
        {3104, 80, 80, 10, 1.5f},  {3105, 110, 100, 10, 1.5f}, {3106, 90, 70, 10, 1.5f},
        {3107, 90, 90, 10, 1.5f},  {3108, 130, 80, 30, 1.5f}, {3000, 0, 0, 0, 0},
        {3109, 0, 0, 0, 0},        {4001, 0, 0, 0, 0},
    };
    // Ids without a body, such as 3000, 3109 and 4001, give all zeros instead of an error. 3013 to
    // 3015 do have bodies although the factory mapping gives them no kind.
    for (const auto& c : cases) {
        enemies::Body b = enemies::bodyFor(c.id);
        EXPECT_EQ(b.size, eng::Size(c.w, c.h)) << c.id;
        EXPECT_EQ(b.rectOffsetY, c.offset) << c.id;
        EXPECT_EQ(b.boomScale, c.scale) << c.id;
    }
}

TEST(EnemyBody, RectIsCentredAndShiftedUpByTheOffset) {
    // x is 360 - 80 / 2 = 320 and y is 1000 - 70 / 2 + 35 = 1000.
    EXPECT_EQ(enemies::enemyRect({360, 1000}, enemies::bodyFor(3001)), Rect(320, 1000, 80, 70));
    // A negative offset moves the box down: 1000 - 80 / 2 - 50 = 910.
    EXPECT_EQ(enemies::enemyRect({360, 1000}, enemies::bodyFor(3015)), Rect(325, 910, 70, 80));
}

struct TableDropCase {
    const char* text;
    int draw;
    Drop expected;
};

TEST(EnemyDropText, TableTextWithAndWithoutAlternative) {
    // The item starts at index 0, the alternative at 5, the chance at 10 and the count at 14. In
    // "6002|0|050|12" index 10 therefore holds a bar, so chance and count both read as 0. Taking
    // the alternative also sets the chance to 100.
    const TableDropCase cases[] = {
        {"6001|6003|030|2", 31, {6003, 100, 2}},  // draw above the chance: the alternative
        {"6001|6003|030|2", 30, {6001, 30, 2}},   // at the chance: keeps the first item
        {"6001|6003|030|2", 0, {6001, 30, 2}},
        {"6001|0000|030|2", 100, {6001, 30, 2}},  // no alternative: the draw is ignored
        {"6002|0|050|12", 100, {6002, 0, 0}},   // fields sit at fixed places
        {"6001|6003|030|", 0, {6001, 30, 0}},
        {"6001|6003|03", 100, {6003, 100, 0}},    // short text reads missing fields as 0
        {"6001", 0, {0, 0, 0}},
        {"0", 0, {0, 0, 0}},
        {"", 0, {0, 0, 0}},
        {"600|6003|030|2", 0, {0, 0, 0}},         // bar not at index 4
        {"abcd|efgh|ijk|l", 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Drop d = enemies::parseTableDrop(c.text, c.draw);
        EXPECT_EQ(d.itemId, c.expected.itemId) << c.text << " draw " << c.draw;
        EXPECT_EQ(d.chance, c.expected.chance) << c.text << " draw " << c.draw;
        EXPECT_EQ(d.count, c.expected.count) << c.text << " draw " << c.draw;
    }
    // Tells whether the draw matters at all, which takes a well-placed first bar and an
    // alternative other than 0.
    EXPECT_TRUE(enemies::needsAlternativeDraw("6001|6003|030|2"));
    EXPECT_FALSE(enemies::needsAlternativeDraw("6001|0000|030|2"));
    EXPECT_FALSE(enemies::needsAlternativeDraw("6001"));
}

TEST(EnemyDropText, SecondDropReplacesOnlyWhenWellShaped) {
    Drop d{6001, 30, 2};
    // This form has three fields and no alternative: item, chance, count.
    EXPECT_TRUE(enemies::parseSecondDrop("6005|100|3", d));
    EXPECT_EQ(d.itemId, 6005);
    EXPECT_EQ(d.chance, 100);
    EXPECT_EQ(d.count, 3);

    for (const char* bad : {"", "0", "-1", "6005", "600|100|3"}) {
        // A fresh drop for each text shows that a refused one leaves all three fields as they
        // were.
        Drop kept{6001, 30, 2};
        EXPECT_FALSE(enemies::parseSecondDrop(bad, kept)) << bad;
        EXPECT_EQ(kept.itemId, 6001) << bad;
        EXPECT_EQ(kept.chance, 30) << bad;
        EXPECT_EQ(kept.count, 2) << bad;
    }
}

TEST(EnemyDropText, HugeCountDoesNotOverflow) {
    Drop d = enemies::parseTableDrop("6001|0000|100|99999999999999999999", 0);
    // Twenty digits do not fit an int. The count must not wrap to a negative number; its exact
    // value is left open.
    EXPECT_GT(d.count, 0);
}

TEST(EnemyDropDraw, DropsOnlyBelowTheChance) {
    const Drop sure{6000, 100, 1};
    const Drop rare{6000, 1, 1};
    const Drop none{6000, 0, 1};
    for (int r = 1; r <= 100; ++r) {
        // The draw must be strictly below the chance, so even a chance of 100 misses on a draw of
        // 100, and a chance of 1 cannot be met by draws from 1 up.
        EXPECT_EQ(enemies::dropHappens(sure, r), r < 100) << r;
        EXPECT_FALSE(enemies::dropHappens(rare, r)) << r;
        EXPECT_FALSE(enemies::dropHappens(none, r)) << r;
    }
    // Item 0 means no drop, whatever the chance.
    EXPECT_FALSE(enemies::dropHappens(Drop{0, 100, 1}, 1));
    EXPECT_TRUE(enemies::dropHappens(Drop{6000, 30, 1}, 29));
    EXPECT_FALSE(enemies::dropHappens(Drop{6000, 30, 1}, 30));
}

TEST(EnemyFactoryKinds, MapsIdsToTheirClasses) {
    using enemies::Kind;
    // Kind and body are separate tables: 3018 shares its body with 3008 but has a kind of its own.
    const std::pair<int, Kind> cases[] = {
        {3001, Kind::Plain}, {3002, Kind::Plain}, {3003, Kind::Plain}, {3005, Kind::Plain},
        {3007, Kind::Plain}, {3008, Kind::Plain}, {3009, Kind::Plain}, {3016, Kind::Plain},
        {3017, Kind::Plain}, {3101, Kind::Plain}, {3108, Kind::Plain}, {3004, Kind::Bee},
        {3006, Kind::E3006}, {3010, Kind::E3010}, {3011, Kind::E3011}, {3012, Kind::E3012},
        {3018, Kind::E3018}, {3019, Kind::E3019}, {3013, Kind::None},  {3014, Kind::None},
        {3015, Kind::None},  {3000, Kind::None},  {3100, Kind::None},  {3109, Kind::None},
        {4001, Kind::None},  {0, Kind::None},     {-1, Kind::None},
    };
    for (const auto& [id, kind] : cases) EXPECT_EQ(enemies::kindFor(id), kind) << id;
}

TEST(TableNumbers, LeadingIntegerReading) {
    // Reading skips a leading space, takes a sign and stops at the first other character, with 0
    // when no digit was found. Leading zeros do not mean octal: "030" is 30.
    const std::pair<const char*, int> cases[] = {
        {"030", 30}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-7", -7}, {" 5", 5}, {"+3", 3},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(enemies::leadingInt(text), value) << text;
}

}  // namespace

namespace {

TEST(EnemyMotion, HoverNeverLeavesItsBand) {
    for (auto [lower, upper] : {std::pair{800.0f, 900.0f}, std::pair{750.0f, 950.0f}}) {
        enemies::Hover h{{360, 850}, {-3, 2}};
        for (int frame = 0; frame < 5000; ++frame) {
            h = enemies::hoverStep(h, lower, upper);
            // The turn is checked before the move, so a position may pass the edge by up to one
            // step: from 360 in steps of 3 it reaches 72, then 69, and only then turns.
            ASSERT_GE(h.pos.x, 70 - 3);
            ASSERT_LE(h.pos.x, 650 + 3);
            ASSERT_GE(h.pos.y, lower - 2);
            ASSERT_LE(h.pos.y, upper + 2);
        }
    }
    // At the left edge the horizontal step turns before moving.
    enemies::Hover edge = enemies::hoverStep({{70, 850}, {-3, 2}}, 800, 900);
    EXPECT_EQ(edge.pos, eng::Vec2(73, 852));
    EXPECT_EQ(edge.step, eng::Vec2(3, 2));
}

TEST(EnemyMotion, ZigzagFlipsEveryFrameAboveItsLineAndAtTheLeft) {
    enemies::Zigzag z{{360, 700}, 1, -10};
    z = enemies::zigzagStep(z);
    // Above the line the sign flips first: +1 becomes -1, giving 359, and the next frame flips it
    // back to 360.
    EXPECT_EQ(z.pos, eng::Vec2(359, 690));
    z = enemies::zigzagStep(z);
    EXPECT_EQ(z.pos, eng::Vec2(360, 680));
    z = enemies::zigzagStep({{360, 620}, 1, -10});
    // At 620 it is below the line, so the step keeps its sign and x grows to 361.
    EXPECT_EQ(z.pos, eng::Vec2(361, 610));
    z = enemies::zigzagStep({{99, 500}, -1, -10});
    // Left of the edge the step turns inwards even below the line: 99 + 1 = 100.
    EXPECT_EQ(z.pos, eng::Vec2(100, 490));
}

}  // namespace
