// Bullets flying on a headless field: bounds, curving, bursts, halts and
// the special kinds' own flights.

#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/bullet/GhostBullet.h"
#include "game/actors/bullet/LightBullet.h"
#include "game/actors/bullet/PetBoomBullet.h"
#include "game/actors/bullet/PoisonBullet.h"
#include "game/actors/bullet/TraceBullet.h"
#include "game/actors/bullet/WindBullet.h"
#include "game/core/GameEvents.h"
#include "support/ActorFightFixture.h"

namespace {

using actortest::ActorFightFixture;

class BulletFlight : public ActorFightFixture {
protected:
    // Kinds below 3000 join the heroine's list, the rest the enemies'. The returned pointer keeps
    // the bullet alive after the layer drops it, so a test can still read its position.
    std::shared_ptr<Bullet> shot(int kind, int level, eng::Vec2 at) {
        auto b = Bullet::create(kind, level);
        b->setPosition(at);
        if (kind < 3000) {
            layer->addPrincessBullet(b);
        } else {
            layer->addEnemyBullet(b);
        }
        return b;
    }
};

// One start point and the velocity in pixels per frame; leaves tells whether a single frame takes
// the shot out.
struct EdgeCase {
    eng::Vec2 from, velocity;
    bool leaves;
};

TEST_F(BulletFlight, StraightShotsLeaveAtTheEdgesOfTheScreen) {
    // Each pair differs by one pixel at the start. From x 730 a step of 10 reaches 740 and is out,
    // while from 729 it reaches 739 and stays.
    const EdgeCase cases[] = {
        {{730, 600}, {10, 0}, true},    {{729, 600}, {10, 0}, false},
        {{360, 1270}, {0, 10}, true},   {{360, 1269}, {0, 10}, false},
        {{-10, 600}, {-10, 0}, true},   {{-9, 600}, {-10, 0}, false},
        {{360, -10}, {0, -10}, true},   {{360, -9}, {0, -10}, false},
    };
    for (const auto& c : cases) {
        // One kind from each side of 3000, so both lists are held to the same edges.
        for (int kind : {1001, 3004}) {
            auto b = shot(kind, 1, c.from);
            b->setBulletMoveSpeed(c.velocity);
            frames(1);
            bool listed = kind < 3000 ? inPrincessBullets(b.get()) : inEnemyBullets(b.get());
            EXPECT_EQ(!listed, c.leaves) << kind << " from " << c.from.x << "," << c.from.y;
            EXPECT_EQ(!onScreen(*b), c.leaves) << kind;
            // A survivor would otherwise fly on through the following cases.
            if (listed) layer->removeBullet(b.get());
        }
    }
}

TEST_F(BulletFlight, ABulletWithoutVelocityStaysPut) {
    auto b = shot(3000, 0, {360, 640});
    frames(5);
    EXPECT_EQ(b->getPosition(), eng::Vec2(360, 640));
    EXPECT_EQ(b->getBulletSize(), eng::Size());
}

TEST_F(BulletFlight, ACurvingBulletIsBoundOnlyByTheTallField) {
    // Rotated half a turn its nose points up: 10 px a frame past the top.
    auto ghost = GhostBullet::create();
    // This start is already above 1280, where a straight shot is removed, so staying listed shows
    // that the curving limit applies. Eight frames reach 1780, still inside, and the ninth reaches
    // 1790.
    ghost->setPosition(360, 1700);
    ghost->setRotation(180);
    layer->addEnemyBullet(ghost);
    // A step of zero still selects the curving flight; it only keeps the heading constant.
    ghost->setBulletCurveStep(0.0f);
    frames(8);
    EXPECT_NEAR(ghost->getPositionY(), 1780, 1e-2);
    EXPECT_TRUE(inEnemyBullets(ghost.get()));
    frames(1);
    EXPECT_FALSE(inEnemyBullets(ghost.get()));
    EXPECT_FALSE(onScreen(*ghost));
}

TEST_F(BulletFlight, ACurvingBulletTurnsEveryFrameAndAddsItsVelocity) {
    auto b = shot(3011, 0, {360, 900});
    b->setBulletCurveStep(0.05f);
    frames(20);
    // Heading -90 degrees turned by 20 x 0.05 rad.
    float heading = eng::degToRad(-90.0f - b->getRotation());
    // The remainder drops whole turns, so two headings that differ by 360 degrees count as equal.
    // Twenty steps add 1 rad to the starting -pi/2.
    EXPECT_NEAR(std::remainder(heading - (-eng::kPi / 2 + 1.0f), 2 * eng::kPi), 0, 1e-3);
    eng::Vec2 before = b->getPosition();
    b->setBulletMoveSpeed({5, 0});
    frames(1);
    eng::Vec2 moved = b->getPosition() - before;
    // Taking the set velocity away from the distance moved must leave just the 10 px step along
    // the nose, whatever its direction is by now.
    EXPECT_NEAR((moved - eng::Vec2{5, 0}).length(), 10.0f, 1e-3);
}

TEST_F(BulletFlight, AimedShotsFlyAtTheirTarget) {
    auto b = shot(3011, 0, {100, 500});
    // The target is 100 px right and 100 px down, so a speed of 10 times the root of 2 gives (10,
    // -10) a frame and arrives after exactly ten frames.
    b->preciseShoot({200, 400}, 10 * std::sqrt(2.0f));
    EXPECT_NEAR(b->getRotation(), -45, 1e-3);
    frames(10);
    EXPECT_NEAR(b->getPositionX(), 200, 1e-2);
    EXPECT_NEAR(b->getPositionY(), 400, 1e-2);
}

TEST_F(BulletFlight, BurstsRemoveTheBulletAtOnceOrAfterTheirFrames) {
    auto plain = shot(3004, 0, {360, 640});
    plain->setBulletMoveSpeed({0, -5});
    // The bullet is taken off the hit list first and stays in the scene; the burst then removes it
    // from there. With no burst frames set, that happens within the call.
    layer->removeBulletFromArr(plain.get());
    plain->playBoomEffect();
    EXPECT_FALSE(onScreen(*plain));

    auto heroine = shot(1002, 2, {360, 640});
    heroine->setBoomNum(5);
    heroine->setBulletMoveSpeed({0, 15});
    layer->removeBulletFromArr(heroine.get());
    heroine->playBoomEffect();
    frames(3);
    EXPECT_TRUE(onScreen(*heroine));
    EXPECT_FLOAT_EQ(heroine->getPositionY(), 640);  // the burst stops its flight
    // The three frames already run are added back. Five pictures at 1/24 s last 0.208 s, which is
    // 12.5 frames at 60 a second, hence the range of 12 to 14.
    int taken = 3 + framesUntil([&] { return !onScreen(*heroine); });
    EXPECT_GE(taken, 12);  // 5 frames at 1/24 s
    EXPECT_LE(taken, 14);
}

TEST_F(BulletFlight, HaltedOpponentShotsStopFlyingButKeepCurving) {
    auto straight = shot(3004, 0, {200, 800});
    straight->setBulletMoveSpeed({0, -5});
    auto curving = shot(3011, 0, {500, 800});
    curving->setBulletCurveStep(0.0f);
    auto idle = shot(3000, 0, {360, 1500});  // never flown: a restart must not move it
    for (auto* b : {straight.get(), curving.get(), idle.get()}) b->stopMove();
    frames(5);
    EXPECT_FLOAT_EQ(straight->getPositionY(), 800);
    // Five frames of 10 px bring it from 800 to 750, although it was halted like the others.
    EXPECT_NEAR(curving->getPositionY(), 750, 1e-3);
    for (auto* b : {straight.get(), curving.get(), idle.get()}) b->startMove();
    frames(1);
    // The old velocity of -5 is taken up again without being set a second time.
    EXPECT_FLOAT_EQ(straight->getPositionY(), 795);
    // At y 1500 it is beyond the straight limit, so a single flight step would have taken it off
    // the list.
    EXPECT_TRUE(inEnemyBullets(idle.get()));
}

TEST_F(BulletFlight, APetBombBurstsByItselfAt800) {
    auto bomb = PetBoomBullet::create();
    bomb->setPosition(360, 770);
    bomb->setBoomBulletAttack(40);
    layer->addPrincessBullet(bomb);
    bomb->setMoveSpeed({0, 10});
    // The blast area is 200 px square and centred on the bomb, so it begins 100 px left of and
    // below (360, 770).
    EXPECT_EQ(bomb->getBoomBulletAttackRect(), eng::Rect(260, 670, 200, 200));
    frames(2);
    EXPECT_TRUE(inPrincessBullets(bomb.get()));
    // The third step of 10 px reaches 800. The bomb then leaves the hit list but stays on screen
    // for its burst.
    frames(1);
    EXPECT_FALSE(inPrincessBullets(bomb.get()));
    EXPECT_TRUE(onScreen(*bomb));
    frames(2);
    // Had it kept its speed during the burst it would be at 820 by now.
    EXPECT_FLOAT_EQ(bomb->getPositionY(), 800);
    framesUntil([&] { return !onScreen(*bomb); });
    EXPECT_FALSE(onScreen(*bomb));

    // A step to x 725 is past the 720 px field, and this bomb goes in the same frame with no burst
    // left on screen.
    auto wide = PetBoomBullet::create();
    wide->setPosition(715, 400);
    layer->addPrincessBullet(wide);
    wide->setMoveSpeed({10, 10});
    frames(1);
    EXPECT_FALSE(onScreen(*wide));
}

TEST_F(BulletFlight, TheHomingMissileTurnsTowardsItsEnemyAndLetsGoWhenItLeaves) {
    auto enemy = spawn(3001, {600, 1000});
    enemy->stopMove();
    auto missile = TraceBullet::create();
    missile->setPosition(360, 300);
    layer->addPrincessBullet(missile);
    EXPECT_EQ(missile->getBulletSize(), eng::Size(50, 50));
    missile->setTarget(enemy.get());
    // The link is set on both ends: the missile steers by its target, and the enemy reports
    // through isHasBullet() that a missile is on its way.
    enemy->setTraceBullet(missile.get());
    EXPECT_TRUE(enemy->isHasBullet());
    missile->startTrace();
    frames(1);
    // The missile starts heading straight up, pi/2. The enemy lies 240 px right and 700 px up, a
    // bearing of about 1.24 rad, which is more than one step of 0.05 away, so the first frame
    // turns by a full step.
    EXPECT_NEAR(missile->getHeading(), eng::kPi / 2 - 0.05f, 1e-5);
    EXPECT_NEAR(missile->getRotation(), 90 - eng::radToDeg(missile->getHeading()), 1e-3);

    // Straight at a target within its turn, it does not turn.
    auto ahead = spawn(3001, {100, 1000});
    ahead->stopMove();
    auto straight = TraceBullet::create();
    straight->setPosition(100, 300);
    layer->addPrincessBullet(straight);
    straight->setTarget(ahead.get());
    ahead->setTraceBullet(straight.get());
    straight->startTrace();
    frames(3);
    EXPECT_FLOAT_EQ(straight->getHeading(), eng::kPi / 2);
    // Three frames at 10 px each, all of them upwards.
    EXPECT_NEAR(straight->getPositionY(), 330, 1e-3);

    // Its enemy dead, it flies on straight; leaving, it lets go of it.
    enemy->beHit(99999, false);
    EXPECT_FALSE(missile->getTarget());
    // Taken after the kill, so that any later turn towards the dead enemy would show.
    float heading = missile->getHeading();
    frames(2);
    EXPECT_FLOAT_EQ(missile->getHeading(), heading);
    framesUntil([&] { return !onScreen(*straight); }, 200);
    EXPECT_FALSE(ahead->isHasBullet());
}

TEST_F(BulletFlight, BossShotsFlyStraightAndLeaveAtTheSidesAndBottom) {
    auto poison = PoisonBullet::create();
    EXPECT_EQ(poison->getBulletId(), 4005);
    EXPECT_EQ(poison->getBulletSize(), eng::Size(100, 100));
    poison->setPosition(360, 1400);  // above the top is fine for boss shots
    layer->addEnemyBullet(poison);
    poison->setMoveSpeed({0, -10});
    frames(1);
    EXPECT_TRUE(inEnemyBullets(poison.get()));
    // From 1390 at 10 px a frame it needs about 140 frames to pass the bottom, well within 200.
    framesUntil([&] { return !inEnemyBullets(poison.get()); }, 200);
    EXPECT_LT(poison->getPositionY(), 0);
}

TEST_F(BulletFlight, TheWindSweepsThenLeaves) {
    auto wind = WindBullet::create();
    wind->setPosition(360, 1100);
    layer->addEnemyBullet(wind);
    wind->setWindBulletRotate(-90);
    wind->setTurnTimes(2, 0.1f);
    // Using up the turns must not end the bullet: it is still listed at that point and goes only
    // once it has flown out.
    framesUntil([&] { return wind->getTurnsLeft() == 0; }, 200);
    EXPECT_TRUE(inEnemyBullets(wind.get()));
    framesUntil([&] { return !inEnemyBullets(wind.get()); }, 600);
    EXPECT_FALSE(onScreen(*wind));
}

TEST_F(BulletFlight, TheLightningBeamFollowsUntilItsEnemyDiesAndEndsOnTime) {
    auto pet = eng::Node::create();
    pet->setPosition(100, 100);
    layer->addChild(pet);
    auto enemy = spawn(3001, {100, 310});
    enemy->stopMove();
    auto beam = LightBullet::create();
    layer->addChild(beam, 7000);
    beam->setEnemyTarget(pet.get(), enemy.get());
    frames(1);
    EXPECT_EQ(beam->getPosition(), eng::Vec2(100, 100));
    EXPECT_NEAR(beam->getRotation(), 0, 1e-3);
    // The beam grows with the distance at 105 px per unit of scale: 210 px give 2, and the 105 px
    // after the pet moves give 1.
    EXPECT_NEAR(beam->getScaleY(), 2.0f, 1e-3);
    pet->setPosition(205, 310);
    frames(1);
    EXPECT_NEAR(beam->getRotation(), -90, 1e-3);  // pointing left
    EXPECT_NEAR(beam->getScaleY(), 1.0f, 1e-3);

    // Another enemy leaving changes nothing; its own enemy's end freezes it.
    auto other = spawn(3002, {600, 600});
    eng::NotificationCenter::getInstance().post(ev::kEnemyDie, eng::Payload(other->ptr()));
    EXPECT_TRUE(beam->isFollowing());
    // The enemy is still alive on the layer, so only the posted event can end the following here.
    eng::NotificationCenter::getInstance().post(ev::kEnemyDie, eng::Payload(enemy->ptr()));
    EXPECT_FALSE(beam->isFollowing());
    pet->setPosition(300, 300);
    frames(1);
    // The pet has moved on to (300, 300), but the beam keeps the last place it took while
    // following.
    EXPECT_EQ(beam->getPosition(), eng::Vec2(205, 310));
    // Its animation lasts 9 frames at 1/24 s, 0.375 s.
    int taken = 3 + framesUntil([&] { return !onScreen(*beam); });
    // 0.375 s are 22.5 frames at 60 a second, and the three frames run above are part of them.
    EXPECT_GE(taken, 22);
    EXPECT_LE(taken, 24);
}

}  // namespace
