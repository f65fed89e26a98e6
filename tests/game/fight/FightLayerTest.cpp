/*
 * Runs a fight from short script rows and checks, frame by frame, when rows come out, when the
 * level is won, how touch and keys steer the heroine and what shots, pickups and game events do. A
 * row begins with its time in seconds, followed by five slots across the field, 140 px apart from
 * x 80; its last field changes the scroll speed. Time runs at 60 frames a second, so the tests
 * turn seconds into frame counts. Input goes through the event dispatcher, while revival, skill
 * and tutorial signals go through the notification center. The scroll speed and the run's earnings
 * are read from the shared g_GameInfo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/princess/Princess.h"
#include "game/fight/FightRules.h"
#include "support/FightFixture.h"
#include "game/core/GameEvents.h"

namespace {

using fighttest::FightFixture;

class FightLayerTest : public FightFixture {};

TEST_F(FightLayerTest, WinCheckStartsTheFrameAfterTheLastRowAndWinsWithinASecond) {
    auto& f = build({"0.5,0,0,0,0,0,0,0,0,0", "1.0,0,0,0,0,0,0,0,0,0"});
    // Row 1 (at 1.0 s) is due once 60 frames of time have been counted.
    int releasedAt = -1;
    // The loop has an upper bound, so a row that never comes out leaves releasedAt at -1 and fails
    // the check below instead of hanging.
    for (int frame = 1; frame <= 120 && releasedAt < 0; ++frame) {
        frames(1);
        if (f.getWaveIndex() >= 2) releasedAt = frame;
    }
    ASSERT_GT(releasedAt, 0);
    // The frame that releases the last row must not start the check yet; the next one does.
    EXPECT_FALSE(f.isWinCheckScheduled());
    frames(1);
    EXPECT_TRUE(f.isWinCheckScheduled());

    // The field is empty, so the first check (1 s later) wins.
    int wonAt = -1;
    for (int frame = 1; frame <= 70 && wonAt < 0; ++frame) {
        frames(1);
        // Winning ends the scheduled check, so the first frame without it is the frame of the win.
        if (!f.isWinCheckScheduled()) wonAt = frame;
    }
    EXPECT_GT(wonAt, 0);
    // One second is 60 frames, with one more allowed for the frame on which the timer runs out.
    EXPECT_LE(wonAt, 61);
    EXPECT_FALSE(f.isTouchEnabled());
    EXPECT_FALSE(f.getPrincess()->isShooting());

    // She flies out; the win effect starts past y 640 and the outcome follows it.
    FightLayer::Outcome seen = FightLayer::Outcome::None;
    // Set after the win is decided but in time, because the outcome is reported only once she has
    // flown out.
    f.setOutcomeCallback([&](FightLayer::Outcome o) { seen = o; });
    frames(240);
    EXPECT_TRUE(f.isWinEffectShown());
    EXPECT_EQ(seen, FightLayer::Outcome::Won);
    EXPECT_EQ(f.getOutcome(), FightLayer::Outcome::Won);
}

TEST_F(FightLayerTest, ARowIsReleasedOnTheFirstFrameItsTimeHasBeenCounted) {
    // Frame n counts n - 1 frames of time before it looks at the script, so a
    // row at 0.51 s (30.6 frames) comes out on frame 32 and one at 1.26 s
    // (75.6 frames) on frame 77; a row at 0 comes out on the first frame.
    auto& f = build({"0,0,0,0,0,0,0,0,0,0", "0.51,0,0,0,0,0,0,0,0,0", "1.26,0,0,0,0,0,0,0,0,0"});
    std::vector<int> releasedOn;
    for (int frame = 1; frame <= 90; ++frame) {
        const int before = f.getWaveIndex();
        frames(1);
        // The index is compared across a single frame, which gives the exact frame of release. The
        // limit of 3 ignores later changes, when the three rows are already out.
        if (f.getWaveIndex() != before && before < 3) releasedOn.push_back(frame);
    }
    EXPECT_EQ(releasedOn, (std::vector<int>{1, 32, 77}));
}

TEST_F(FightLayerTest, ItemsOnTheFieldDelayTheWinUntilTheyLeave) {
    // A script coin bag scrolls down from 1380 at 8 px a frame: about 173 frames.
    auto& f = build({"0,6011,0,0,0,0,0,0,0,0"});
    // The first frame releases the bag and the second starts the win check, which the loop below
    // expects to be running.
    frames(2);
    ASSERT_EQ(f.getItems().size(), 1u);
    f.getPrincess()->setPosition({600, 600});  // out of its way
    int goneAt = -1, wonAt = -1;
    for (int frame = 1; frame <= 400 && wonAt < 0; ++frame) {
        frames(1);
        if (goneAt < 0 && f.getItems().empty()) goneAt = frame;
        // Counted only once the bag has gone; while it is on the field the check must go on
        // without winning.
        if (goneAt > 0 && !f.isWinCheckScheduled()) wonAt = frame;
        if (goneAt < 0) {
            ASSERT_TRUE(f.isWinCheckScheduled()) << frame;
        }
    }
    // Falling 1380 px at 8 px a frame takes 172.5 frames. A much smaller number would mean that
    // the bag was taken or removed early.
    ASSERT_GT(goneAt, 150);
    ASSERT_GT(wonAt, 0);
    // The check comes round once a second, so the win follows the empty field by 60 frames at
    // most.
    EXPECT_LE(wonAt - goneAt, 60);
}

TEST_F(FightLayerTest, DueRowsReleaseOnConsecutiveFramesAndThePausedScriptWaits) {
    // The three rows are due at the same moment, yet each frame releases just one of them.
    auto& f = build({"0,6011,0,0,0,0,0,0,0,0", "0,6011,0,0,0,0,0,0,0,0", "0,6011,0,0,0,0,0,0,0,0"});
    frames(1);
    EXPECT_EQ(f.getItems().size(), 1u);
    // Paused with two overdue rows waiting: they must neither come out during the pause nor be
    // lost by it.
    f.setProductEnemyEnable(false);
    frames(5);
    EXPECT_EQ(f.getItems().size(), 1u);
    EXPECT_FLOAT_EQ(f.getElapsedTime(), 1.0f / 60.0f);  // the script clock stands still
    f.setProductEnemyEnable(true);
    frames(1);
    EXPECT_EQ(f.getItems().size(), 2u);
    frames(1);
    EXPECT_EQ(f.getItems().size(), 3u);
}

TEST_F(FightLayerTest, ScriptPickupsAndSlotsWithAShiftedRow) {
    // The -1 in the first slot shifts the row's block 70 px to the left: the second slot stands at
    // 220, so the block comes in at 150.
    auto& f = build({"0,-1,5001,0,0,6012,0,0,0,0"});
    frames(1);
    ASSERT_EQ(f.getObstacles().size(), 1u);
    EXPECT_FLOAT_EQ(f.getObstacles()[0]->getPositionX(), 150.0f);
    EXPECT_FLOAT_EQ(f.getObstacles()[0]->getPositionY(), 1380.0f);
    // Script pickups keep their own columns: slot 4 gives 605 and 675.
    ASSERT_EQ(f.getItems().size(), 2u);
    // The last slot is centred on 640 and the pair stands 35 px to either side of it. The shift of
    // the row does not apply here, or they would be at 535 and 605.
    EXPECT_FLOAT_EQ(f.getItems()[0]->getPositionX(), 605.0f);
    EXPECT_FLOAT_EQ(f.getItems()[1]->getPositionX(), 675.0f);
    EXPECT_FALSE(f.getItems()[0]->getIsDrop());
    EXPECT_EQ(f.getItems()[0]->getLocalZOrder(), 5500);
}

TEST_F(FightLayerTest, ThreeLightningPostsAreJoinedPairwise) {
    // The two fields after the slots set the flicker: 3 times lit, then 1.5 s dark. The block in
    // the last slot is there to show that it is not joined to the posts.
    auto& f = build({"0,5006,5006,5006,0,5001,3,1.5,0,0"});
    frames(1);
    ASSERT_EQ(f.getObstacles().size(), 4u);
    auto* first = dynamic_cast<Lighting*>(f.getObstacles()[0].get());
    auto* second = dynamic_cast<Lighting*>(f.getObstacles()[1].get());
    auto* third = dynamic_cast<Lighting*>(f.getObstacles()[2].get());
    ASSERT_TRUE(first && second && third);
    // A post stores the x of the next one, 220 and then 360; the third has no partner and keeps
    // -1.
    EXPECT_EQ(first->getLinkedX(), 220);
    EXPECT_EQ(first->getLinkTimes(), 3);
    EXPECT_FLOAT_EQ(first->getLinkOffSeconds(), 1.5f);
    EXPECT_EQ(second->getLinkedX(), 360);
    EXPECT_EQ(third->getLinkedX(), -1);
    EXPECT_EQ(f.getObstacles()[0]->getLocalZOrder(), 5000);

    // Each join is a barrier between the two posts, lit for three 0.25 s
    // flickers, then dark for 1.5 s.
    ASSERT_EQ(f.getEnemyBullets().size(), 2u);
    Bullet* barrier = f.getEnemyBullets()[0].get();
    EXPECT_EQ(barrier->getBulletId(), 5006);
    // Midway between the posts at 80 and 220, and 140 wide, so it fills the gap exactly.
    EXPECT_FLOAT_EQ(barrier->getPositionX(), 150.0f);
    EXPECT_FLOAT_EQ(barrier->getBulletRect().size.width, 140.0f);
    EXPECT_TRUE(barrier->getAttackEnable());
    g_GameInfo.scrollSpeed = 0;
    // Three flickers of 0.25 s are 45 frames, so at 50 the barrier is dark. The dark time of 90
    // frames ends near 135, so at 140 it is lit again.
    frames(50);
    EXPECT_FALSE(barrier->getAttackEnable());
    frames(90);
    EXPECT_TRUE(barrier->getAttackEnable());
}

TEST_F(FightLayerTest, StoneWarningPlaysOncePerRow) {
    // Two stones in one row, which must share a single warning.
    build({"0,3019,0,3019,0,0,0,0,0,0"});
    frames(1);
    EXPECT_EQ(sounds["sound/stone_warning.mp3"], 1);
}

TEST_F(FightLayerTest, ScrollSpeedChangesStepByAFifthPerFrame) {
    build({"0,0,0,0,0,0,0,0,0,5", "2,0,0,0,0,0,0,0,0,-2"});
    frames(1);
    EXPECT_FLOAT_EQ(g_GameInfo.scrollSpeed, 8.0f);
    // From 8 up to 13 in steps of 0.2 takes 25 frames. The five frames after that show that it
    // stops there.
    frames(25);
    EXPECT_NEAR(g_GameInfo.scrollSpeed, 13.0f, 0.01f);
    frames(5);
    EXPECT_NEAR(g_GameInfo.scrollSpeed, 13.0f, 0.01f);
    // The second row is due at 2 s, about 90 frames from here, and its change of -2 needs another
    // 10, so 120 frames cover both.
    frames(120);
    EXPECT_NEAR(g_GameInfo.scrollSpeed, 11.0f, 0.01f);
}

TEST_F(FightLayerTest, TheFingerMovesHerThroughTheTouchPathWithTheMoveFactor) {
    FightLoadout slow;
    slow.moveRatio = 0;
    // Built without starting the fight, so that the first drag can show that touches are ignored
    // until startFight().
    auto& f = build({"60,0,0,0,0,0,0,0,0,0"}, slow, /*running=*/false);
    frames(40);  // she rises to (360, 200)
    ASSERT_NEAR(f.getPrincessPos().y, 200.0f, 0.01f);

    // Plays a whole touch from press to lift, so that the next drag starts as a first finger
    // again. It goes through the dispatcher, not straight to the layer.
    auto drag = [&](eng::Vec2 from, eng::Vec2 to) {
        auto& d = eng::EventDispatcher::getInstance();
        d.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchBegan, 1, from, eng::KeyCode::None}, scene.get());
        d.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchMoved, 1, to, eng::KeyCode::None}, scene.get());
        d.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchEnded, 1, to, eng::KeyCode::None}, scene.get());
    };
    drag({100, 100}, {200, 100});
    EXPECT_FLOAT_EQ(f.getPrincessPos().x, 360.0f);  // not before the fight starts

    f.startFight();
    drag({100, 100}, {200, 100});
    EXPECT_FLOAT_EQ(f.getPrincessPos().x, 435.0f);  // 100 px of finger, 75 px of heroine
    drag({100, 500}, {100, 0});
    // The finger moves 500 px down, which is 375 px for her; from 200 that would end at -175, so
    // the lower bound of 70 holds her.
    EXPECT_FLOAT_EQ(f.getPrincessPos().y, 70.0f);
    drag({0, 0}, {700, 0});
    // From 435 the drag would carry her 525 px, to 960; the right bound stops her at 650.
    EXPECT_FLOAT_EQ(f.getPrincessPos().x, 650.0f);

    // A second finger moves nothing while the first is down; the first still steers.
    auto& d = eng::EventDispatcher::getInstance();
    auto touch = [&](eng::InputEvent::Type type, int id, eng::Vec2 at) {
        d.dispatch(eng::InputEvent{type, id, at, eng::KeyCode::None}, scene.get());
    };
    const eng::Vec2 before = f.getPrincessPos();
    touch(eng::InputEvent::Type::TouchBegan, 1, {300, 300});
    touch(eng::InputEvent::Type::TouchBegan, 2, {400, 300});
    touch(eng::InputEvent::Type::TouchMoved, 2, {300, 300});
    EXPECT_FLOAT_EQ(f.getPrincessPos().x, before.x);
    touch(eng::InputEvent::Type::TouchMoved, 1, {200, 300});
    // Measured from the first finger's own start: 100 px to the left gives 75 px, and the second
    // finger's movement leaves no trace in it.
    EXPECT_FLOAT_EQ(f.getPrincessPos().x, before.x - 75.0f);
    // Both fingers are lifted because the dispatcher is shared and outlives this test.
    touch(eng::InputEvent::Type::TouchEnded, 2, {300, 300});
    touch(eng::InputEvent::Type::TouchEnded, 1, {200, 300});
}

