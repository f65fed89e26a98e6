// The fight HUD and the scrolling background as a fight drives them: by
// events and frames.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/actors/princess/Princess.h"
#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/core/GameEvents.h"
#include "game/fight/FightLayer.h"
#include "game/ui/fight/FightMenuLayer.h"
#include "game/ui/fight/GameBgLayer.h"
#include "game/ui/fight/PauseLayer.h"
#include "game/ui/progress/BuyLayer.h"
#include "support/ScreenFixture.h"

namespace {

// Checks the fight HUD and the scrolling background by posting the events a fight would post,
// stepping frames and reading the resulting state. The run's settings sit in g_GameInfo and are
// set before the layer or scene under test is created. Some tests build a lone HUD on the
// fixture's scene; others create a whole FightScene and compare the HUD with the fight layer
// beside it. Stock and guide progress live in the user data, which the tests adjust first. Times
// are counted in frames, sixty to the second.
class HudTest : public ScreenFixture {
protected:
    // Each call adds another HUD to the scene and makes hud point to it. A test that builds in a
    // loop has to remove the old one first, or both would answer the events.
    FightMenuLayer& build(int level = 1) {
        g_GameInfo.levelId = level;
        hud = FightMenuLayer::create();
        scene->addChild(hud);
        return *hud;
    }
    std::shared_ptr<FightMenuLayer> hud;
};

TEST_F(HudTest, StarsLightAtTheirShareOfKillsAndStayLit) {
    FightMenuLayer& h = build();
    h.setStarPos(40);
    // Shares of 30, 60 and 90 percent of the 40 kills. Checking every star after each kill also
    // shows that none goes out again.
    const int lightsAt[3] = {12, 24, 36};
    for (int kill = 1; kill <= 40; ++kill) {
        post(ev::kKillEnemy);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(h.isStarLit(s), kill >= lightsAt[s]) << "kill " << kill << " star " << s;
    }
    EXPECT_EQ(g_GameInfo.killCount, 40);
    EXPECT_FLOAT_EQ(h.getKillPercent(), 100.0f);
}

TEST_F(HudTest, EnergyFillsAPointAFrameAndTheRampageWaitsForAHundred) {
    FightMenuLayer& h = build();
    watch(ev::kUseRampage);
    const int clover = data().getItemDataById(FightMenuLayer::kCloverItem);
    ASSERT_GT(clover, 0);
    // Rounds the division up. If a clover gave 15 points, (100 + 14) / 15 = 7 cloverleaves would
    // be needed and the target would be 105, as it is not cut back to 100.
    const int needed = (100 + clover - 1) / clover;
    for (int i = 0; i < needed; ++i) post(ev::kUpdateEnergy);
    const float target = static_cast<float>(needed * clover);
    EXPECT_FLOAT_EQ(h.getEnergyTarget(), target);
    EXPECT_TRUE(h.hasSparkle());
    post(ev::kUpdateEnergy);  // full already: a further clover adds nothing
    EXPECT_FLOAT_EQ(h.getEnergyTarget(), target);

    // The sparkle follows the target at once, but the button goes by the shown value, which climbs
    // one point a frame. At 99 the click is refused, at 100 it works and empties both values.
    frames(99);
    EXPECT_FLOAT_EQ(h.getEnergyShown(), 99.0f);
    h.clickEnergyBtn();
    EXPECT_EQ(postedCount(ev::kUseRampage), 0);
    frames(1);
    h.clickEnergyBtn();
    EXPECT_EQ(postedCount(ev::kUseRampage), 1);
    EXPECT_FLOAT_EQ(h.getEnergyShown(), 0.0f);
    EXPECT_FLOAT_EQ(h.getEnergyTarget(), 0.0f);
    EXPECT_FALSE(h.hasSparkle());
}

TEST_F(HudTest, TheLittleBossHoldsTheTimeBarThroughRestarts) {
    FightMenuLayer& h = build();
    // Ten seconds make 60 frames worth 10 percent of the bar, which gives the numbers below.
    h.setGameTime(10.0f);
    post(ev::kFightStart);
    frames(60);
    EXPECT_NEAR(h.getTimePercent(), 10.0f, 0.2f);
    post(ev::kLittleBossAppear);
    // Neither of these events may set the bar going while the little boss lives, although
    // kRoleRelife does restart it after a death further down. Only kLittleBossDie ends the hold.
    post(ev::kGuideStopOver);
    post(ev::kRoleRelife);
    frames(60);
    EXPECT_NEAR(h.getTimePercent(), 10.0f, 0.2f);
    post(ev::kLittleBossDie);
    frames(60);
    EXPECT_NEAR(h.getTimePercent(), 20.0f, 0.2f);
    post(ev::kRoleDie);
    frames(60);
    EXPECT_NEAR(h.getTimePercent(), 20.0f, 0.2f);
    post(ev::kRoleRelife);
    // From 20 percent another 600 frames would lead to 120, so the bar has to stop at 100.
    frames(600);
    EXPECT_FLOAT_EQ(h.getTimePercent(), 100.0f);
}

TEST_F(HudTest, TheFightSceneMarksTheBossByItsFaceAndTheLittleBossByItsTime) {
    eng::connectResources(true);
    preloadFightArt();
    // A bossId of 0 means that no face is expected; otherwise it picks the picture by its number.
    struct Case { int level; int bossId; bool littleBoss; };
    // Level 1 has neither; level 3 a little boss mid-level; the boss levels their own boss's face.
    for (const Case& c : {Case{1, 0, false}, Case{3, 0, true}, Case{8, 4001, true}, Case{40, 4005, true}}) {
        SCOPED_TRACE(c.level);
        g_GameInfo.levelId = c.level;
        auto fight = FightScene::create(FightLoadout{});
        FightMenuLayer* menu = fight->getMenuLayer();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getBossHead()->isVisible(), c.bossId != 0);
        if (c.bossId) {
            auto face = eng::SpriteFrameCache::getInstance().findSpriteFrame("fight_layer/boss_head_" +
                                                                              std::to_string(c.bossId) + ".png");
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(menu->getBossHead()->getSpriteFrame(), face);
        }
        const float at = fight->getFightLayer()->getLittleBossTime();
        // A time above zero is what marks a level with a little boss, and the icon's visibility
        // must agree with it.
        EXPECT_EQ(at > 0, c.littleBoss);
        EXPECT_EQ(menu->getLittleBossIcon()->isVisible(), c.littleBoss);
        if (c.littleBoss) {
            // The icon's place is the little boss's share of the total time, scaled to the bar:
            // halfway through the level would be half of kTimeBarWidth.
            EXPECT_NEAR(menu->getLittleBossIcon()->getPositionX(),
                        at / fight->getFightLayer()->getTotalTime() * FightMenuLayer::kTimeBarWidth, 0.01f);
        }
    }
}

