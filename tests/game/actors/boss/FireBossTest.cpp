/*
 * Tests the fire skills of boss 4003, mostly by calling skillEvent() by hand in place of an
 * animation. releaseSkill() creates the fire column, later events show it, make it hurt, turn it
 * and remove it. Whether it hurts is read from the layer, which has a check scheduled just for
 * that time. The column must be gone, and the check with it, however the skill ends: by its last
 * event, by a kill or by a stop.
 */
#include <gtest/gtest.h>

#include "game/actors/boss/Boss4003.h"
#include "game/actors/boss/BossFightFixture.h"
#include "game/actors/bullet/BossFireBullet.h"

namespace {

class FireBossTest : public bosstest::BossFightFixture {
protected:
    // Skips the entry and enables hits directly, so no frames pass and the test alone decides
    // which event comes next.
    std::shared_ptr<Boss4003> bull(float x = 360) {
        auto boss = place<Boss4003>(4003, {x, 980});
        if (boss) boss->setHitEnable(true);
        return boss;
    }
    bool fireTested() const { return layer->isScheduled("checkBossFireHitRole"); }
    int fireballs() const {
        int n = 0;
        for (const auto& b : layer->getEnemyBullets())
            if (dynamic_cast<BossFireBullet*>(b.get())) ++n;
        return n;
    }
};

TEST_F(FireBossTest, ColumnShowsAtEventZeroHurtsFromEventTwoAndGoesAtSeventeen) {
    auto boss = bull();
    ASSERT_NE(boss, nullptr);
    boss->releaseSkill(1);
    ASSERT_NE(boss->getFire(), nullptr);
    EXPECT_FALSE(boss->getFire()->isVisible());
    boss->skillEvent(0);
    EXPECT_TRUE(boss->getFire()->isVisible());
    EXPECT_FALSE(fireTested());  // visible but harmless
    boss->skillEvent(2);
    EXPECT_TRUE(fireTested());
    // An event in between must leave the column standing, so its removal can be put down to event
    // 17.
    boss->skillEvent(9);
    ASSERT_NE(boss->getFire(), nullptr);
    boss->skillEvent(17);
    EXPECT_EQ(boss->getFire(), nullptr);
    EXPECT_FALSE(fireTested());
    EXPECT_TRUE(boss->isSkillIdle());
    // Finishing the skill also moves the table on from entry 0 to entry 1.
    EXPECT_EQ(boss->getSkillIndex(), 1);
}

// The expected angle is twice the event number, so event 14 gives 28 degrees. Its sign comes from
// the boss's x: positive from 360 on, negative below, which is why 360 and 359 are both listed.
struct SweepCase {
    float x;
    int event;
    float rotation;
};

class FireSweepTest : public FireBossTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(FireSweepTest, SwingsAwayFromTheSideItStartedOn) {
    const SweepCase& c = GetParam();
    auto boss = bull(c.x);
    ASSERT_NE(boss, nullptr);
    boss->releaseSkill(2);
    boss->skillEvent(0);
    boss->skillEvent(c.event);
    ASSERT_NE(boss->getFire(), nullptr);
    EXPECT_FLOAT_EQ(boss->getFire()->getRotation(), c.rotation);
}

INSTANTIATE_TEST_SUITE_P(Sides, FireSweepTest,
                         ::testing::Values(SweepCase{360, 5, 10}, SweepCase{500, 14, 28}, SweepCase{359, 5, -10},
                                           SweepCase{200, 3, -6}));

TEST_F(FireBossTest, VolleyThrowsThreeFireballsOnItsFirstNinthAndSeventeenthFrames) {
    auto boss = bull();
    ASSERT_NE(boss, nullptr);
    boss->releaseSkill(5);  // its stand-in animation fires event 0 next frame
    std::vector<int> newOn;
    int before = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        frames(1);
        const int now = fireballs();
        if (now > before) newOn.push_back(frame);
        // Follows the count down as well, so a fireball that leaves the field does not hide a
        // later one.
        before = now;
    }
    ASSERT_EQ(newOn.size(), 3u);
    // Only the distances are checked, 8 and 16 frames after the first throw, since the first
    // depends on when the animation's event 0 comes.
    EXPECT_EQ(newOn[1] - newOn[0], 8);
    EXPECT_EQ(newOn[2] - newOn[0], 16);
}

TEST_F(FireBossTest, KillingHerWhileTheFireBurnsPutsItOut) {
    auto boss = bull();
    ASSERT_NE(boss, nullptr);
    boss->releaseSkill(1);
    boss->skillEvent(0);
    boss->skillEvent(2);
    // Taken before the kill because getFire() is null afterwards, and the column itself still has
    // to be asked whether it left the scene.
    auto column = boss->getFire()->ptr();
    boss->beHit(boss->getHp(), false);
    EXPECT_EQ(boss->getFire(), nullptr);
    EXPECT_EQ(column->getParent(), nullptr);
    EXPECT_FALSE(fireTested());
}

TEST_F(FireBossTest, WithoutArtHerCycleStillMovesOnAndAStopEndsTheSkill) {
    auto boss = place<Boss4003>(4003, {360, 1000});
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    // The whole opening table plays out on stand-in animations.
    ASSERT_GT(framesUntil([&] { return boss->isInLoop(); }, 60 * 30), 0);

    boss->releaseSkill(1);
    boss->skillEvent(0);
    boss->skillEvent(2);
    const int index = boss->getSkillIndex();
    boss->stopMove();
    EXPECT_EQ(boss->getFire(), nullptr);
    EXPECT_FALSE(fireTested());
    boss->startMove();
    EXPECT_TRUE(boss->isSkillIdle());
    // The stopped skill counts as finished, so the table moves on by one and wraps after the fifth
    // entry: index 4 goes to 0.
    EXPECT_EQ(boss->getSkillIndex(), (index + 1) % 5);
}

}  // namespace
