// The enemy kinds with their own movement and attacks, on a headless field.

#include <gtest/gtest.h>

#include "game/actors/bullet/EnemyBoomBullet.h"
#include "game/actors/enemy/Bee.h"
#include "game/actors/enemy/Enemy3006.h"
#include "game/actors/enemy/Enemy3012.h"
#include "game/actors/enemy/Enemy3013.h"
#include "game/actors/enemy/Enemy3014.h"
#include "game/actors/enemy/Enemy3018.h"
#include "game/actors/enemy/Enemy3019.h"
#include "game/core/GameInfo.h"
#include "support/ActorFightFixture.h"

namespace {

using actortest::ActorFightFixture;

// Adds nothing to the fixture; it only groups these tests under their own name.
class EnemyKinds : public ActorFightFixture {};

TEST_F(EnemyKinds, HoveringKindsEnterWithTheScrollThenStayInTheirBand) {
    struct Case {
        int id;
        float lower, upper;
    };
    // Each kind has its own band of heights, which has to hold after the entry for as long as the
    // enemy lives.
    for (const Case& c : {Case{3004, 800, 900}, Case{3006, 750, 950}, Case{3011, 800, 900}}) {
        g_GameInfo.scrollSpeed = 8;
        auto e = spawn<HoverEnemy>(c.id, {360, 1380}, 30);
        frames(1);
        EXPECT_FLOAT_EQ(e->getPositionY(), 1372) << c.id;  // its own speed waits
        framesUntil([&] { return e->isHovering(); });
        EXPECT_LE(e->getPositionY(), 850) << c.id;
        // 3000 frames are 50 s of hovering, time for many changes of direction. The few pixels of
        // slack allow for small overshoots at the edges of the band.
        for (int i = 0; i < 3000; ++i) {
            frames(1);
            ASSERT_GE(e->getPositionY(), c.lower - 2) << c.id;
            ASSERT_LE(e->getPositionY(), c.upper + 2) << c.id;
            ASSERT_GE(e->getPositionX(), 70 - 3) << c.id;
            ASSERT_LE(e->getPositionX(), 650 + 3) << c.id;
        }
        EXPECT_TRUE(inEnemies(e.get())) << c.id;
        e->beHit(99999, false);
        // Time for the death to play out, so that neither this enemy nor its shots are around for
        // the next kind.
        frames(40);
        layer->removeAllEnemyBullet();
    }
}

TEST_F(EnemyKinds, TheBeeStingsDownOnArrivalAndThenOnItsTimer) {
    // It starts just above its hover height, so the arrival and the first sting fall within the 30
    // frames waited for.
    auto bee = spawn<Bee>(3004, {360, 860}, 3);
    framesUntil([&] { return !enemyBulletsOf(3004).empty(); }, 30);
    auto stings = enemyBulletsOf(3004);
    ASSERT_EQ(stings.size(), 1u);
    EXPECT_EQ(stings[0]->getBulletMoveSpeed(), eng::Vec2(0, -15));
    EXPECT_EQ(stings[0]->getBulletSize(), eng::Size(30, 80));
    // Seconds turned into frames at 60 a second. The two windows below then pin the shot to within
    // about five frames of the interval.
    const int interval = static_cast<int>(bee->getShootInterval() * 60);
    ASSERT_GT(interval, 0);
    // The first sting has to go, so that the windows count only later ones.
    layer->removeAllEnemyBullet();
    EXPECT_EQ(shotsDuring(3004, interval - 5), 0);
    EXPECT_EQ(shotsDuring(3004, 10), 1);
    // Frozen, it stops shooting; resumed, it shoots again after its interval.
    layer->removeAllEnemyBullet();
    bee->stopMove();
    EXPECT_EQ(shotsDuring(3004, interval * 2), 0);
    bee->startMove();
    // Frozen time does not count towards the interval: after two whole intervals of standing
    // still, the bee waits for a full one again.
    EXPECT_EQ(shotsDuring(3004, interval - 5), 0);
    EXPECT_EQ(shotsDuring(3004, 10), 1);
}

TEST_F(EnemyKinds, TheLauncherAimsItsMissileAtTheHeroine) {
    auto launcher = spawn<Enemy3006>(3006, {360, 860}, 5);
    // The launcher is an enemy itself, so its missile makes the second entry in the list, and the
    // newest is at the back.
    framesUntil([&] { return layer->getEnemies().size() == 2; }, 30);
    ASSERT_EQ(layer->getEnemies().size(), 2u);
    auto missile = std::dynamic_pointer_cast<Enemy3013>(layer->getEnemies().back());
    ASSERT_TRUE(missile);
    EXPECT_EQ(missile->getEnemyId(), 3013);
    EXPECT_FALSE(missile->isHpBarShown());
    eng::Vec2 aim = layer->getPrincessPos() - missile->getPosition();
    eng::Vec2 v = missile->getVelocity();
    EXPECT_NEAR(v.length(), 20.0f, 1e-3);
    // A cross product of zero means the two directions are parallel. It grows with both lengths,
    // so the tolerance is scaled by the distance to the heroine.
    EXPECT_NEAR(v.x * aim.y - v.y * aim.x, 0.0f, 1e-2 * aim.length());
    // Parallel could also mean flying directly away; a positive dot product rules that out.
    EXPECT_GT(v.dot(aim), 0);
    // It flies off the field by itself.
    framesUntil([&] { return !inEnemies(missile.get()); });
    EXPECT_FALSE(onScreen(*missile));
}

TEST_F(EnemyKinds, TheBomberDropsOneBombBelow900) {
    g_GameInfo.scrollSpeed = 8;
    auto bomber = spawn<Enemy3012>(3012, {360, 1000}, 2);
    framesUntil([&] { return !bomber->getHasBomb(); }, 30);
    EXPECT_LE(bomber->getPositionY(), 900);
    // The flag falls before the bomb is on the field, so a few more frames are allowed for it to
    // appear.
    framesUntil([&] { return !enemyBulletsOf(3012).empty(); }, 10);
    auto bombs = enemyBulletsOf(3012);
    ASSERT_EQ(bombs.size(), 1u);
    ASSERT_TRUE(std::dynamic_pointer_cast<EnemyBoomBullet>(bombs[0]));
    EXPECT_EQ(bombs[0]->getBulletMoveSpeed(), eng::Vec2(0, -14));
    EXPECT_EQ(shotsDuring(3012, 300), 1);  // only one bomb, ever
}

TEST_F(EnemyKinds, TheBombBurstsItselfAt300) {
    auto bomb = EnemyBoomBullet::create(3012, 0);
    bomb->setPosition(360, 330);
    layer->addEnemyBullet(bomb);
    bomb->setBulletMoveSpeed({0, -10});
    frames(2);
    EXPECT_TRUE(inEnemyBullets(bomb.get()));
    // 330 less three steps of 10 is 300. One frame earlier, at 310, the bomb was still listed.
    frames(1);
    EXPECT_FLOAT_EQ(bomb->getPositionY(), 300);
    EXPECT_FALSE(inEnemyBullets(bomb.get()));
    // While bursting it is off the bullet list but still drawn, and it no longer falls.
    EXPECT_TRUE(onScreen(*bomb));
    frames(3);
    EXPECT_FLOAT_EQ(bomb->getPositionY(), 300);
    int taken = framesUntil([&] { return !onScreen(*bomb); });
    EXPECT_GE(taken, 10);
    EXPECT_LE(taken, 13);
}

TEST_F(EnemyKinds, ABomberKilledWithItsBombGoesUpInTheShorterBlast) {
    // Only the height differs: at 1200 this one is above the 900 mark and keeps its bomb, while
    // the other at 850 gives its up in the first frame.
    auto armed = spawn<Enemy3012>(3012, {200, 1200}, 2);
    auto empty = spawn<Enemy3012>(3012, {500, 850}, 2);
    frames(1);
    ASSERT_TRUE(armed->getHasBomb());
    ASSERT_FALSE(empty->getHasBomb());
    armed->beHit(99999, false);
    empty->beHit(99999, false);
    EXPECT_FALSE(armed->isHpBarShown());
    int armedGone = framesUntil([&] { return !onScreen(*armed); });
    // Six pictures at 1/24 s last 15 game frames, with one frame allowed either way. Seven last
    // 17.5, which is why the other bomber must still be visible when this one has gone.
    EXPECT_GE(armedGone, 3 + 14);  // 6 frames
    EXPECT_LE(armedGone, 3 + 16);
    EXPECT_TRUE(onScreen(*empty));  // 7 frames
    framesUntil([&] { return !onScreen(*empty); });
    // Neither death lets a bomb out, not even for the bomber killed right after its flag fell.
    EXPECT_TRUE(enemyBulletsOf(3012).empty());
}

TEST_F(EnemyKinds, TheTimedBombVanishesAtTheSidesAndBottomAndBurstsOnTime) {
    struct Exit {
        eng::Vec2 from, velocity;
    };
    // Each start is 5 px inside an edge and each step is 10 px, so one frame puts the bomb 5 px
    // outside.
    for (const Exit& x : {Exit{{5, 600}, {-10, 0}}, Exit{{715, 600}, {10, 0}}, Exit{{360, 5}, {0, -10}}}) {
        // The event counts add up over a test, so each exit needs a fresh start to be able to
        // expect exactly one.
        posted.clear();
        auto bomb = Enemy3014::create();
        ASSERT_TRUE(bomb);
        bomb->setPosition(x.from);
        layer->addEnemy(bomb);
        // Five seconds are far longer than the single frame run here, so the edge alone can end
        // the bomb.
        bomb->setBoomTime(5.0f);
        bomb->setMoveSpeed(x.velocity);
        frames(1);
        EXPECT_FALSE(inEnemies(bomb.get()));
        EXPECT_FALSE(onScreen(*bomb));
        EXPECT_FALSE(bomb->hasBurst());
        // Leaving the field is announced as well, although nobody shot the bomb down.
        EXPECT_EQ(posted["enemyDie"], 1);
    }

    auto timed = Enemy3014::create();
    timed->setPosition(360, 640);
    layer->addEnemy(timed);
    timed->setBoomTime(0.5f);
    timed->setMoveSpeed({0, 0});
    int taken = framesUntil([&] { return timed->hasBurst(); });
    // Half a second is 30 frames, and one more is allowed for rounding in the countdown.
    EXPECT_GE(taken, 30);
    EXPECT_LE(taken, 31);
    EXPECT_FALSE(inEnemies(timed.get()));
    EXPECT_TRUE(onScreen(*timed));
    framesUntil([&] { return !onScreen(*timed); });
    EXPECT_FALSE(onScreen(*timed));
}

TEST_F(EnemyKinds, TheGunnerComesInFastThenFiresSpinningAimedShots) {
    g_GameInfo.scrollSpeed = 8;
    auto gunner = spawn<Enemy3018>(3018, {360, 1380}, 2);
    frames(1);
    // The entry and the descent both run until y 1100.
    EXPECT_FLOAT_EQ(gunner->getPositionY(), 1380 - 20);
    framesUntil([&] { return !gunner->isEntering(); });
    EXPECT_LE(gunner->getPositionY(), 1100);
    // The gun starts in the frame that ends the entry, so one shot is already out when the loop
    // stops.
    EXPECT_TRUE(gunner->isShooting());
    auto shots = enemyBulletsOf(3018);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0]->getBulletMoveSpeed().length(), 10.0f, 1e-3);
    float r0 = shots[0]->getRotation();
    frames(1);
    // The absolute value leaves the direction of the spin open; only its rate is fixed.
    EXPECT_NEAR(std::fabs(shots[0]->getRotation() - r0), 18.0f, 0.5f);  // 1080 degrees a second
    // Killing it ends its gun.
    gunner->beHit(99999, false);
    EXPECT_FALSE(gunner->isShooting());
}