TEST_F(FightLayerTest, HeldFlightKeysMoveHerAtOneSpeedScaledByTheMoveSetting) {
    using K = eng::KeyCode;
    struct Case {
        int moveRatio;
        std::vector<K> keys;
        eng::Vec2 perFrame;  // at factor 1
    };
    // Each axis gets the speed divided by the root of two, so the two together add up to the plain
    // key speed.
    const float d = FightLayer::kKeyFlightSpeed / std::sqrt(2.0f);
    const Case cases[] = {
        {1, {K::Right}, {FightLayer::kKeyFlightSpeed, 0}},
        {0, {K::Left}, {-FightLayer::kKeyFlightSpeed, 0}},
        {2, {K::Up}, {0, FightLayer::kKeyFlightSpeed}},
        {1, {K::Up, K::Left}, {-d, d}},  // a diagonal is no faster
        {1, {K::Left, K::Right}, {0, 0}},
        {1, {K::Space, K::Back}, {0, 0}},
    };
    auto key = [&](eng::InputEvent::Type t, K k) {
        eng::EventDispatcher::getInstance().dispatch(eng::InputEvent{t, 0, {}, k}, scene.get());
    };
    for (const Case& c : cases) {
        FightLoadout loadout;
        loadout.moveRatio = c.moveRatio;
        auto& f = build({"600,0,0,0,0,0,0,0,0,0"}, loadout);
        frames(40);  // she has risen to (360, 200)
        eng::Vec2 from = f.getPrincessPos();
        for (K k : c.keys) key(eng::InputEvent::Type::KeyPressed, k);
        frames(10);
        for (K k : c.keys) key(eng::InputEvent::Type::KeyReleased, k);
        // The sums below count ten frames of flight, so movement in these five would make them
        // fail.
        frames(5);  // let go: she stays
        // Taken from the game's own rule, so the test checks that keys obey the move setting
        // without fixing its values here.
        const float factor = fightrules::moveFactorFor(c.moveRatio);
        EXPECT_NEAR(f.getPrincessPos().x - from.x, c.perFrame.x * factor * 10, 0.01f) << c.moveRatio;
        EXPECT_NEAR(f.getPrincessPos().y - from.y, c.perFrame.y * factor * 10, 0.01f) << c.moveRatio;
        layer->removeFromParent();
    }

    // Held into the edge, she stops at the drag bounds like a finger's.
    auto& f = build({"600,0,0,0,0,0,0,0,0,0"});
    key(eng::InputEvent::Type::KeyPressed, K::Down);
    frames(60);
    EXPECT_FLOAT_EQ(f.getPrincessPos().y, 70.0f);
}

