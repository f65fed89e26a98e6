// Enemies wearing the shipped skeletons: their attacks wait for the
// animation that carries them, as a player sees them.

#include <gtest/gtest.h>

#include "game/actors/enemy/Enemy3011.h"
#include "game/actors/enemy/Enemy3019.h"
#include "game/actors/enemy/HoverEnemy.h"
#include "game/core/GameSkeletonCache.h"
#include "support/ActorFightFixture.h"

namespace {

class EnemyFigures : public actortest::ActorFightFixture {
protected:
    void SetUp() override {
        ActorFightFixture::SetUp();
        GameSkeletonCache::getInstance()->initSkeletonData();
    }
    void TearDown() override {
        // Other tests keep their art-less timing.
        GameSkeletonCache::getInstance()->removeSkeletonData();
        ActorFightFixture::TearDown();
    }
    // Frames from arrival at the hover until the first shot of `kind`.
    int firstShotAfterArrival(int id, int kind) {
        auto e = spawn<HoverEnemy>(id, {360, 852}, 3);
        framesUntil([&] { return e->isHovering(); }, 5);
        return framesUntil([&] { return !enemyBulletsOf(kind).empty(); }, 120);
    }
};

TEST_F(EnemyFigures, TheBeeStingsWhenItsAttackEnds) {
    ASSERT_TRUE(GameSkeletonCache::getInstance()->getEnemySkeletonDataById(3004));
    int taken = firstShotAfterArrival(3004, 3004);
    EXPECT_GE(taken, 28);  // the 0.5 s attack
    EXPECT_LE(taken, 33);
}

TEST_F(EnemyFigures, TheEyeFiresAnAimedShotOnItsAttackEvent) {
    int taken = firstShotAfterArrival(3011, 3011);
    EXPECT_GE(taken, 16);  // the event at 0.3 s
    EXPECT_LE(taken, 21);
    auto shot = enemyBulletsOf(3011).at(0);
    eng::Vec2 aim = layer->getPrincessPos() - shot->getPosition();
    eng::Vec2 v = shot->getBulletMoveSpeed();
    EXPECT_NEAR(v.length(), 3 + 15, 1e-3);
    EXPECT_NEAR(v.normalized().dot(aim.normalized()), 1.0f, 1e-2);
    EXPECT_EQ(shot->getBulletSize(), eng::Size(60, 60));
}

TEST_F(EnemyFigures, TheStoneFallsOnlyAfterItsWholeWarning) {
    ASSERT_TRUE(GameSkeletonCache::getInstance()->getEnemyWarningData());
    auto stone = spawn<Enemy3019>(3019, {360, 1380}, 4);
    int taken = framesUntil([&] { return !stone->getIsWarning(); });
    EXPECT_GT(taken, 30);
    EXPECT_FLOAT_EQ(stone->getPositionY(), 1380);
}

}  // namespace
