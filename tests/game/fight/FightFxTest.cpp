// The fight's feedback looks against the rules they must keep: a flash
// tints the figure and nothing else, bursts and pops come and go, the shake
// moves only the drawing, reduced motion keeps the screen still and a
// large flash never repeats faster than three times a second.

#include <gtest/gtest.h>

#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/princess/Princess.h"
#include "game/fight/FightFx.h"
#include "support/FightFixture.h"

namespace {

class FightFxTest : public fighttest::FightFixture {
protected:
    // Reduced motion is a static setting that outlives the fixture, so it is put back here, even
    // when a test stops halfway. Otherwise later tests would run without shakes and with the soft
    // tint.
    void TearDown() override {
        FightFx::setReducedMotion(false);
        FightFixture::TearDown();
    }
    // The script row is due at 600 s and her shooting is off, so no stray enemy or hit starts an
    // effect the test did not ask for.
    FightLayer& field() {
        auto& f = build({"600,0,0,0,0,0,0,0,0,0"});
        f.getPrincess()->stopShoot();
        frames(40);
        return f;
    }
    std::shared_ptr<Enemy> enemyAt(eng::Vec2 at) {
        auto e = EnemyFactory::createEnemy(3001);
        e->setPosition(at);
        layer->addEnemy(e);
        return e;
    }
};

TEST_F(FightFxTest, AHitTintsTheFigureForThreeFramesAndLeavesItsBoxAlone) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        FightFx::setReducedMotion(reduced);
        auto& f = field();
        auto hit = enemyAt({200, 900});
        auto twin = enemyAt({500, 900});  // the same enemy, never hit
        // Both get the same extra health, so the single point of damage below does not kill the
        // one that is hit and their health stays comparable.
        hit->setEnemyAmendHp(1000);
        twin->setEnemyAmendHp(1000);
        ASSERT_NE(hit->getFigure(), nullptr);
        hit->beHit(1, false);
        f.getFx()->hitFlash(nullptr);  // no figure: nothing happens
        const eng::Color3B tint = reduced ? FightFx::kSoftHitTint : FightFx::kHitTint;
        // The first look comes before a frame has passed, so the tint must be there at once. With
        // three flash frames, looks 0 to 2 see the tint and looks 3 and 4 see white.
        for (int i = 0; i < FightFx::kHitFlashFrames + 2; ++i) {
            const bool lit = i < FightFx::kHitFlashFrames;
            EXPECT_EQ(hit->getFigure()->getColor(), lit ? tint : eng::Color3B::white()) << "frame " << i;
            EXPECT_EQ(twin->getFigure()->getColor(), eng::Color3B::white());
            // The boxes are compared with each other and not with fixed numbers, because both
            // enemies may move while the frames run.
            const eng::Rect a = hit->getEnemyRect(), b = twin->getEnemyRect();
            EXPECT_FLOAT_EQ(a.origin.y, b.origin.y) << "frame " << i;
            EXPECT_FLOAT_EQ(a.size.width, b.size.width);
            EXPECT_FLOAT_EQ(a.size.height, b.size.height);
            EXPECT_FLOAT_EQ(a.origin.x - b.origin.x, -300.0f);
            EXPECT_EQ(hit->getHp(), twin->getHp() - 1);
            frames(1);
        }
        layer->removeFromParent();
    }
}

TEST_F(FightFxTest, AKillBurstsAndPopsItsScoreThenBothGo) {
    auto& f = field();
    auto e = enemyAt({360, 900});
    // Damage equal to its remaining health is just enough to kill it.
    e->beHit(e->getHp(), false);
    EXPECT_EQ(f.getFx()->activeBursts(), 1);
    // An enemy that is worth no score shows no pop.
    EXPECT_EQ(f.getFx()->activePops(), e->getScore() > 0 ? 1 : 0);
    // One frame past the longer of the two effects, so both have had time to end.
    frames(std::max(FightFx::kBurstFrames, FightFx::kPopFrames) + 1);
    EXPECT_EQ(f.getFx()->activeBursts(), 0);
    EXPECT_EQ(f.getFx()->activePops(), 0);
}

TEST_F(FightFxTest, AShakeMovesOnlyTheDrawingAndReducedMotionHasNone) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        FightFx::setReducedMotion(reduced);
        auto& f = field();
        Princess* heroine = f.getPrincess();
        const eng::Vec2 world = heroine->convertToWorldSpace({0, 0});
        f.getFx()->shake(12.0f, 30);
        bool moved = false;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            // Gathered over the whole shake, since the offset may happen to be zero on a single
            // frame.
            moved = moved || scene->getDrawOffset() != eng::Vec2{0, 0};
            EXPECT_LE(std::abs(scene->getDrawOffset().x), 12.0f);
            EXPECT_EQ(heroine->convertToWorldSpace({0, 0}), world) << "the world does not shake";
        }
        EXPECT_EQ(moved, !reduced);
        // The shake lasts 30 frames; afterwards the drawing must be back exactly in place, not
        // left a little off.
        frames(2);
        EXPECT_EQ(scene->getDrawOffset(), (eng::Vec2{0, 0}));
        layer->removeFromParent();
    }
}

TEST_F(FightFxTest, TheHurtEdgeFlashesAtMostThreeTimesASecond) {
    auto& f = field();
    FightFx& fx = *f.getFx();
    fx.hurt(f.getPrincess()->getFigure());
    EXPECT_TRUE(fx.hurtEdgeShown());
    frames(10);
    // Three times a second at 60 frames means at least 20 frames between starts, and only 10 have
    // passed.
    fx.hurt(f.getPrincess()->getFigure());  // too soon: the edge does not start again
    frames(15);
    EXPECT_FALSE(fx.hurtEdgeShown());
    fx.hurt(f.getPrincess()->getFigure());  // 25 frames after the first: it may
    EXPECT_TRUE(fx.hurtEdgeShown());
}

}  // namespace