// The time bar keeps to the script's clock: when the little boss comes, the
// marker is on its icon, and the bar's time is the script's.
TEST_F(HudTest, TheTimeMarkerReachesTheLittleBossIconWhenItComes) {
    eng::connectResources(true);
    preloadFightArt();
    g_GameInfo.levelId = 3;
    auto fight = FightScene::create(FightLoadout{});
    director().replaceScene(fight);
    watch(ev::kLittleBossAppear);
    FightLayer* field = fight->getFightLayer();
    FightMenuLayer* menu = fight->getMenuLayer();
    ASSERT_GT(field->getLittleBossTime(), 0.0f);
    // Gives the little boss at most 7200 frames, two minutes, to appear, so a level without one
    // ends in a failed assertion and not in an endless loop.
    for (int f = 0; f < 60 * 120 && postedCount(ev::kLittleBossAppear) == 0; ++f) {
        // Renews the heroine's god state whenever it has run out, so that she lives until the
        // little boss comes; her death would stop the time bar. The pointer is checked first
        // because there may be no princess.
        if (Princess* heroine = field->getPrincess(); heroine && !heroine->isGod()) heroine->getGodItem();
        frames(1);
    }
    ASSERT_EQ(postedCount(ev::kLittleBossAppear), 1);
    // Two clocks are compared here, the HUD's and the fight's, and they may differ by two frames
    // at most.
    EXPECT_NEAR(menu->getElapsed(), field->getElapsedTime(), 2.0f / 60.0f);
    EXPECT_NEAR(menu->getTimeMarker()->getPositionX(), menu->getLittleBossIcon()->getPositionX(), 1.0f);
}

