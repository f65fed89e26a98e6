/*
 * Plays boss 4002 frame by frame through its dives, its splitting and a stop in mid-dive. Each
 * test brings the boss in first, then waits on isAttackOver(), which turns false when a dive
 * starts and true again when it ends. Hits count only while isHitEnable() holds, so the tests wait
 * for or check that state before relying on damage. A kill on a large slime leads to two smaller
 * ones, and the loot comes from the smallest.
 */
#include <gtest/gtest.h>

#include "game/actors/boss/Boss4002.h"
#include "game/actors/boss/BossFightFixture.h"
#include "game/actors/item/Item.h"

namespace {

class Boss4002Test : public bosstest::BossFightFixture {
protected:
    // Returns null without playing the entry if the boss could not be made, so callers assert on
    // the result before using it.
    std::shared_ptr<Boss4002> enterSlime() {
        auto boss = place<Boss4002>(4002, {360, 1000});
        if (boss) enter(*boss);
        return boss;
    }
};

TEST_F(Boss4002Test, DivesEveryTwoSecondsAndCannotBeHurtMeanwhile) {
    auto boss = enterSlime();
    ASSERT_NE(boss, nullptr);
    const int full = boss->getHp();
    // Two seconds are 120 frames; asking for more than 100 leaves some slack yet still rules out a
    // dive that starts early.
    ASSERT_GT(framesUntil([&] { return !boss->isAttackOver(); }, 200), 100);
    EXPECT_FALSE(boss->isHitEnable());
    frames(30);
    EXPECT_LT(boss->getPositionY(), 800.0f);
    // More damage than the boss has left, so a hit that wrongly counted could not go unnoticed.
    boss->beHit(full + 100, true);
    EXPECT_EQ(boss->getHp(), full);
    EXPECT_EQ(sounds["sound/hit_monster.mp3"], 0);

    ASSERT_GT(framesUntil([&] { return boss->isAttackOver(); }, 200), 0);
    EXPECT_NEAR(boss->getPositionY(), Boss::kHoldY, 0.01f);
    EXPECT_TRUE(boss->isHitEnable());
    boss->beHit(10, true);
    EXPECT_EQ(boss->getHp(), full - 10);
}

TEST_F(Boss4002Test, EveryThirdDiveEndsWithASpinningAimedShot) {
    auto boss = enterSlime();
    ASSERT_NE(boss, nullptr);
    int shotsAfter[3] = {};
    for (int dive = 0; dive < 3; ++dive) {
        // The first wait catches the start of a dive and the second its end. With only the second,
        // the loop would pass at once while the boss still rests.
        ASSERT_GT(framesUntil([&] { return !boss->isAttackOver(); }, 200), 0);
        ASSERT_GT(framesUntil([&] { return boss->isAttackOver(); }, 200), 0);
        shotsAfter[dive] = static_cast<int>(enemyBulletsOf(4002).size());
    }
    EXPECT_EQ(shotsAfter[0], 0);
    EXPECT_EQ(shotsAfter[1], 0);
    ASSERT_EQ(shotsAfter[2], 1);
    auto shot = enemyBulletsOf(4002).front();
    const float turn = shot->getRotation();
    frames(5);
    EXPECT_NE(shot->getRotation(), turn);
    // The counter starts over once the third dive has fired.
    EXPECT_EQ(boss->getDiveCount(), 0);
}

TEST_F(Boss4002Test, SplitsTwiceIntoSmallerHalvesAndFallsAfterSevenKills) {
    auto boss = enterSlime();
    ASSERT_NE(boss, nullptr);
    const float first = boss->getMaxHp();
    boss->beHit(boss->getHp(), false);
    EXPECT_FALSE(boss->isHitEnable());  // splitting
    ASSERT_GT(framesUntil([&] { return layer->getBosses().size() == 2; }, 120), 0);
    const auto halves = layer->getBosses();
    EXPECT_EQ(halves[0].get(), boss.get());
    // The first boss lives on as one half with 0.8 of its maximum, and the other half gets 0.8 of
    // that again: from 1000 they would have 800 and 640.
    EXPECT_FLOAT_EQ(halves[0]->getMaxHp(), first * 0.8f);
    EXPECT_FLOAT_EQ(halves[1]->getMaxHp(), first * 0.8f * 0.8f);
    for (const auto& h : halves) {
        EXPECT_FLOAT_EQ(h->getScale(), 0.7f);
        EXPECT_FLOAT_EQ(h->getBossRect().size.width, 160 * 0.7f);
    }
    frames(20);  // lined up side by side
    EXPECT_LT(halves[0]->getPositionX(), halves[1]->getPositionX());

    // Starts at one for the kill above. Two halves and then four quarters follow: 1 + 2 + 4 = 7.
    int kills = 1;
    int expectedLoot = 0;
    for (int i = 0; i < 3000 && !layer->getBosses().empty(); ++i) {
        // Walks a copy, because a kill may change the layer's own list during the loop.
        for (const auto& b : std::vector<std::shared_ptr<Boss>>(layer->getBosses())) {
            if (!b->isHitEnable() || b->isBossDie()) continue;
            auto* slime = dynamic_cast<Boss4002*>(b.get());
            ASSERT_NE(slime, nullptr);
            // No splits are left at this size, 0.7 * 0.7 = 0.49 of full scale, so only these
            // slimes add to the expected loot.
            if (slime->getFissionCount() < 1) {
                EXPECT_FLOAT_EQ(slime->getScale(), 0.7f * 0.7f);
                for (int n : slime->getDropCounts()) expectedLoot += n;
            }
            b->beHit(b->getHp(), false);
            ++kills;
        }
        frames(1);
    }
    EXPECT_TRUE(layer->getBosses().empty());
    EXPECT_EQ(kills, 7);
    frames(20);  // the last bursts end in their drops
    EXPECT_GT(expectedLoot, 0);
    EXPECT_EQ(static_cast<int>(layer->getItems().size()), expectedLoot);
}

TEST_F(Boss4002Test, StopMoveFreezesADiveInPlace) {
    auto boss = enterSlime();
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(framesUntil([&] { return !boss->isAttackOver(); }, 200), 0);
    frames(10);
    boss->stopMove();
    const float y = boss->getPositionY();
    // Two seconds, enough for a dive that was still running to show a change in height.
    frames(120);
    EXPECT_FLOAT_EQ(boss->getPositionY(), y);
    boss->startMove();
    ASSERT_GT(framesUntil([&] { return boss->isAttackOver(); }, 200), 0);
    EXPECT_NEAR(boss->getPositionY(), Boss::kHoldY, 0.01f);
}

}  // namespace