TEST_F(FightLayerTest, HeroineShotsGoToTheLayer) {
    FightLoadout strong;
    strong.princessId = 1001;
    strong.princessLv = 10;
    strong.princessAttack = 25;
    auto& f = build({"60,0,0,0,0,0,0,0,0,0"}, strong);
    // 0.13 s is 7.8 frames, so nine frames contain the first volley and no second one.
    frames(9);  // the first volley after 0.13 s
    ASSERT_EQ(f.getPrincessBullets().size(), 1u);
    // The loadout's attack of 25 reaches the shot as 50.
    EXPECT_EQ(f.getPrincessBullets()[0]->getBulletAttack(), 50);
    EXPECT_EQ(f.getPrincessBullets()[0]->getBulletId(), 1001);
}

TEST_F(FightLayerTest, EnemyShotsBreakTheShieldThenKill) {
    watch(ev::kRoleDie);
    watch(ev::kSceneShake);
    FightLoadout shielded;
    shielded.princessId = 1002;  // starts with her shield up
    auto& f = build({"60,0,0,0,0,0,0,0,0,0"}, shielded);
    Princess* p = f.getPrincess();
    EXPECT_TRUE(p->hasShield());
    // Puts two shots on her in the same frame. If both counted, the first would break the shield
    // and the second would kill her at once.
    auto shoot = [&] {
        auto b = Bullet::create(3000, 0);
        b->setPosition(p->getPosition());
        f.addEnemyBullet(b);
        auto c = Bullet::create(3000, 0);  // only one shot hurts per frame
        c->setPosition(p->getPosition());
        f.addEnemyBullet(c);
        frames(1);
    };
    shoot();
    EXPECT_FALSE(p->hasShield());
    EXPECT_FALSE(p->isRoleDie());
    // The shot that broke the shield is used up and the other is still there.
    EXPECT_EQ(f.getEnemyBullets().size(), 1u);
    // Clears that leftover, so the second round again starts with exactly two shots.
    f.removeAllEnemyBullet();
    shoot();
    EXPECT_TRUE(p->isRoleDie());
    EXPECT_FALSE(f.isTouchEnabled());
    EXPECT_EQ(posted["roleDie"], 1);
    EXPECT_EQ(posted["sceneShake"], 1);

    // A revival restarts the step and makes her briefly invulnerable.
    eng::NotificationCenter::getInstance().post(ev::kRoleRelife);
    EXPECT_FALSE(p->isRoleDie());
    EXPECT_TRUE(p->isGod());
    EXPECT_TRUE(f.isTouchEnabled());
}

