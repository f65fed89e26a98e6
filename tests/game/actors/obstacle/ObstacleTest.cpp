// Obstacles as the field carries them: block boxes, where each kind leaves,
// the lightning barrier between two posts and its cycle, the turret's shot
// at the rocket's scroll, and the blades' rotated boxes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/NotificationCenter.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/ObstacleLighting.h"
#include "game/actors/obstacle/Turret.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "support/FightFixture.h"
#include "support/LogCapture.h"

namespace {

// Adds helpers to the shared fight fixture. field() must run first, because block() adds its
// obstacle to the layer that build() sets up. block() hands back a shared pointer, so a test can
// still question an obstacle after the layer has dropped it.
class ObstacleTest : public fighttest::FightFixture {
protected:
    // A quiet field: the heroine neither shoots nor is in the way.
    FightLayer& field(bool running = false) {
        auto& f = build({"600,0,0,0,0,0,0,0,0,0"}, {}, running);
        f.getPrincess()->stopShoot();
        return f;
    }
    std::shared_ptr<Obstacle> block(int id, eng::Vec2 at) {
        auto o = ObstacleFactory::createObstacle(id);
        o->setPosition(at);
        layer->addObstacle(o);
        return o;
    }
    // The distance is the root of the difference's dot product with itself, so it holds for sides
    // at a slant.
    static float length(eng::Vec2 a, eng::Vec2 b) {
        eng::Vec2 d = b - a;
        return std::sqrt(d.dot(d));
    }
};

TEST_F(ObstacleTest, BlockBoxesByKind) {
    field();
    struct Case {
        int id;
        float w, h, bottomBelowCentre;
    };
    // The last number is how far the box reaches below the centre, which is not half the height
    // for each kind. Kind 5002 is 70 high and reaches 40 down, so only 30 lies above its centre.
    const Case cases[] = {{5001, 90, 80, 40}, {5002, 90, 70, 40}, {5003, 90, 70, 35}, {5004, 90, 90, 45},
                          {5005, 90, 90, 45}, {5006, 90, 90, 45}, {5007, 90, 90, 45}};
    for (const Case& c : cases) {
        // With the centre at (200, 500), kind 5002 gives a left edge at 155 and a bottom edge at
        // 460.
        auto o = block(c.id, {200, 500});
        const eng::Rect r = o->getObstacleRect();
        EXPECT_FLOAT_EQ(r.size.width, c.w) << c.id;
        EXPECT_FLOAT_EQ(r.size.height, c.h) << c.id;
        EXPECT_FLOAT_EQ(r.getMinX(), 200 - c.w / 2) << c.id;
        EXPECT_FLOAT_EQ(r.getMinY(), 500 - c.bottomBelowCentre) << c.id;
    }
    // The ids stop at 5007. The factory answers the next one with null, so callers have to check
    // its result.
    EXPECT_EQ(ObstacleFactory::createObstacle(5008), nullptr);
}

TEST_F(ObstacleTest, EachKindLeavesAtItsOwnHeight) {
    auto& f = field();
    // With no scroll the frame below moves nothing down, so the heights given here are the ones
    // tested against each limit.
    g_GameInfo.scrollSpeed = 0;
    // Each pair sits one unit apart around its limit: blocks leave at -50, barriers at -30 and
    // blades at -100. The limit itself already counts as gone.
    auto stays = block(5001, {200, -49});
    auto goes = block(5001, {300, -50});
    auto barrierStays = ObstacleLighting::create(100);
    barrierStays->setPosition({200, -29});
    f.addEnemyBullet(barrierStays);
    auto barrierGoes = ObstacleLighting::create(100);
    barrierGoes->setPosition({200, -30});
    f.addEnemyBullet(barrierGoes);
    auto bladeStays = Winnower::create(5101);
    bladeStays->setPosition({360, -99});
    f.addWinnower(bladeStays);
    auto bladeGoes = Winnower::create(5101);
    bladeGoes->setPosition({360, -100});
    f.addWinnower(bladeGoes);
    frames(1);
    // The size is asserted before element 0 is read, so an empty list ends the test instead of
    // being indexed.
    ASSERT_EQ(f.getObstacles().size(), 1u);
    EXPECT_EQ(f.getObstacles()[0], stays);
    ASSERT_EQ(f.getEnemyBullets().size(), 1u);
    EXPECT_EQ(f.getEnemyBullets()[0].get(), barrierStays.get());
    ASSERT_EQ(f.getWinnowers().size(), 1u);
    EXPECT_EQ(f.getWinnowers()[0], bladeStays);
    // The local pointers keep the removed actors alive. A null parent shows that they left the
    // scene as well as the layer's list.
    EXPECT_EQ(goes->getParent(), nullptr);
    EXPECT_EQ(bladeGoes->getParent(), nullptr);
}

TEST_F(ObstacleTest, PostsAt100And500HoldABarrierThatIsLitHalfASecondInTwo) {
    watch(ev::kRoleDie);
    auto& f = field(/*running=*/true);
    frames(40);  // she has risen to (360, 200)
    g_GameInfo.scrollSpeed = 0;
    // She is moved well above the barrier at y 200, so that timing its cycle does not end in her
    // death.
    f.getPrincess()->setPosition({360, 600});
    auto post = block(5006, {100, 140});
    block(5006, {500, 140});
    // The call goes to the left post and names the x of the right one. The barrier then spans 500
    // - 100 = 400, is centred at x 300 and hangs 60 above the posts' y of 140.
    post->setLighting(500, 2, 1.5f);
    ASSERT_EQ(f.getEnemyBullets().size(), 1u);
    // The layer lists the barrier among the enemy bullets, so a cast is needed to reach what only
    // a barrier has.
    auto* barrier = dynamic_cast<ObstacleLighting*>(f.getEnemyBullets()[0].get());
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->getBulletId(), 5006);
    EXPECT_FLOAT_EQ(barrier->getPositionX(), 300.0f);
    EXPECT_FLOAT_EQ(barrier->getPositionY(), 200.0f);
    EXPECT_FLOAT_EQ(barrier->getBulletRect().size.width, 400.0f);
    EXPECT_FLOAT_EQ(barrier->getLightScaleX(), 400.0f / 650.0f);