// Her default line is y 200 (pets 100 px to either side, 20 lower), from
// wherever the player steers her across the field: no control may sit on it.
TEST_F(HudTest, NoControlSitsOnHerDefaultLine) {
    FightMenuLayer& h = build();
    // Guards the loops below: with an empty list of controls they would pass without checking
    // anything.
    ASSERT_GE(h.controls().size(), 8u);
    // Sweeps her from x 70 to 650 in steps of 5. At each stop her own area and those of both pets
    // are held against every control's box.
    for (float x = 70; x <= 650; x += 5) {
        const eng::Rect areas[] = {FightMenuLayer::heroineArea({x, 200}), FightMenuLayer::petArea({x - 100, 180}),
                                   FightMenuLayer::petArea({x + 100, 180})};
        for (const auto& c : h.controls())
            for (const eng::Rect& a : areas)
                EXPECT_FALSE(a.intersectsRect(c.box))
                    << "x " << x << ": control at " << c.box.origin.x << "," << c.box.origin.y << " size "
                    << c.box.size.width << "x" << c.box.size.height;
    }
}

TEST_F(HudTest, AControlFadesWhileSheFliesUnderItAndComesBack) {
    FightMenuLayer& h = build();
    eng::Vec2 heroine{360, 200};
    // The callback reads heroine by reference, so assigning to the variable moves her for the
    // HUD's next look. The 20 frames after each move leave time for the fade to finish.
    h.setFlyerAreas([&](std::vector<eng::Rect>& out) { out.push_back(FightMenuLayer::heroineArea(heroine)); });
    frames(20);
    eng::ui::Button* shield = h.getShieldBtn();
    EXPECT_EQ(shield->getOpacity(), 255);

    heroine = shield->getPosition() + eng::Vec2{0, 60};  // her wings over the button
    frames(20);
    EXPECT_LE(shield->getOpacity(), 128);
    // Opacity must follow the overlap control by control: those under her are at the faded value,
    // while the others have stayed at 255.
    for (const auto& c : h.controls()) {
        bool under = FightMenuLayer::heroineArea(heroine).intersectsRect(c.box);
        for (eng::Node* n : c.nodes) EXPECT_EQ(n->getOpacity(), under ? FightMenuLayer::kFadedOpacity : 255);
    }
    heroine = {360, 600};
    frames(20);
    for (const auto& c : h.controls())
        for (eng::Node* n : c.nodes) EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(HudTest, ShieldAndSkillSpendTheirStock) {
    // Member pointers let one body run for both items. The add entries point to the set methods,
    // which take a change to the stock and not a new total.
    struct Case { const char* name; eng::EventName event; void (FightMenuLayer::*tap)(); int (UserDataManager::*get)() const;
                  void (UserDataManager::*add)(int); const std::string& (FightMenuLayer::*label)() const; int item; };
    const Case cases[] = {
        {"shield", ev::kUseShield, &FightMenuLayer::clickShieldBtn, &UserDataManager::getShieldNum,
         &UserDataManager::setShieldNum, &FightMenuLayer::shieldLabelText, 6010},
        {"skill", ev::kUseSkill, &FightMenuLayer::clickSkillBtn, &UserDataManager::getSkillNum,
         &UserDataManager::setSkillNum, &FightMenuLayer::skillLabelText, 6008},
    };
    // The first step adds 3 minus the current stock, which makes it 3 whatever it was. One tap
    // leaves 2, and adding -2 then empties it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (data().*c.add)(3 - (data().*c.get)());
        FightMenuLayer& h = build();
        watch(c.event);
        (h.*c.tap)();
        EXPECT_EQ((data().*c.get)(), 2);
        EXPECT_EQ((h.*c.label)(), "2");
        EXPECT_EQ(postedCount(c.event), 1);

        // Empty stock: nothing is used; the game pauses under the buy dialog.
        (data().*c.add)(-2);
        std::vector<int> dialogs;
        // The callback writes to the local dialogs by reference, so it is removed again before the
        // vector goes out of scope at the end of the round.
        eng::NotificationCenter::getInstance().addObserver(this, ev::kPopLayer, [&](const eng::Payload& p) {
            if (auto* buy = p.nodeAs<BuyLayer>()) dialogs.push_back(buy->getItemId());
        });
        (h.*c.tap)();
        EXPECT_EQ((data().*c.get)(), 0);
        EXPECT_EQ(postedCount(c.event), 1);
        EXPECT_TRUE(director().isPaused());
        EXPECT_EQ(dialogs, std::vector<int>{c.item});
        // The empty tap left the director paused, and the next round must not start that way.
        director().resume();
        eng::NotificationCenter::getInstance().removeObserver(this, ev::kPopLayer);
        hud->removeFromParent();
        posted.clear();
    }
}