TEST_F(EnemyKinds, TheStoneWaitsForItsWarningThenFalls) {
    auto stone = spawn<Enemy3019>(3019, {360, 1380}, 4);
    EXPECT_TRUE(stone->getIsWarning());
    // The warning is drawn by a child of the stone itself, found by its tag.
    EXPECT_TRUE(stone->getChildByTag(Enemy3019::kEffectTag));
    framesUntil([&] { return !stone->getIsWarning(); });
    float y = stone->getPositionY();
    EXPECT_FLOAT_EQ(y, 1380);
    frames(1);
    // Once released it falls by its own speed of 4 plus the scroll; a halt stops both, so the
    // height below is the same.
    EXPECT_FLOAT_EQ(stone->getPositionY(), y - 4 - g_GameInfo.scrollSpeed);
    stone->stopMove();
    frames(5);
    EXPECT_FLOAT_EQ(stone->getPositionY(), y - 4 - g_GameInfo.scrollSpeed);

    // Destroyed by the fight layer, it explodes in 6 frames and leaves.
    stone->startMove();
    // The stone is taken off the list before it dies, the order this path expects. The kill is
    // posted at once, and the enemyDie event is checked after it has left the screen.
    layer->removeEnemyFromArr(stone.get());
    stone->enemyDie();
    EXPECT_EQ(posted["killEnemy"], 1);
    framesUntil([&] { return !onScreen(*stone); });
    EXPECT_EQ(posted["enemyDie"], 1);
}

}  // namespace

