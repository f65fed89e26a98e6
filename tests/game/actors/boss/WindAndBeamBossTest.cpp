/*
 * Puts two bosses on a fight layer, either calling one attack directly or letting the boss enter
 * and counting frames until the attack appears, then checks what is left on the layer. Wind
 * bullets are picked out of the enemy bullets by runtime type, while the beam is reached through
 * its boss. The beam tests end a sweep in three ways, by time, by death and by a halt, and each
 * time the boss must have let go of its beam.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/boss/Boss4004.h"
#include "game/actors/boss/Boss4005.h"
#include "game/actors/boss/BossFightFixture.h"
#include "game/actors/bullet/WindBullet.h"
#include "game/actors/enemy/Enemy3014.h"

namespace {

using bosstest::BossFightFixture;

// The pointers are borrowed from the layer's list, so fetch them again after each clear instead of
// keeping them.
std::vector<WindBullet*> windsOn(const FightLayer& layer) {
    std::vector<WindBullet*> out;
    for (const auto& b : layer.getEnemyBullets())
        if (auto* w = dynamic_cast<WindBullet*>(b.get())) out.push_back(w);
    return out;
}

TEST_F(BossFightFixture, WindPairsReverseOneTimeFewerThanTheirSkill) {
    auto boss = place<Boss4004>(4004, {360, 980});
    ASSERT_NE(boss, nullptr);
    for (int n = 1; n <= 3; ++n) {
        // The count of 2 is per call; with the last pair still listed the second pass would find
        // four.
        layer->removeAllEnemyBullet();
        boss->shootWindBullet(n);
        auto winds = windsOn(*layer);
        ASSERT_EQ(winds.size(), 2u) << "skill " << n;
        for (auto* w : winds) EXPECT_EQ(w->getTurnsLeft(), n - 1) << "skill " << n;
        // The left wind is listed first, and both start 70 px from the boss at x 360.
        EXPECT_FLOAT_EQ(winds[0]->getPositionX(), 290);
        EXPECT_FLOAT_EQ(winds[1]->getPositionX(), 430);
    }
}

TEST_F(BossFightFixture, WindBossOpensWithAWindPairAndAimedVolleysFollow) {
    auto boss = place<Boss4004>(4004, {360, 1000});
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    ASSERT_GT(framesUntil([&] { return !windsOn(*layer).empty(); }, 5), 0);
    EXPECT_EQ(windsOn(*layer).size(), 2u);
    // The next entry: two aimed shots 2 s after the pair.
    std::set<const Bullet*> aimed;
    // 150 frames are 2.5 s, enough to pass the 2 s entry. The set counts a shot once, however many
    // frames it stays listed.
    for (int i = 0; i < 150; ++i) {
        frames(1);
        for (const auto& b : enemyBulletsOf(4004))
            if (!dynamic_cast<WindBullet*>(b.get())) aimed.insert(b.get());
    }
    EXPECT_EQ(aimed.size(), 2u);
}

TEST_F(BossFightFixture, BeamSweepsFromMinusThirtyToThirtyInFourSeconds) {
    auto boss = place<Boss4005>(4005, {360, 1000});
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    ASSERT_GT(framesUntil([&] { return boss->getLight() != nullptr; }, 5), 0);
    // Held apart from the boss, because getLight() is null after the sweep while the parent is
    // still checked.
    auto beam = boss->getLight()->ptr();
    EXPECT_TRUE(layer->isScheduled("checkBossLightHitRole"));
    float last = beam->getRotation();
    // 60 degrees in 240 frames is 0.25 a frame, so one degree allows about four frames of delay.
    EXPECT_NEAR(last, -30.0f, 1.0f);
    int frame = 0;
    for (; frame < 300 && boss->getLight(); ++frame) {
        frames(1);
        // The beam can go during this very frame; stopping here keeps the last angle seen in the
        // sweep.
        if (!boss->getLight()) break;
        EXPECT_GE(beam->getRotation(), last);
        last = beam->getRotation();
    }
    EXPECT_NEAR(frame, 240, 2);
    EXPECT_NEAR(last, 30.0f, 1.0f);
    EXPECT_EQ(beam->getParent(), nullptr);
    EXPECT_FALSE(layer->isScheduled("checkBossLightHitRole"));
    EXPECT_TRUE(boss->isSkillIdle());
    EXPECT_EQ(boss->getSkillIndex(), 1);
}

TEST_F(BossFightFixture, KillingTheBeamBossMidSweepTakesTheBeamAway) {
    auto boss = place<Boss4005>(4005, {360, 1000});
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    ASSERT_GT(framesUntil([&] { return boss->getLight() != nullptr; }, 5), 0);
    frames(60);
    auto beam = boss->getLight()->ptr();
    boss->beHit(boss->getHp(), false);
    EXPECT_EQ(boss->getLight(), nullptr);
    EXPECT_EQ(beam->getParent(), nullptr);
    EXPECT_FALSE(layer->isScheduled("checkBossLightHitRole"));
}

TEST_F(BossFightFixture, StopDuringTheSweepRemovesTheBeamAndTheCycleMovesOn) {
    auto boss = place<Boss4005>(4005, {360, 1000});
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(enter(*boss), 0);
    ASSERT_GT(framesUntil([&] { return boss->getLight() != nullptr; }, 5), 0);
    boss->stopMove();
    EXPECT_EQ(boss->getLight(), nullptr);
    // Half a second halted, after which the boss must be idle on the next skill and not resume the
    // sweep.
    frames(30);
    boss->startMove();
    EXPECT_EQ(boss->getSkillIndex(), 1);
    EXPECT_TRUE(boss->isSkillIdle());
}

TEST_F(BossFightFixture, BombFanOfFiveFlanksTheBossAtItsOwnHeight) {
    auto boss = place<Boss4005>(4005, {360, 980});
    ASSERT_NE(boss, nullptr);
    boss->shootBullet_4();
    std::vector<eng::Vec2> at;
    for (const auto& e : layer->getEnemies())
        if (dynamic_cast<Enemy3014*>(e.get())) at.push_back(e->getPosition());
    ASSERT_EQ(at.size(), 5u);
    int level = 0;
    for (auto p : at) {
        // All five lie on a circle of 150 px about the boss; the two at its height must therefore
        // be at x 210 or 510.
        EXPECT_NEAR(std::hypot(p.x - 360, p.y - 980), 150.0f, 0.01f);
        if (std::fabs(p.y - 980) < 0.01f) {
            ++level;
            EXPECT_NEAR(std::fabs(p.x - 360), 150.0f, 0.01f);
        }
    }
    EXPECT_EQ(level, 2);
}

}  // namespace