TEST_F(HudTest, PauseHoldsEverythingUntilContinue) {
    FightMenuLayer& h = build();
    h.setGameTime(10.0f);
    post(ev::kFightStart);
    // Gives the energy bar a target to climb to, so that a shown value standing still during the
    // pause means something.
    post(ev::kUpdateEnergy);
    h.clickPauseBtn();
    ASSERT_TRUE(director().isPaused());
    const float shown = h.getEnergyShown();
    const float elapsed = h.getElapsed();
    // Half a second of steps under the pause. The values are compared exactly, since not even one
    // frame's progress may slip in.
    frames(30);
    EXPECT_EQ(h.getEnergyShown(), shown);
    EXPECT_EQ(h.getElapsed(), elapsed);
    auto* pause = dynamic_cast<PauseLayer*>(h.getChildByTag(PauseLayer::kTag));
    ASSERT_NE(pause, nullptr);
    pause->clickConBtn();
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(h.getChildByTag(PauseLayer::kTag), nullptr);
    frames(1);
    EXPECT_GT(h.getElapsed(), elapsed);
}

// A pad's start and the back key (Escape, a phone's back button) pause the
// fight as the pause button does; once paused, neither opens a second screen,
// nor do they under another screen.
TEST_F(HudTest, PauseAndBackKeysOpenThePauseScreen) {
    for (eng::KeyCode k : {eng::KeyCode::Pause, eng::KeyCode::Back}) {
        SCOPED_TRACE(static_cast<int>(k));
        FightMenuLayer& h = build();
        auto press = [&] {
            eng::EventDispatcher::getInstance().dispatch(eng::InputEvent{eng::InputEvent::Type::KeyPressed, 0, {}, k},
                                                         scene.get());
            eng::EventDispatcher::getInstance().dispatch(eng::InputEvent{eng::InputEvent::Type::KeyReleased, 0, {}, k},
                                                         scene.get());
        };
        press();
        EXPECT_TRUE(director().isPaused());
        // The second press meets a fight that is already paused; the count below must still find a
        // single pause screen.
        press();
        int screens = 0;
        for (const auto& child : h.getChildren()) screens += child->getTag() == PauseLayer::kTag;
        EXPECT_EQ(screens, 1);
        auto* pause = dynamic_cast<PauseLayer*>(h.getChildByTag(PauseLayer::kTag));
        ASSERT_NE(pause, nullptr);
        pause->clickConBtn();
        EXPECT_FALSE(director().isPaused());
        // Under another screen (a pop-up, a result screen) the keys leave
        // the fight to it.
        auto cover = eng::Layer::create();
        // A plain layer added after the HUD stands for any screen on top of it. It is taken away
        // again so that the next key starts clean.
        scene->addChild(cover);
        press();
        EXPECT_FALSE(director().isPaused());
        EXPECT_EQ(h.getChildByTag(PauseLayer::kTag), nullptr);
        cover->removeFromParent();
        hud->removeFromParent();
    }
}

TEST_F(HudTest, TutorialShieldLessonHaltsAndResumesTheFight) {
    FightMenuLayer& h = build(2);
    // The setter adds, so 1 minus the current stock brings it to exactly one shield for the
    // lesson.
    data().setShieldNum(1 - data().getShieldNum());
    watch(ev::kGuideStop);
    watch(ev::kGuideStopOver);
    watch(ev::kUseShield);
    post(ev::kGuideShield);
    EXPECT_EQ(postedCount(ev::kGuideStop), 1);
    // Plays the overlay's part: the HUD recognises its shield button in the payload, uses the
    // shield, lets the fight go on and records the lesson as done.
    eng::NotificationCenter::getInstance().post(ev::kClickGuideBtn, eng::Payload(h.getShieldBtn()->ptr()));
    EXPECT_EQ(postedCount(ev::kUseShield), 1);
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 1);
    EXPECT_TRUE(data().isGuideShieldOver());
    // Adds a shield, so that an empty stock cannot be the reason why the next tap is refused.
    data().setShieldNum(1);
    h.clickShieldBtn();  // held off for a second after the lesson
    EXPECT_EQ(postedCount(ev::kUseShield), 1);
    // One frame beyond the 60 of the hold, after which the same tap goes through.
    frames(61);
    h.clickShieldBtn();
    EXPECT_EQ(postedCount(ev::kUseShield), 2);
}