    // Two 0.25 s flickers lit, 1.5 s dark, and again.
    std::vector<int> runs;
    bool lit = barrier->getAttackEnable();
    EXPECT_TRUE(lit);
    int run = 0;
    // 240 frames are 4 s at 60 frames a second, enough for the three full runs checked below (30 +
    // 90 + 30 = 150). A run still going at the end is not recorded.
    for (int i = 0; i < 240; ++i) {
        frames(1);
        if (barrier->getAttackEnable() == lit) {
            ++run;
            continue;
        }
        // run counts the frames that kept the state, and the frame that changed it adds one. With
        // 29 unchanged frames and then a change, 30 is stored.
        runs.push_back(run + 1);
        lit = !lit;
        run = 0;
    }
    ASSERT_GE(runs.size(), 3u);
    EXPECT_NEAR(runs[0], 30, 1);
    EXPECT_NEAR(runs[1], 90, 1);
    EXPECT_NEAR(runs[2], 30, 1);

    // Dark, it lets her through; lit, it hurts.
    while (barrier->getAttackEnable()) frames(1);
    // She is put at the barrier's centre just as it goes dark. The 30 frames that follow are a
    // third of the 90 dark ones, so she must still be alive after them.
    f.getPrincess()->setPosition({300, 200});
    frames(30);
    EXPECT_FALSE(f.getRoleIsDie());
    // About 60 dark frames remain. The limit of 120 ends the loop even if the barrier never
    // strikes her.
    int waited = 0;
    while (!f.getRoleIsDie() && waited < 120) {
        frames(1);
        ++waited;
    }
    EXPECT_TRUE(f.getRoleIsDie());
    // The death event is posted once, even though she stands in the barrier when it lights.
    EXPECT_EQ(posted["roleDie"], 1);
}

TEST_F(ObstacleTest, ATurretIsBuiltFromItsBaseAndBarrelOnly) {
    field();
    // The capture starts after the field is built and before the turret is, so it covers the
    // turret's creation.
    testsupport::LogCapture log;
    auto turret = ObstacleFactory::createObstacle(5007);
    ASSERT_NE(turret, nullptr);
    // There is no one-piece turret picture; asking for one only logs a miss.
    EXPECT_FALSE(log.contains("obstacle/obstacle_5007.png")) << log.all();
    EXPECT_FLOAT_EQ(turret->getScale(), 1.0f);
}

TEST_F(ObstacleTest, ATurretShotStraightDownFliesAtTwiceTheRocketsScroll) {
    auto& f = field();
    f.getPrincess()->setPosition({360, 200});
    // The factory returns the base type, and the barrel's angle and shootBullet() are reached
    // through Turret here.
    auto turret = std::dynamic_pointer_cast<Turret>(ObstacleFactory::createObstacle(5007));
    ASSERT_NE(turret, nullptr);
    // Turret and heroine share x 360, so the barrel points straight down, which is rotation 0.
    turret->setPosition({360, 900});
    f.addObstacle(turret);
    turret->setRole(std::static_pointer_cast<Princess>(f.getPrincess()->ptr()));
    g_GameInfo.scrollSpeed = 12.0f;
    // This frame lets the turret aim. It also scrolls it by 12, from y 900 to 888, which the
    // muzzle check below allows for.
    frames(1);
    EXPECT_NEAR(turret->getBarrelRotation(), 0.0f, 1e-3f);
    // Drops anything fired during that frame, so the single bullet counted next is the one shot by
    // hand.
    f.removeAllEnemyBullet();
    turret->shootBullet(0);
    ASSERT_EQ(f.getEnemyBullets().size(), 1u);
    Bullet* shot = f.getEnemyBullets()[0].get();
    EXPECT_EQ(shot->getBulletId(), 5007);
    EXPECT_FLOAT_EQ(shot->getBulletMoveSpeed().x, 0.0f);
    // Twice the scroll of 12, negative because the shot flies down.
    EXPECT_FLOAT_EQ(shot->getBulletMoveSpeed().y, -24.0f);
    EXPECT_NEAR(shot->getPositionX(), 360.0f, 1e-3f);
    EXPECT_NEAR(shot->getPositionY(), 888.0f - 50.0f, 1e-3f);  // the muzzle, after one frame of scroll
}