TEST_F(FightLayerTest, PickupsApplyTheirRules) {
    watch(ev::kUpdateCoin);
    watch(ev::kBuyShield);
    auto& f = build({"60,0,0,0,0,0,0,0,0,0"});
    Princess* p = f.getPrincess();
    // The worth of a coin is looked up, not written down. It must be above zero, or the
    // comparisons below would also pass if nothing were paid out.
    const int coin = fightItemValue(6000);
    ASSERT_GT(coin, 0);
    f.getItem(6000);
    EXPECT_EQ(g_GameInfo.runCoin, coin);
    EXPECT_EQ(posted["updateCoin"], 1);
    f.getItem(6010);
    EXPECT_TRUE(p->hasShield());
    f.getItem(6010);  // a second shield becomes stock
    EXPECT_EQ(shieldStock, 1);
    EXPECT_EQ(posted["buyShield"], 1);
    f.getItem(5999);  // not an item: nothing
    EXPECT_EQ(g_GameInfo.runCoin, coin);

    // A coin touching her is collected by the step.
    auto item = Item::create(6001);
    // Laid exactly on her, so one frame of the step is enough to collect it.
    item->setPosition(p->getPosition());
    f.addItem(item);
    frames(1);
    EXPECT_TRUE(f.getItems().empty());
    EXPECT_EQ(g_GameInfo.runDiamond, fightItemValue(6001));
}

