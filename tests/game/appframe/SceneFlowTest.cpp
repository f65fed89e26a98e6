// The scenes' shared services: the pop-up stack driven by "popLayer" and
// "clickBackBtn", the quit dialog on the map, the map's drag limits, the
// notification reset between scenes, and the start-up's daily lottery.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Layer.h"
#include "game/app/AppDelegate.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/app/LoadingLayer.h"
#include "game/app/LoadingScene.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/LocalClock.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/QuitGameLayer.h"
#include "support/ScratchDir.h"

namespace {

// Scenes talk through the notification center and the director, both process-wide, so each test
// starts from a reset director and leaves both reset for the next one.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        // The writable path moves to the scratch folder before the save is loaded, so these tests
        // neither read nor change a save kept elsewhere.
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        UserDataManager::getInstance().loadUserData();
        eng::Director::getInstance().reset();
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        // An empty function takes away the fixed clock that the lottery test installs.
        gameclock::setClock({});
    }
    static void post(eng::EventName name, const eng::Payload& p = {}) { eng::NotificationCenter::getInstance().post(name, p); }
    // Counts direct children only. The dynamic_cast gives null for any other kind of node, so each
    // dialog adds one and everything else adds nothing.
    static size_t quitDialogs(const eng::Node& scene) {
        size_t n = 0;
        for (const auto& child : scene.getChildren()) n += dynamic_cast<QuitGameLayer*>(child.get()) != nullptr;
        return n;
    }

    testsupport::ScratchDir dir{"scene_flow"};
};

TEST_F(SceneFlowTest, PopupsArePushedAndPoppedByTheirEvents) {
    auto scene = ChooseLevelScene::create();
    auto first = eng::Layer::create();
    auto second = eng::Layer::create();
    // The test never calls the scene to add a pop-up: the layer travels as the payload and the
    // scene's own observer attaches it. Back then removes the newest first, second before first.
    post(ev::kPopLayer, eng::Payload(first));
    post(ev::kPopLayer, eng::Payload(second));
    EXPECT_EQ(scene->getPopups().size(), 2u);
    EXPECT_EQ(second->getParent(), scene.get());

    post(ev::kClickBackBtn);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), scene.get());
    post(ev::kClickBackBtn);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(scene->getPopups().empty());
}

TEST_F(SceneFlowTest, BackOnAnEmptyMapOffersToQuitAndTheNextBackClosesIt) {
    auto scene = ChooseLevelScene::create();
    // With no pop-up open, back adds the quit dialog. The second post must take that dialog away
    // instead of adding another, hence the counts 1 and then 0.
    post(ev::kClickBackBtn);
    EXPECT_EQ(quitDialogs(*scene), 1u);
    post(ev::kClickBackBtn);
    EXPECT_EQ(quitDialogs(*scene), 0u);
}