namespace {

// A group of its own for enemies that a test creates and adds directly, without spawn().
class LaunchedEnemies : public actortest::ActorFightFixture {};

TEST_F(LaunchedEnemies, MissilesAndTimedBombsShotDownDieLikeAnyEnemy) {
    auto missile = Enemy3013::create();
    missile->setPosition(360, 900);
    layer->addEnemy(missile);
    missile->setVelocity({0, -1});
    auto bomb = Enemy3014::create();
    bomb->setPosition(200, 900);
    layer->addEnemy(bomb);
    bomb->setBoomTime(3.0f);
    bomb->setMoveSpeed({0, -1});
    // The two pointers have different types, so both are cast to the common base to fit into one
    // list.
    for (Enemy* e : {static_cast<Enemy*>(missile.get()), static_cast<Enemy*>(bomb.get())}) {
        EXPECT_EQ(e->beHit(99999, true), 0);
        EXPECT_TRUE(e->isEnemyDie());
        EXPECT_FALSE(inEnemies(e));
    }
    EXPECT_EQ(posted["killEnemy"], 2);
    // Both scores must be in the run's total, and nothing else.
    EXPECT_EQ(g_GameInfo.runScore, missile->getScore() + bomb->getScore());
    // Four seconds go past the 3 s countdown, so a bomb that was shot down must not burst
    // afterwards. At 1 px a frame neither could have reached an edge, so it is their deaths that
    // removed them.
    frames(240);
    EXPECT_FALSE(bomb->hasBurst());
    EXPECT_FALSE(onScreen(*missile));
    EXPECT_FALSE(onScreen(*bomb));
}

TEST_F(LaunchedEnemies, AFrozenTimedBombHoldsItsCountdown) {
    auto bomb = Enemy3014::create();
    bomb->setPosition(360, 640);
    layer->addEnemy(bomb);
    bomb->setBoomTime(0.5f);
    bomb->setMoveSpeed({1, 0});
    // Ten of the 30 countdown frames pass here and move the bomb by 10 px, to x 370.
    frames(10);
    bomb->stopMove();
    // Twice the whole countdown, so a bomb that went on counting while frozen would have burst.
    frames(60);
    EXPECT_FALSE(bomb->hasBurst());
    EXPECT_FLOAT_EQ(bomb->getPositionX(), 370);
    bomb->startMove();
    int taken = framesUntil([&] { return bomb->hasBurst(); });
    // The remaining 20 frames, give or take one: the countdown goes on where it stopped and does
    // not start over.
    EXPECT_GE(taken, 19);
    EXPECT_LE(taken, 21);
}

}  // namespace
