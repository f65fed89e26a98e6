/*
 * Checks the heroine's shooting rules as plain functions, with no fight built. Levels, tables and
 * equipment are first turned into a set of numbers, and the bullet level and attack among them are
 * what the volley functions take. A volley comes back as a list of shots with place, speed, damage
 * and rotation, so the tests depend on the order of that list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/princess/PrincessShots.h"

namespace {

using namespace princessrules;

TEST(PrincessNumbers, BulletLevelsFromHeroineLevels) {
    // The bullet level rises at heroine levels 3, 7 and 10, and both sides of each step are
    // covered.
    const int levels[][2] = {{1, 1}, {2, 1}, {3, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}, {12, 4}};
    for (auto [lv, expected] : levels) EXPECT_EQ(bulletLvFor(lv), expected) << lv;
}

TEST(PrincessNumbers, TablesAndEquipment) {
    EXPECT_FLOAT_EQ(shootIntervalFor(1001, 1), 0.15f);
    EXPECT_FLOAT_EQ(shootIntervalFor(1002, 4), 0.12f);
    EXPECT_FLOAT_EQ(shootIntervalFor(1003, 4), 0.12f);
    EXPECT_FLOAT_EQ(shootIntervalFor(1001, 4), 0.13f);
    EXPECT_EQ(bulletSpeedFor(1002, 3), 19);

    // 8002 at 0.2 turns 0.15 s into 0.12 s and leaves the shot speed alone.
    Numbers n = numbersFor(1001, 1, 20, 8002, 0.2f);
    EXPECT_NEAR(n.shootInterval, 0.12f, 1e-6f);
    EXPECT_EQ(n.attack, 20);
    EXPECT_EQ(ordinaryVolley(1001, n.bulletLv, n.attack, {0, 0})[0].velocity.y, 15.0f);

    // For 8001 the value is the whole factor, 33 x 1.12, unlike 8002, where it is the part taken
    // off the interval.
    n = numbersFor(1002, 5, 33, 8001, 1.12f);
    EXPECT_EQ(n.attack, 36);  // integer part of 36.96
    EXPECT_EQ(n.bulletLv, 2);
    // For 8003 the value is the side shots' own attack, cut from 7.9 to 7.
    n = numbersFor(1003, 1, 10, 8003, 7.9f);
    EXPECT_TRUE(n.hasExtraBullet);
    EXPECT_EQ(n.extraBulletAttack, 7);
    // 8005 is equipment too, but it must leave her numbers as they are.
    n = numbersFor(1003, 1, 10, 8005, 0.5f);
    EXPECT_FALSE(n.hasExtraBullet);
    EXPECT_EQ(n.attack, 10);
}

TEST(PrincessVolleys, OrdinaryByHeroineAndLevel) {
    auto v = ordinaryVolley(1002, 2, 30, {300, 200});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].level, 2);
    EXPECT_EQ(v[0].pos, (eng::Vec2{300, 250}));
    EXPECT_EQ(v[0].velocity, (eng::Vec2{0, 17}));
    EXPECT_EQ(v[0].boomFrames, 5);

    // Heroine 1001 at level 4: one double-damage centre shot.
    v = ordinaryVolley(1001, 4, 30, {300, 200});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].level, 4);
    EXPECT_EQ(v[0].damage, 60);
    EXPECT_EQ(v[0].pos, (eng::Vec2{300, 260}));

    // 1002 and 1003 at level 4: two level-0 side shots and a level-3 centre.
    v = ordinaryVolley(1002, 4, 30, {300, 200});
    ASSERT_EQ(v.size(), 3u);
    // The side shots come first in the list and the centre one last. Here they stand 43 to each
    // side of x 300; for heroine 1003 the left one stands 53 away.
    EXPECT_EQ(v[0].pos, (eng::Vec2{257, 220}));
    EXPECT_EQ(v[1].pos, (eng::Vec2{343, 220}));
    EXPECT_EQ(v[2].level, 3);
    EXPECT_EQ(v[2].damage, 30);
    v = ordinaryVolley(1003, 4, 30, {300, 200});
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].pos, (eng::Vec2{247, 230}));
    EXPECT_EQ(v[0].level, 0);
    EXPECT_EQ(v[0].boomFrames, 6);
}

TEST(PrincessVolleys, MagicCandyFans) {
    auto v = magicCandyVolley(1001, 1, 11, {300, 200});
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].rotation, -10.0f);
    EXPECT_LT(v[0].velocity.x, 0.0f);  // the left one leans left
    EXPECT_GT(v[1].velocity.x, 0.0f);
    // Leaning a shot turns its speed without adding to it: 15 x cos 10 is about 14.77 upwards.
    EXPECT_NEAR(v[0].velocity.y, 15.0f * std::cos(eng::degToRad(10)), 1e-4f);
    EXPECT_EQ(v[0].damage, 16);        // integer part of 16.5
    EXPECT_EQ(v[2].level, 1);

    v = magicCandyVolley(1003, 4, 10, {300, 200});
    // At level 4 there are two leaning pairs, with the centre shot still last, at index 4.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0].pos, (eng::Vec2{240, 260}));
    EXPECT_FLOAT_EQ(v[3].rotation, 15.0f);
    EXPECT_GT(v[3].velocity.x, 0.0f);
    EXPECT_EQ(v[4].level, 3);  // not 4 for 1002 and 1003
    EXPECT_EQ(magicCandyVolley(1001, 4, 10, {0, 0})[4].level, 4);
}

TEST(PrincessVolleys, SideShotsAndRampage) {
    auto v = extraVolley(7, {300, 200});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].kind, 1004);
    EXPECT_EQ(v[0].boomFrames, 0);
    EXPECT_EQ(v[0].pos, (eng::Vec2{240, 230}));
    EXPECT_FLOAT_EQ(v[0].rotation, -30.0f);
    EXPECT_NEAR(v[0].velocity.x, -7.5f, 1e-4f);  // up-left at 120 degrees
    EXPECT_NEAR(v[1].velocity.x, 7.5f, 1e-4f);
    // A speed of 15 at 30 degrees off upright gives 7.5 sideways and about 12.99 upwards.
    EXPECT_GT(v[1].velocity.y, 12.9f);

    Shot r = rampageShot(1003, 20, {300, 200});
    EXPECT_EQ(r.level, 9);
    // Rampage triples the attack, 20 x 3.
    EXPECT_EQ(r.damage, 60);
    EXPECT_EQ(r.velocity, (eng::Vec2{0, 25}));
    EXPECT_EQ(r.boomFrames, 6);
}

}  // namespace