TEST_F(SceneFlowTest, BackInAFightWithNothingOpenDoesNothing) {
    // The level is chosen before the scene is created, as in the other fight tests here.
    g_GameInfo.levelId = 1;
    auto scene = FightScene::create();
    size_t children = scene->getChildrenCount();
    post(ev::kClickBackBtn);
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(SceneFlowTest, TheMapScrollsBetweenItsEnds) {
    auto scene = ChooseLevelScene::create();
    struct Step { float dy, y; };
    // The steps build on each other, because each move starts where the last one ended. From -1000
    // a move of -5000 would reach -6000 but is held at -5420, then 20 gives -5400, and 9000 is
    // held at 0. Reordering them changes the expected values.
    for (Step s : {Step{50, 0}, Step{-1000, -1000}, Step{-5000, -5420}, Step{-1, -5420}, Step{20, -5400}, Step{9000, 0}}) {
        scene->moveLevelLayer(s.dy);
        EXPECT_FLOAT_EQ(scene->getLevelLayer()->getPositionY(), s.y) << "after a move of " << s.dy;
    }
}

TEST_F(SceneFlowTest, ANewSceneSilencesTheOldScenesObservers) {
    // The map is held by this variable for the whole test, so its silence cannot come from having
    // been destroyed. Creating the fight is what cuts it off, and the pop-up reaches the fight
    // alone.
    auto map = ChooseLevelScene::create();
    g_GameInfo.levelId = 1;
    auto fight = FightScene::create();
    auto popup = eng::Layer::create();
    post(ev::kPopLayer, eng::Payload(popup));
    EXPECT_TRUE(map->getPopups().empty());
    EXPECT_EQ(fight->getPopups().size(), 1u);
}

TEST_F(SceneFlowTest, FightSceneClearsTheRunCounters) {
    g_GameInfo = GameInfo{};
    g_GameInfo.levelId = 1;
    // Values other than zero are planted first, so the zero sum below shows that creating the
    // scene cleared them.
    g_GameInfo.runCoin = g_GameInfo.runDiamond = g_GameInfo.runScore = g_GameInfo.killCount = 9;
    g_GameInfo.reviveCount = 2;
    auto fight = FightScene::create();
    EXPECT_EQ(g_GameInfo.runCoin + g_GameInfo.runDiamond + g_GameInfo.runScore + g_GameInfo.killCount +
                  g_GameInfo.reviveCount, 0);
    EXPECT_NE(fight->getFightLayer(), nullptr);
}

// Entering a fight lets the menus' pictures go once nothing else holds
// them; the fight's own pages and anything still shown stay.
TEST_F(SceneFlowTest, AFightLetsTheMenusPicturesGo) {
    eng::TextureCache& pages = eng::TextureCache::getInstance();
    // One pixel is enough for every page, since only the keys and who holds the texture matter
    // here.
    const eng::Image pixel(1, 1);
    for (const char* name : {"bg/home_bg.jpg", "home_layer/play_btn.png", "choose_level_layer/head_box.png",
                             "prepare_layer/stage.png", "spine/egg.png", "prepare_layer/slot_frame.png", "common.png",
                             "bg/bg_1.png", "spine/princess.png"})
        pages.addImage(name, pixel);
    // This pointer plays the part of a picture still on show. It is why slot_frame.png stays while
    // stage.png from the same folder goes.
    eng::TexturePtr shown = pages.getTextureForKey("prepare_layer/slot_frame.png");
    g_GameInfo = GameInfo{};
    g_GameInfo.levelId = 1;
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(FightScene::create());
    for (const char* gone : {"bg/home_bg.jpg", "home_layer/play_btn.png", "choose_level_layer/head_box.png",
                             "prepare_layer/stage.png", "spine/egg.png"})
        EXPECT_EQ(pages.getTextureForKey(gone), nullptr) << gone;
    for (const char* kept : {"prepare_layer/slot_frame.png", "common.png", "bg/bg_1.png", "spine/princess.png"})
        EXPECT_NE(pages.getTextureForKey(kept), nullptr) << kept;
    // The running scene is let go before the pages are emptied, so the next test finds neither.
    director.reset();
    pages.removeAllTextures();
}

// The loading screen's pages, sheets and skeletons are in before the logo
// ends, so the loading screen only counts them (headless: a page a frame).
TEST_F(SceneFlowTest, TheLogosTimeLoadsWhatTheLoadingScreenNeeds) {
    eng::connectResources(true);
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(LoadingScene::create());
    // Runs 74 frames, 1 to 74, which is still within the logo's time as the next check confirms.
    for (int frame = 1; frame < 75; ++frame) director.stepOnce();
    EXPECT_NE(dynamic_cast<LoadingScene*>(director.getRunningScene()), nullptr) << "the logo still shows";
    eng::TextureCache& pages = eng::TextureCache::getInstance();
    for (const char* page : LoadingLayer::kTextures) EXPECT_NE(pages.getTextureForKey(page), nullptr) << page;
    for (const char* sheet : LoadingLayer::kSheets)
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance().isSheetLoaded(sheet)) << sheet;
    GameSkeletonCache* skeletons = GameSkeletonCache::getInstance();
    EXPECT_NE(skeletons->getEnemySkeletonDataById(3016), nullptr);
    EXPECT_NE(skeletons->getWarningData(), nullptr);  // the last group
    director.reset();
    GameSkeletonCache::destoryGameSkeletonCache();
    eng::SpriteFrameCache::getInstance().removeAll();
    // Pending loads are cancelled before the textures are removed, so the cache is emptied with no
    // load outstanding.
    pages.cancelAsync();
    pages.removeAllTextures();
}

TEST(LoadingPercent, TruncatesTheShareOfLoadedPages) {
    // The share is taken of 22 pages and cut down, not rounded: 1 of 22 is 4.55 and shows 4, where
    // rounding would show 5. Only the last page may show 100.
    EXPECT_EQ(LoadingLayer::percentFor(1), 4);  // 4.55
    EXPECT_EQ(LoadingLayer::percentFor(11), 50);
    EXPECT_EQ(LoadingLayer::percentFor(21), 95);  // 95.45
    EXPECT_EQ(LoadingLayer::percentFor(22), 100);
}

// The start-up brings the free draw back on a new calendar day only.
TEST_F(SceneFlowTest, StartUpBringsTheFreeLotteryBackOnANewDay) {
    struct Case { int storedMonth, storedDay; std::tm today; bool freeAfter; };
    // Builds a local noon. std::tm counts years from 1900 and months from 0. The summer time flag
    // stays 0, so mktime may shift the hour by one, and from noon such a shift cannot change the
    // date.
    auto day = [](int year, int month, int mday) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = mday;
        t.tm_hour = 12;
        return t;
    };
    // The record keeps a month and a day but no year, so the same date a year later counts as the
    // same day. A difference in either number brings the draw back.
    const Case cases[] = {
        {3, 14, day(2026, 3, 14), false},  // the same day
        {3, 14, day(2027, 3, 14), false},  // the same date a year later
        {3, 14, day(2026, 3, 15), true},   // the next day
        {3, 14, day(2026, 4, 14), true},   // the same day of another month
    };
    for (const Case& c : cases) {
        UserDataManager& data = UserDataManager::getInstance();
        data.setIsFreeLottery(false);
        data.setFreeLotteryMonth(c.storedMonth);
        data.setFreeLotteryDay(c.storedDay);
        // The case's values are written out before the start-up runs, so the file and the record
        // in memory agree.
        data.saveUserData();
        // mktime may rewrite the structure it is given, so it works on a copy and the case stays
        // as written.
        std::tm t = c.today;
        std::time_t when = std::mktime(&t);
        // The clock must be fixed before launching, because the start-up compares today with the
        // stored date. The time is captured by value and so does not depend on this turn's locals.
        gameclock::setClock([when] { return when; });
        eng::ScenePtr first = app::applicationDidFinishLaunching();
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(data.getIsFreeLottery(), c.freeAfter) << c.today.tm_year + 1900 << "-" << c.today.tm_mon + 1
                                                        << "-" << c.today.tm_mday;
        EXPECT_FALSE(g_GameInfo.homeReady);
    }
}

}  // namespace