TEST_F(FightLayerTest, SkillStartsOnceAtATime) {
    auto& f = build({"60,0,0,0,0,0,0,0,0,0"});
    eng::NotificationCenter::getInstance().post(ev::kUseSkill);
    EXPECT_FALSE(f.isSkillReady());
    // Asked for again while the first skill is still running.
    eng::NotificationCenter::getInstance().post(ev::kUseSkill);
    // A little over two seconds, after which the skill must be ready again.
    frames(130);
    EXPECT_TRUE(f.isSkillReady());
}

TEST_F(FightLayerTest, TutorialResumeAfterTheLastRowChecksForTheWinAgain) {
    auto& f = build({"0,0,0,0,0,0,0,0,0,0"}, {}, true, 0);
    // The row comes out on the first frame and the win check starts on the next.
    frames(3);
    ASSERT_TRUE(f.isWinCheckScheduled());
    eng::NotificationCenter::getInstance().post(ev::kGuideStop);
    EXPECT_FALSE(f.isWinCheckScheduled());
    // No row is left whose release could start the check again, so resuming has to do it;
    // otherwise the level could never be won.
    eng::NotificationCenter::getInstance().post(ev::kGuideStopOver);
    EXPECT_TRUE(f.isWinCheckScheduled());
}

}  // namespace
