// A player with three levels behind her plays the fourth and comes back to
// the map: home, a tap on level 4, Play, the fight flown by the built-in
// player, the win screen's Next, and the map showing level 4 done with the
// stars she won and level 5 open. Every tap goes through the platform's
// input the way a finger's does; the heroine is kept unhurt so the run is
// always won, whatever the balance of the level.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/director/Director.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/FindByTag.h"
#include "game/actors/princess/Princess.h"
#include "game/app/AppDelegate.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/devtools/autoplay/ScreenPilot.h"
#include "game/data/SaveRecord.h"
#include "game/fight/FightLayer.h"
#include "game/ui/fight/GameWinLayer.h"
#include "game/ui/progress/ChooseLevelLayer.h"
#include "game/ui/progress/PrepareLayer.h"
#include "engine/resources/FileUtils.h"
#include "support/FakePlatform.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

using eng::InputEvent;
using testsupport::touchEvent;

class MapToMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        quiet = testsupport::startGameRun(dir.str(), 4);
        testsupport::saveWithLevelsDone(3, 2);
    }
    void TearDown() override {
        pilot::ScreenPilot::uninstall();
        testsupport::endGameRun(quiet);
    }

    void frame() {
        if (auto* fight = runningAs<FightScene>())
            if (Princess* heroine = fight->getFightLayer()->getPrincess(); heroine && !heroine->isGod())
                heroine->getGodItem();
        eng::Director::getInstance().runFrame(platform);
    }
    bool until(const std::function<bool()>& done, int limit, const std::string& what) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        ADD_FAILURE() << "waited " << limit << " frames for " << what;
        return done();
    }
    void tap(const eng::Node& node) {
        const eng::Size size = node.getContentSize();
        const eng::Vec2 at = node.convertToWorldSpace({size.width / 2, size.height / 2});
        platform.queueFrame({touchEvent(InputEvent::Type::TouchBegan, at.x, at.y)});
        platform.queueFrame({touchEvent(InputEvent::Type::TouchEnded, at.x, at.y)});
        frame();
        frame();
    }
    template <class T>
    static T* runningAs() {
        return dynamic_cast<T*>(eng::Director::getInstance().getRunningScene());
    }
    template <class T>
    static T* topOf(ChooseLevelScene* map) {
        return map ? dynamic_cast<T*>(map->getPopups().top()) : nullptr;
    }
    static GameWinLayer* winScreen() {
        if (auto* fight = runningAs<FightScene>())
            for (const eng::NodePtr& child : fight->getChildren())
                if (auto* win = dynamic_cast<GameWinLayer*>(child.get())) return win;
        return nullptr;
    }
    // A done level's node holds its stars and, on normal levels, its number.
    static int starsOnDone(const eng::Node& node) {
        int stars = 0;
        for (const eng::NodePtr& child : node.getChildren())
            stars += dynamic_cast<eng::Sprite*>(child.get()) != nullptr && !dynamic_cast<eng::CharMapLabel*>(child.get());
        return stars;
    }
    save::SaveRecord disk() const {
        auto bytes = eng::FileUtils::readFile(dir.file("userData.dat"));
        EXPECT_TRUE(bytes.has_value()) << "no save file";
        return bytes ? save::readRecord(*bytes).record : save::SaveRecord{};
    }

    testsupport::FakePlatform platform;
    testsupport::ScratchDir dir{"map_to_map"};
    eng::LogSink quiet;
};