class BackgroundTest : public ScreenFixture {};

// Eight levels share a picture, as (level - 1) / 8 + 1 shows: 8 gives 1, 9 gives 2, 24 gives 3 and
// 25 gives 4. Level 0 is a case of its own, with picture 2.
TEST_F(BackgroundTest, PicturePerChapter) {
    const std::pair<int, const char*> cases[] = {
        {0, "bg/game_bg_2.jpg"}, {1, "bg/game_bg_1.jpg"}, {8, "bg/game_bg_1.jpg"},  {9, "bg/game_bg_2.jpg"},
        {24, "bg/game_bg_3.jpg"}, {25, "bg/game_bg_4.jpg"}, {40, "bg/game_bg_5.jpg"},
    };
    for (auto [level, picture] : cases) EXPECT_EQ(GameBgLayer::pictureFor(level), picture) << level;
}

TEST_F(BackgroundTest, SprintThenSlowDownToTheScrollSpeed) {
    g_GameInfo.levelId = 3;
    watch(ev::kOpenSprintOver);
    auto bg = GameBgLayer::create();
    scene->addChild(bg);
    // The sprint lasts 60 frames at speed 30; its end is announced on the last of them, before any
    // slowing down.
    frames(59);
    EXPECT_EQ(postedCount(ev::kOpenSprintOver), 0);
    frames(1);
    ASSERT_EQ(postedCount(ev::kOpenSprintOver), 1);
    EXPECT_FLOAT_EQ(bg->getSpeed(), 30.0f);
    // The drop itself shrinks by 0.05 a frame: 1.0, 0.95, 0.9, 0.85, 0.8, 0.75.
    const float expected[] = {29.0f, 28.05f, 27.15f, 26.3f, 25.5f, 24.75f};
    for (float e : expected) {
        frames(1);
        EXPECT_NEAR(bg->getSpeed(), e, 1e-3f);
    }
    // Starts at 6 for the frames measured above. The drop reaches its floor of 0.1 on frame 19, at
    // speed 19.55, and 116 more frames at that rate make 135. The limit of 500 ends the loop if
    // the speed never gets there.
    int slowFrames = 6;
    while (bg->getSpeed() > g_GameInfo.scrollSpeed && slowFrames < 500) {
        frames(1);
        ++slowFrames;
    }
    EXPECT_EQ(slowFrames, 135);
    EXPECT_NEAR(bg->getDeceleration(), 0.1f, 1e-4f);
    EXPECT_TRUE(bg->isScrolling());
}

TEST_F(BackgroundTest, PicturesLeapfrogAndCoverTheScreen) {
    g_GameInfo.levelId = 0;
    // Ten pixels a frame keeps the sums below whole. Level 0 scrolls at this speed from the first
    // frame, with no sprint before it.
    g_GameInfo.scrollSpeed = 10.0f;
    auto bg = GameBgLayer::create();
    scene->addChild(bg);
    for (int f = 0; f < 300; ++f) {
        frames(1);
        float a = bg->pictureY(0), b = bg->pictureY(1);
        // A picture that reaches -640 must have leapt within that same frame, so the value is
        // never seen here. The leap of 2560 is twice the 1280 between the pictures, which keeps
        // their distance the same.
        EXPECT_GT(a, -640.0f);
        EXPECT_GT(b, -640.0f);
        EXPECT_FLOAT_EQ(std::fabs(a - b), 1280.0f);
    }
    // First leap: the picture starting at 640 reaches -640 on frame 128 and jumps to 1920.
    auto fresh = GameBgLayer::create();
    scene->addChild(fresh);
    // 640 - 127 * 10 = -630, one step short of the leap.
    frames(127);
    EXPECT_FLOAT_EQ(fresh->pictureY(0), -630.0f);
    frames(1);
    EXPECT_FLOAT_EQ(fresh->pictureY(0), 1920.0f);

    post(ev::kRoleDie);
    const float held = fresh->pictureY(0);
    frames(10);
    EXPECT_FLOAT_EQ(fresh->pictureY(0), held);
    // Scrolling goes on from where it was held: one frame moves the picture by one step of 10,
    // with nothing made up for the ten frames it stood still.
    post(ev::kGuideStopOver);
    frames(1);
    EXPECT_FLOAT_EQ(fresh->pictureY(0), held - 10.0f);
}

}  // namespace
