/*
 * Puts enemies, blocks, shots and a blade wheel on or near the heroine in a running fight, steps a
 * frame and checks who dies, what is used up and what stays in the layer's lists. The heroine must
 * first have come to rest, since the positions are taken from her or from the place she rises to.
 * Collisions are settled inside the frame step, so objects go in before frames() and the lists are
 * read after it. The layer under test belongs to the fixture, and g_GameInfo.scrollSpeed is set to
 * 0 where a drifting target would spoil the aim.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/PetBoomBullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Turret.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/princess/Princess.h"
#include "support/FightFixture.h"

namespace {

class CollisionTest : public fighttest::FightFixture {
protected:
    // The one script row is due at 600 s, far beyond what these tests run, so the field holds
    // nothing but what a test adds. Her shooting is stopped because her own shots would hurt the
    // enemies and show up in getPrincessBullets().
    FightLayer& field() {
        auto& f = build({"600,0,0,0,0,0,0,0,0,0"});
        f.getPrincess()->stopShoot();
        frames(40);  // she has risen to (360, 200)
        return f;
    }
    // The returned pointer keeps the enemy alive for the test, which can still ask for its state
    // after the layer has dropped it. Tests that measure damage pass a large extraHp so that the
    // enemy outlasts the hits.
    std::shared_ptr<Enemy> enemyAt(eng::Vec2 at, int id = 3001, int extraHp = 0) {
        auto e = EnemyFactory::createEnemy(id);
        e->setPosition(at);
        e->setEnemyAmendHp(extraHp);
        layer->addEnemy(e);
        return e;
    }
};

TEST_F(CollisionTest, TouchingAnEnemyOrABlockWithTheShieldUp) {
    struct Case {
        const char* what;
        bool enemy;        // else an obstacle
        int id;
        bool survives;     // the thing touched is still in its list afterwards
    };
    const Case cases[] = {
        {"plain enemy dies, shield breaks", true, 3001, false},
        {"rolling stone dies only to a shield", true, 3019, false},
        {"block bursts", false, 5001, false},
        {"lightning post stays", false, 5006, true},
    };
    for (const Case& c : cases) {
        // A new fight for each case, so that no shield, grace or leftover object carries over from
        // the one before.
        auto& f = field();
        Princess* p = f.getPrincess();
        p->getShield();
        ASSERT_TRUE(p->hasShield());
        if (c.enemy) {
            enemyAt(p->getPosition(), c.id);
        } else {
            auto o = ObstacleFactory::createObstacle(c.id);
            o->setPosition(p->getPosition());
            f.addObstacle(o);
        }
        frames(1);
        EXPECT_FALSE(p->hasShield()) << c.what;
        EXPECT_FALSE(p->isRoleDie()) << c.what;
        // The case put a single thing on the field, so a list that is not empty means that this
        // thing survived.
        bool still = c.enemy ? !f.getEnemies().empty() : !f.getObstacles().empty();
        EXPECT_EQ(still, c.survives) << c.what;
        // What stays (the post) buys 3 s of grace, as a boss contact does:
        // the next frames' touches do not kill her.
        EXPECT_EQ(p->isGod(), c.survives) << c.what;
        frames(3);
        EXPECT_FALSE(p->isRoleDie()) << c.what;
        // Takes the finished fight out of the scene before the next case builds its own.
        layer->removeFromParent();
    }
}

TEST_F(CollisionTest, HerHitBoxIs100PixelsSquareAnd200WithTheRocket) {
    // A point-sized enemy shot just inside or just outside each side of her box.
    struct Case {
        bool rocket;
        eng::Vec2 offset;
        bool hits;
    };
    std::vector<Case> cases;
    for (bool rocket : {false, true}) {
        // The rocket doubles the half side from 50 to 100. With four sides and a point on either
        // side of the edge, that makes 16 cases.
        const float half = rocket ? 100.0f : 50.0f;
        for (eng::Vec2 side : {eng::Vec2{1, 0}, eng::Vec2{-1, 0}, eng::Vec2{0, 1}, eng::Vec2{0, -1}}) {
            // One pixel in must hit and one pixel out must miss, for example 49 and 51 without the
            // rocket. The edge itself is left untested.
            cases.push_back({rocket, side * (half - 1.0f), true});
            cases.push_back({rocket, side * (half + 1.0f), false});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.rocket ? "rocket " : "") << c.offset.x << "," << c.offset.y);
        // On the first pass no fight has been built yet, so there is no layer to remove.
        if (layer) layer->removeFromParent();
        auto& f = field();
        Princess* p = f.getPrincess();
        if (c.rocket) p->getRocket(60.0f);
        auto shot = Bullet::create(3000, 0);
        // With no width, the shot's position alone decides the hit; a wider shot would reach her
        // from beyond the offsets above.
        ASSERT_EQ(shot->getBulletRect().size.width, 0.0f);
        shot->setPosition(p->getPosition() + c.offset);
        f.addEnemyBullet(shot);
        frames(1);
        EXPECT_EQ(f.getEnemyBullets().empty(), c.hits) << "the shot is taken by her box";
        // With the rocket the shot is still used up, but it does not kill her.
        EXPECT_EQ(f.getRoleIsDie(), c.hits && !c.rocket);

        // The oriented box the beams and blades test is the same square.
        const eng::Rect box = p->getRoleRect();
        const auto& corners = p->getRoleObbData();
        // Corners 0 and 2 lie on a diagonal, so matching them to the rectangle's origin and far
        // corner fixes both position and size.
        EXPECT_EQ(corners[0], box.origin);
        EXPECT_EQ(corners[2], (eng::Vec2{box.origin.x + box.size.width, box.origin.y + box.size.height}));
    }
}

TEST_F(CollisionTest, WithoutProtectionARollingStoneKillsHerAndLives) {
    watch(ev::kRoleDie);
    auto& f = field();
    auto stone = enemyAt(f.getPrincessPos(), 3019);
    frames(1);
    EXPECT_TRUE(f.getRoleIsDie());
    // One fatal touch must announce her death exactly once.
    EXPECT_EQ(posted["roleDie"], 1);
    EXPECT_FALSE(stone->isEnemyDie());
}

TEST_F(CollisionTest, TheMagicShieldHurtsEnemiesAroundHerEveryFrame) {
    auto& f = field();
    Princess* p = f.getPrincess();
    p->getMagicShield(5.0f);
    // The extra health keeps the enemy alive through ten frames of damage; if it died early, the
    // loss could not be counted.
    auto e = enemyAt(p->getPosition() + eng::Vec2{120, 0}, 3001, 100000);
    const int before = e->getHp();
    frames(10);
    EXPECT_FALSE(f.getRoleIsDie());
    // Ten frames make ten hits of her attack: with an attack of 20 the loss would be 200.
    EXPECT_EQ(before - e->getHp(), 10 * p->getRoleAttack());
}

TEST_F(CollisionTest, ShotsHitTheLastEnemyAndPetBombsOnlyBurst) {
    auto& f = field();
    auto e = enemyAt({360, 800}, 3001, 100000);
    // Read after the extra health is in place; both losses below are measured from this one value.
    const int before = e->getHp();

    auto shot = Bullet::create(1001, 1);
    shot->setBulletAttack(7);
    shot->setPosition({360, 800});
    f.addPrincessBullet(shot);
    frames(1);
    EXPECT_EQ(before - e->getHp(), 7);
    EXPECT_TRUE(f.getPrincessBullets().empty());

    auto bomb = PetBoomBullet::create();
    bomb->setBoomBulletAttack(11);
    bomb->setBulletAttack(1000);  // never dealt directly
    bomb->setPosition({360, 800});
    f.addPrincessBullet(bomb);
    frames(1);
    // The loss so far is 18: 7 from the shot and 11 from the burst. Had the bomb's own attack
    // counted as well, it would be 1018.
    EXPECT_EQ(before - e->getHp(), 7 + 11);
    EXPECT_TRUE(f.getPrincessBullets().empty());
}

TEST_F(CollisionTest, AShotPassesAnEnemyKilledEarlierInTheSameFrame) {
    auto& f = field();
    g_GameInfo.scrollSpeed = 0;
    // Adds the shots in call order, which the test relies on, and returns the pointer so that a
    // survivor can be recognised by identity.
    auto shotAt = [&](eng::Vec2 at) {
        auto shot = Bullet::create(1001, 1);
        shot->setBulletAttack(99999);
        shot->setPosition(at);
        f.addPrincessBullet(shot);
        return shot;
    };
    // Two shots on one enemy: the later one in the list kills it, the
    // earlier flies on.
    auto e = enemyAt({360, 800});
    // Added first and so reached second: by then the other shot has killed the enemy and this one
    // finds nothing to hit.
    auto spared = shotAt({360, 820});
    shotAt({360, 820});
    frames(1);
    EXPECT_TRUE(e->isEnemyDie());
    ASSERT_EQ(f.getPrincessBullets().size(), 1u);
    EXPECT_EQ(f.getPrincessBullets()[0], spared);

    // A bomb's burst downs a neighbour that a shot further down the list
    // was about to hit: that shot flies on too (well left of the first).
    auto left = enemyAt({100, 1000});
    auto right = enemyAt({180, 1000});
    // It lies over the right-hand enemy and is added before the bomb, so the bomb is settled first
    // and its burst takes the target away.
    auto passes = shotAt({200, 1020});
    auto bomb = PetBoomBullet::create();
    bomb->setBoomBulletAttack(99999);
    bomb->setPosition({100, 1000});
    f.addPrincessBullet(bomb);
    frames(1);
    EXPECT_TRUE(left->isEnemyDie());
    EXPECT_TRUE(right->isEnemyDie());
    const auto& flying = f.getPrincessBullets();
    // The two still flying are the shot spared in the first half and this one; the bomb is used
    // up.
    EXPECT_EQ(flying.size(), 2u);
    EXPECT_NE(std::find(flying.begin(), flying.end(), passes), flying.end());
}

TEST_F(CollisionTest, ShotsBurstOnBlocksWhichTakeNoDamage) {
    auto& f = field();
    auto o = ObstacleFactory::createObstacle(5001);
    o->setPosition({360, 800});
    f.addObstacle(o);
    g_GameInfo.scrollSpeed = 0;
    auto shot = Bullet::create(1001, 1);
    shot->setPosition({360, 800});
    f.addPrincessBullet(shot);
    frames(1);
    EXPECT_TRUE(f.getPrincessBullets().empty());
    // A shot leaves the block standing, while a touch with the shield up bursts the same kind of
    // block.
    EXPECT_EQ(f.getObstacles().size(), 1u);
}

}  // namespace

namespace {

class TurretTest : public fighttest::FightFixture {};

TEST_F(TurretTest, ItAimsAtTheHeroineAndFiresAtTwiceTheScroll) {
    // The third slot lies at x 360, the heroine's own column, so the turret comes in straight
    // above her.
    auto& f = build({"0,0,0,5007,0,0,0,0,0,0"});
    f.getPrincess()->stopShoot();
    f.getPrincess()->getGodItem();
    frames(1);
    ASSERT_EQ(f.getObstacles().size(), 1u);
    // The list holds plain obstacles, so the cast also checks that 5007 was built as a turret.
    auto* turret = dynamic_cast<Turret*>(f.getObstacles()[0].get());
    ASSERT_NE(turret, nullptr);
    frames(1);
    // Straight above her: the barrel points down.
    EXPECT_NEAR(turret->getBarrelRotation(), 0.0f, 1.0f);
    // Slowly down into view; its shots follow the scroll (2 x 4 px a frame).
    g_GameInfo.scrollSpeed = 4.0f;
    // At 4 px a frame the scroll covers 720 px in these 180 frames.
    frames(60 * 3);
    ASSERT_FALSE(f.getEnemyBullets().empty());
    Bullet* shot = f.getEnemyBullets()[0].get();
    EXPECT_EQ(shot->getBulletId(), 5007);
    EXPECT_NEAR(shot->getBulletMoveSpeed().y, -8.0f, 1.01f);
}

}  // namespace

namespace {

class WinnowerTest : public fighttest::FightFixture {};

TEST_F(WinnowerTest, BladesCostTheShieldAndBreakOnIt) {
    auto& f = build({"0,0,5102,0,0,0,0,90,0,0", "0,5199,0,0,0,0,0,0,0,0"});
    f.getPrincess()->stopShoot();
    // Due rows come out one per frame, so two rows need two frames.
    frames(2);
    ASSERT_EQ(f.getWinnowers().size(), 1u);  // 5199 has no blades to build
    // A plain pointer into the layer's list: it must not be used once the wheel has broken and
    // left that list.
    Winnower* w = f.getWinnowers()[0].get();
    // The script names the wheel in the second slot, whose column is x 220, yet it is set at the
    // middle of the field.
    EXPECT_FLOAT_EQ(w->getPositionX(), 360.0f);
    ASSERT_EQ(w->getWinnowerData().size(), 3u);

    f.getPrincess()->getShield();
    // The wheel is moved onto her only after the shield is up, or its blades would meet her
    // unprotected.
    w->setPosition(f.getPrincessPos());
    frames(1);
    EXPECT_FALSE(f.getPrincess()->hasShield());
    EXPECT_FALSE(f.getRoleIsDie());
    EXPECT_TRUE(f.getWinnowers().empty());
}

}  // namespace