TEST_F(MapToMapTest, LevelFourPlayedFromTheMapIsShownDoneWithItsStarsBackOnTheMap) {
    eng::Director::getInstance().runWithScene(app::applicationDidFinishLaunching());
    ASSERT_TRUE(until([] { return g_GameInfo.homeReady; }, 600, "the home screen"));
    platform.queueFrame({touchEvent(InputEvent::Type::TouchBegan, 360, 110)});
    platform.queueFrame({touchEvent(InputEvent::Type::TouchEnded, 360, 110)});
    ASSERT_TRUE(until([] { return runningAs<ChooseLevelScene>() != nullptr; }, 10, "the map"));

    // The map opens on the last level played; level 4 is the current one.
    auto* levels = dynamic_cast<ChooseLevelLayer*>(runningAs<ChooseLevelScene>()->getLevelLayer());
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->getLevelNode(4), nullptr);
    ASSERT_NE(levels->getHeadMarker(), nullptr);
    EXPECT_FLOAT_EQ(levels->getHeadMarker()->getPositionY(), levels->getLevelNode(4)->getPositionY() + 85.0f);
    tap(*levels->getLevelNode(4));
    auto* prepare = topOf<PrepareLayer>(runningAs<ChooseLevelScene>());
    ASSERT_NE(prepare, nullptr) << "level 4 did not open the prepare screen";
    tap(*prepare->getPlayButton());
    ASSERT_TRUE(until([] { return runningAs<FightScene>() != nullptr; }, 10, "level 4's fight"));
    EXPECT_EQ(g_GameInfo.levelId, 4);

    // The fight flown as --autoplay flies it, to the win screen and its count-up.
    pilot::ScreenPilot::install({.fly = true});
    ASSERT_TRUE(until([] { return winScreen() && winScreen()->isCloseShown(); }, 60 * 240, "the win screen"));
    const int stars = winScreen()->getStars();
    EXPECT_GE(stars, 1);
    {
        save::SaveRecord r = disk();
        EXPECT_EQ(r.getInt(save::kCompleteLevel), 4);
        EXPECT_EQ(r.getInt(save::kLevelStarNum, 3), stars);
    }
    eng::Node* next = eng::ui::findByTag(winScreen(), 100);
    ASSERT_NE(next, nullptr);
    tap(*next);

    // Back on the map: level 4 done with its stars, level 5 the current one.
    ASSERT_TRUE(until([] { return runningAs<ChooseLevelScene>() != nullptr; }, 10, "the map again"));
    levels = dynamic_cast<ChooseLevelLayer*>(runningAs<ChooseLevelScene>()->getLevelLayer());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(starsOnDone(*levels->getLevelNode(4)), stars);
    EXPECT_EQ(starsOnDone(*levels->getLevelNode(3)), 2);
    ASSERT_NE(levels->getHeadMarker(), nullptr);
    EXPECT_FLOAT_EQ(levels->getHeadMarker()->getPositionY(), levels->getLevelNode(5)->getPositionY() + 85.0f);
    EXPECT_EQ(levels->getLevelNode(6)->getChildrenCount(), 1u) << "level 6 is still locked: its greyed number only";
}

}  // namespace

namespace {

// The campaign's built-in player between two levels: from home to the map,
// the next open level, the prepare screen, where coins go on upgrades
// (cheapest first) before Play.
TEST_F(MapToMapTest, TheCampaignPlayerSpendsItsCoinsOnThePrepareScreenBeforePlayingTheNextLevel) {
    UserDataManager& save = UserDataManager::getInstance();
    save.setCoin(5000 - save.getCoin());
    save.saveUserData();
    const int heroineLv = save.getPrincessLv();
    const int petLv = save.getPetLv(save.getFightPetId(0));
    pilot::ScreenPilot::install({.fly = true, .tapThrough = true, .useHud = true});
    eng::Director::getInstance().runWithScene(app::applicationDidFinishLaunching());
    ASSERT_TRUE(until([] { return runningAs<FightScene>() != nullptr; }, 60 * 60, "the campaign's next fight"));
    EXPECT_EQ(g_GameInfo.levelId, 4);
    save::SaveRecord r = disk();
    EXPECT_LT(r.getInt(save::kCoin), 5000);
    EXPECT_GT(r.getInt(save::kPrincessLv) - heroineLv + (petLv ? r.getInt(save::kPetLv, 0) - petLv : 0), 1)
        << "more than one upgrade was affordable";
    // What is left buys nothing more the plan wants.
    EXPECT_FALSE(pilot::nextPrepareStep(save).has_value());
}

}  // namespace