TEST_F(ObstacleTest, BladeBoxesKeepTheirSizeAsTheyTurn) {
    auto& f = field();
    g_GameInfo.scrollSpeed = 0;
    struct Case {
        int id;
        float width;
    };
    for (const Case c : {Case{5101, 62}, Case{5102, 68}}) {
        auto w = Winnower::create(c.id);
        ASSERT_NE(w, nullptr);
        w->setPosition({360, 640});
        f.addWinnower(w);
        w->setRotateSpeed(90);
        frames(20);
        // The boxes are read after 20 frames with a turning speed set, so their sides need not lie
        // along x and y and are measured from corner to corner.
        const auto boxes = w->getWinnowerData();
        ASSERT_EQ(boxes.size(), 3u) << c.id;
        // The corners run round the box: 0-1 and 2-3 are the short sides, 1-2 is a long one. Only
        // the short side differs between the two kinds.
        for (const auto& box : boxes) {
            EXPECT_NEAR(length(box[0], box[1]), c.width, 0.05f) << c.id;
            EXPECT_NEAR(length(box[1], box[2]), 377.0f, 0.05f) << c.id;
            EXPECT_NEAR(length(box[2], box[3]), c.width, 0.05f) << c.id;
        }
        // The blade is taken out so that the next kind starts without it.
        f.removeWinnower(w.get());
    }
}

TEST_F(ObstacleTest, AHaltedFieldHoldsBlocksTurretsAndBladesTillItResumes) {
    auto& f = field(/*running=*/true);
    frames(40);
    f.getPrincess()->getGodItem();
    g_GameInfo.scrollSpeed = 2.0f;
    auto plain = block(5001, {100, 900});
    auto turret = block(5007, {600, 900});
    turret->setRole(std::static_pointer_cast<Princess>(f.getPrincess()->ptr()));
    auto blade = Winnower::create(5101);
    blade->setPosition({360, 900});
    blade->setRotateSpeed(90);
    f.addWinnower(blade);
    frames(1);

    eng::NotificationCenter::getInstance().post(ev::kGuideStop);
    // Shots fired before the halt are cleared, otherwise the emptiness check below would count
    // them.
    f.removeAllEnemyBullet();
    // The values are taken after the halt is posted and are compared again after 300 frames, 5 s,
    // in which nothing may move or turn.
    const float blockY = plain->getPositionY(), turretY = turret->getPositionY();
    const float bladeY = blade->getPositionY(), turn = blade->getRotation();
    frames(300);
    EXPECT_FLOAT_EQ(plain->getPositionY(), blockY);
    EXPECT_FLOAT_EQ(turret->getPositionY(), turretY);
    EXPECT_FLOAT_EQ(blade->getPositionY(), bladeY);
    EXPECT_FLOAT_EQ(blade->getRotation(), turn);
    EXPECT_TRUE(f.getEnemyBullets().empty());  // the turret holds its fire

    eng::NotificationCenter::getInstance().post(ev::kGuideStopOver);
    // The same actors must go on from where they were held, so each is compared with the values
    // taken at the halt.
    frames(300);
    EXPECT_LT(plain->getPositionY(), blockY);
    EXPECT_LT(turret->getPositionY(), turretY);
    EXPECT_LT(blade->getPositionY(), bladeY);
    EXPECT_NE(blade->getRotation(), turn);
    EXPECT_FALSE(f.getEnemyBullets().empty());
}

TEST_F(ObstacleTest, ABladeIdWithoutShapesIsRefusedAloud) {
    testsupport::LogCapture log;
    // The capture already exists when the field is built, so a complaint made at any point from
    // here on is caught. The unknown id must leave no blade behind, yet be named in the log.
    auto& f = build({"0,0,5150,0,0,0,0,90,0,0"});
    frames(2);
    EXPECT_TRUE(f.getWinnowers().empty());
    EXPECT_TRUE(log.contains("5150", "test")) << log.all();
}

}  // namespace
