/*
 * Checks the behaviour bosses share and that of 4001, the queen: the entry, the skill tables, the
 * drops, the ghost spiral and the tutorial ending. A boss is placed, brought in until it can be
 * hit, and then either played by frames or moved along its table with resetBossSkillData(). Ghosts
 * are counted by looking at the field after each frame, so the spiral tests advance with
 * framesNotingGhosts() wherever a release matters. In the tutorial a kill starts an exchange of
 * notifications, which has to happen in order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/boss/Boss.h"
#include "game/actors/boss/Boss4001.h"
#include "game/actors/item/Item.h"
#include "game/actors/boss/BossFightFixture.h"
#include "game/core/GameEvents.h"

namespace {

using bosstest::BossFightFixture;

// The parameter is the scroll speed the boss comes in with.
class BossEntryTest : public BossFightFixture, public ::testing::WithParamInterface<float> {};

TEST_P(BossEntryTest, StopsExactlyAtTheHoldLineAndOnlyThenCanBeHit) {
    g_GameInfo.scrollSpeed = GetParam();
    auto boss = place(4001);
    ASSERT_NE(boss, nullptr);
    boss->moveBossIn();
    float lastY = boss->getPositionY();
    // The bound of 400 frames keeps a boss that never arrives from hanging the test; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 400 && !boss->isHitEnable(); ++i) {
        frames(1);
        EXPECT_GE(boss->getPositionY(), Boss::kHoldY);
        // While the boss can't be hit it has to be strictly above the line. The frame that enables
        // hits is the one that reaches it, so the two changes can't drift apart.
        if (!boss->isHitEnable()) {
            EXPECT_GT(boss->getPositionY(), Boss::kHoldY);
        }
        lastY = boss->getPositionY();
    }
    ASSERT_TRUE(boss->isHitEnable());
    // Exact even for steps that don't divide the distance, such as 7 or 3.3, so the last step has
    // to be cut short at the line.
    EXPECT_FLOAT_EQ(lastY, Boss::kHoldY);
    EXPECT_TRUE(boss->isUpdateScheduled());
}

// Speeds that land on the line, overshoot it, and crawl to it.
INSTANTIATE_TEST_SUITE_P(Speeds, BossEntryTest, ::testing::Values(8.0f, 7.0f, 3.3f, 25.0f));

// Unknown ids give null, not some default boss. The fixture's place() passes that null on, which
// is why tests assert on what it returns.
TEST(BossFactoryTest, MakesTheBuiltKindsOnly) {
    EXPECT_EQ(BossFactory::createBoss(3999), nullptr);
    EXPECT_EQ(BossFactory::createBoss(4006), nullptr);
    EXPECT_EQ(BossFactory::createBoss(0), nullptr);
}

// One expected pair of tables. Each entry is a skill number and the delay in seconds before it,
// with nine entries played once and five repeated.
struct TableCase {
    bool guide;
    Boss::Skill opening[9];
    Boss::Skill loop[5];
};

class BossSkillTableTest : public BossFightFixture, public ::testing::WithParamInterface<TableCase> {};

// Each resetBossSkillData() finishes one entry. After the ninth the index starts again at 0 in the
// loop table, and two rounds are walked so that the step from index 4 back to 0 is covered.
TEST_P(BossSkillTableTest, OpeningPlaysOnceThenTheRepeatingTableCycles) {
    const TableCase& c = GetParam();
    auto boss = place(4001, {360, 1480}, c.guide);
    ASSERT_NE(boss, nullptr);
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(boss->isInLoop());
        EXPECT_EQ(boss->currentSkill().skill, c.opening[i].skill) << "opening " << i;
        EXPECT_FLOAT_EQ(boss->currentSkill().delay, c.opening[i].delay) << "opening " << i;
        boss->resetBossSkillData();
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(boss->isInLoop());
            EXPECT_EQ(boss->getSkillIndex(), i);
            EXPECT_EQ(boss->currentSkill().skill, c.loop[i].skill) << "loop " << i;
            EXPECT_FLOAT_EQ(boss->currentSkill().delay, c.loop[i].delay) << "loop " << i;
            boss->resetBossSkillData();
        }
    }
    EXPECT_FLOAT_EQ(boss->getSkillTimer(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BossSkillTableTest,
    ::testing::Values(TableCase{false,
                                {{4, 0}, {1, 2}, {1, 1}, {2, 2}, {1, 1}, {2, 2}, {2, 1}, {3, 2}, {5, 3}},
                                {{4, 1}, {1, 0.5f}, {2, 1}, {3, 1}, {5, 1.5f}}},
                      TableCase{true,
                                {{1, 0}, {1, 2}, {4, 1}, {1, 6}, {1, 2}, {2, 2}, {2, 2}, {3, 2}, {5, 1}},
                                {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}}));

// Counts pair up with types by position: three of 6000 and none of 6002. The zero count must add
// nothing, so the field holds exactly three items, each with id 6000.
TEST_F(BossFightFixture, DropMakesEachCountOfItsType) {
    auto boss = place(4001, {300, 900});
    ASSERT_NE(boss, nullptr);
    boss->setDropData({6000, 6002}, {3, 0});
    boss->drop();
    ASSERT_EQ(layer->getItems().size(), 3u);
    for (const auto& item : layer->getItems()) EXPECT_EQ(item->getItemId(), 6000);
    frames(30);  // scattered around the boss
    for (const auto& item : layer->getItems()) EXPECT_LE(std::fabs(item->getPositionX() - 300), 200.0f);
    // Then they fall and leave, or the level could never be cleared.
    EXPECT_GT(framesUntil([&] { return layer->getItems().empty(); }, 300), 0);
}

TEST_F(BossFightFixture, DelayZeroEntryFiresOnTheFrameAfterEntry) {
    // Normal level: an aimed shot first; tutorial: a three-shot fan at once.
    for (bool guide : {false, true}) {
        // Shots left by the first round would otherwise end the second round's wait at once and
        // spoil its count.
        layer->removeAllEnemyBullet();
        auto boss = place(4001, {360, 1000}, guide);
        ASSERT_NE(boss, nullptr);
        ASSERT_GT(enter(*boss), 0);
        int taken = framesUntil([&] { return !enemyBulletsOf(4001).empty(); }, 10);
        EXPECT_GT(taken, 0) << "guide " << guide;
        EXPECT_LE(taken, 3) << "guide " << guide;
        EXPECT_EQ(enemyBulletsOf(4001).size(), guide ? 3u : 1u) << "guide " << guide;
        // Leaves the field empty for the next round, whose boss then gets index 0 again from
        // place().
        layer->removeBoss(boss.get());
    }
}

TEST_F(BossFightFixture, GhostSpiralOnlyFromTheMiddle) {
    auto boss = place<Boss4001>(4001, {364, 1000});
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    boss->unscheduleUpdate();
    // Eight finished entries leave index 8 current, the ninth and last of the opening, with skill
    // 5 and a delay of three seconds.
    skipSkills(*boss, 8);  // the opening's spiral is next
    ASSERT_EQ(boss->currentSkill().skill, 5);
    // Steps of 7 from 364 never come within 3 of x 360.
    boss->setMoveSpeed(7);
    // Ten seconds, far beyond the delay of three. The timer runs on past 9 while the index stays
    // at 8, so a spiral that can't start yet is held back and not skipped.
    framesNotingGhosts(600);
    EXPECT_EQ(ghostsSeen(), 0);
    EXPECT_FALSE(boss->isGhostSpiralRunning());
    EXPECT_GT(boss->getSkillTimer(), 9.0f);
    EXPECT_EQ(boss->getSkillIndex(), 8);

    // Through the middle it starts at once, and always right there.
    boss->setPositionX(356);
    // One step of 2 to the right from 356 gives 358, which is 2 from the middle and so inside the
    // limit of 3.
    boss->setMoveSpeed(2);
    int taken = framesUntil([&] { return boss->isGhostSpiralRunning(); }, 10);
    ASSERT_GT(taken, 0);
    EXPECT_LT(std::fabs(boss->getPositionX() - 360), 3.0f);
    framesNotingGhosts(4 * 60 + 10);
    // The set keeps ghosts that have already left the field, so this is the number released over
    // the whole spiral, not the number still flying.
    EXPECT_EQ(ghostsSeen(), 8);
    EXPECT_FALSE(boss->isGhostSpiralRunning());
    // The spiral was the opening's last entry, so finishing it moves the boss on to the repeating
    // table.
    EXPECT_TRUE(boss->isInLoop());
}

TEST_F(BossFightFixture, KilledDuringTheSpiralStopsReleasingAndDropsItsLoot) {
    auto boss = place<Boss4001>(4001, {360, 1000});
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    boss->unscheduleUpdate();
    skipSkills(*boss, 8);
    // Standing still at the middle lets the spiral start as soon as its delay of three seconds,
    // 180 frames, is over; the wait allows 300.
    boss->setMoveSpeed(0);
    ASSERT_GT(framesUntil([&] { return boss->isGhostSpiralRunning(); }, 300), 0);
    framesNotingGhosts(20);
    const int before = ghostsSeen();
    ASSERT_GT(before, 0);
    // Some ghosts are out but not the full eight, so the kill really lands in the middle of the
    // spiral.
    ASSERT_LT(before, 8);

    boss->beHit(boss->getHp(), false);
    EXPECT_TRUE(boss->isBossDie());
    EXPECT_FALSE(boss->hasHpFrame());
    // Advances one frame at a time with the ghosts noted, so that a release during the death would
    // be counted too.
    for (int i = 0; i < 120 && !layer->getBosses().empty(); ++i) framesNotingGhosts(1);
    EXPECT_TRUE(layer->getBosses().empty());
    int loot = 0;
    for (int n : boss->getDropCounts()) loot += n;
    EXPECT_GT(loot, 0);
    EXPECT_EQ(static_cast<int>(layer->getItems().size()), loot);
    framesNotingGhosts(30);
    EXPECT_EQ(ghostsSeen(), before);
}

TEST_F(BossFightFixture, TutorialQueenHandsOverInsteadOfDying) {
    // Placed well off the middle, so that the walk to x 360 after her defeat can be seen.
    auto boss = place<Boss4001>(4001, {500, 1000}, true);
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    frames(3);
    // Without a shot on the field, the check that the kill clears them would prove nothing.
    ASSERT_FALSE(layer->getEnemyBullets().empty());

    boss->beHit(boss->getHp() + 10, false);
    EXPECT_TRUE(layer->getEnemyBullets().empty());  // the kill clears the field's shots
    EXPECT_EQ(posted["guideStop"], 1);
    // The second notice must not come with the kill; it is due only once she has reached the
    // middle.
    EXPECT_EQ(posted["showBossDieGuide"], 0);
    ASSERT_GT(framesUntil([&] { return posted["showBossDieGuide"] == 1; }, 300), 0);
    EXPECT_LT(std::fabs(boss->getPositionX() - 360), 15.0f);
    const float x = boss->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(boss->getPositionX(), x);  // waits in the middle
    EXPECT_EQ(layer->getBosses().size(), 1u);

    // She stays on the field until this notice arrives. Only then does she leave, and the closing
    // talk is asked for without any loot having dropped.
    eng::NotificationCenter::getInstance().post(ev::kBossMoveOut);
    ASSERT_GT(framesUntil([&] { return posted["showFightOverTalk"] == 1; }, 300), 0);
    EXPECT_TRUE(layer->getBosses().empty());
    EXPECT_TRUE(layer->getItems().empty());
    eng::NotificationCenter::getInstance().post(ev::kBossMoveOut);  // heard once only
    frames(30);
    EXPECT_EQ(posted["showFightOverTalk"], 1);
}

// The box is drawn anew on each query, so the test checks a range instead of one value. Its bottom
// edge may lie 50 either way of 980 - 20 - 20 = 940, from 890 to 990.
TEST_F(BossFightFixture, QueenShotBoxWandersVerticallyBetweenQueries) {
    auto boss = place(4001, {360, 980});
    ASSERT_NE(boss, nullptr);
    std::set<float> bottoms;
    for (int i = 0; i < 40; ++i) {
        eng::Rect r = boss->getBossRect();
        EXPECT_FLOAT_EQ(r.size.width, 120);
        EXPECT_FLOAT_EQ(r.size.height, 200);
        EXPECT_GE(r.getMinY(), 980 - 20 - 50 - 20);
        EXPECT_LE(r.getMinY(), 980 - 20 + 50 - 20);
        bottoms.insert(r.getMinY());
    }
    // More than five different heights in 40 queries shows that the box really wanders; a fixed
    // box would give one.
    EXPECT_GT(bottoms.size(), 5u);
    // The box for touching the heroine is separate and is expected at one exact place: 60 left of
    // the boss and 80 below it.
    eng::Rect touch = boss->getBossHitRoleRect();
    EXPECT_FLOAT_EQ(touch.getMinX(), 300);
    EXPECT_FLOAT_EQ(touch.getMinY(), 900);
}

}  // namespace
