// A new player on a fresh machine, led through the whole tutorial: from an
// empty data folder through home, the tutorial level, the map and its
// screens, level 2 with the shield lesson, the first pet, and into level 3
// with that pet. Every touch goes through the platform's input the way a
// finger's would, landing where the tutorial's hand points; the fights are
// flown by the built-in player with the heroine kept unhurt. The save file
// on disk is checked after every step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/FindByTag.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/app/AppDelegate.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/app/HomeScene.h"
#include "game/data/SaveRecord.h"
#include "game/fight/FightLayer.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/store/CallJniUtil.h"
#include "game/store/HostApp.h"
#include "game/ui/fight/GameWinLayer.h"
#include "game/ui/fight/GuideLayer.h"
#include "support/FakePlatform.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

using eng::InputEvent;
using testsupport::touchEvent;

class TutorialPathTest : public ::testing::Test {
protected:
    void SetUp() override { quiet = testsupport::startGameRun(dir.str(), 5); }
    void TearDown() override { testsupport::endGameRun(quiet); }

    // --- time and touch -------------------------------------------------------

    void frame() {
        keepHeroineUnhurt();
        eng::Director::getInstance().runFrame(platform);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `done` holds; false (with the test failed) after `limit`.
    bool until(const std::function<bool()>& done, int limit, const std::string& what) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        ADD_FAILURE() << "waited " << limit << " frames for " << what;
        return done();
    }
    void tap(eng::Vec2 at) {
        platform.queueFrame({touchEvent(InputEvent::Type::TouchBegan, at.x, at.y)});
        platform.queueFrame({touchEvent(InputEvent::Type::TouchEnded, at.x, at.y)});
        frames(2);
    }
    void pressBack() {
        platform.queueFrame({testsupport::keyEvent(InputEvent::Type::KeyPressed, eng::KeyCode::Back)});
        platform.queueFrame({testsupport::keyEvent(InputEvent::Type::KeyReleased, eng::KeyCode::Back)});
        frames(2);
    }
    void swipe(eng::Vec2 from, eng::Vec2 to) {
        platform.queueFrame({touchEvent(InputEvent::Type::TouchBegan, from.x, from.y)});
        platform.queueFrame({touchEvent(InputEvent::Type::TouchMoved, to.x, to.y)});
        platform.queueFrame({touchEvent(InputEvent::Type::TouchEnded, to.x, to.y)});
        frames(3);
    }
    static eng::Vec2 centreOf(const eng::Node& node) {
        const eng::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // --- what is on the screen ------------------------------------------------

    static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }
    template <class T>
    static T* runningAs() {
        return dynamic_cast<T*>(running());
    }
    static GuideLayer* guide() {
        eng::Scene* scene = running();
        return scene ? scene->getChildByTag<GuideLayer>(GuideLayer::kTag) : nullptr;
    }
    template <class T>
    static T* childOfScene() {
        if (eng::Scene* scene = running())
            for (const eng::NodePtr& child : scene->getChildren())
                if (auto* t = dynamic_cast<T*>(child.get())) return t;
        return nullptr;
    }
    static bool talkShows() {
        GuideLayer* g = guide();
        return g && g->getMaskLayer() && !g->isTalkLocked() &&
               (g->getRoleTalkBox()->isVisible() || g->getBossTalkBox()->isVisible());
    }
    static bool pointing() {
        GuideLayer* g = guide();
        return g && g->getMaskLayer() && g->getTargetRect().has_value();
    }
    // Waits for the hand to point and taps where it points; answers what it pointed at.
    // (The shield lesson's hand sits just beside its button, on the button still.)
    eng::Node* tapWhereTheHandPoints(const std::string& what) {
        if (!until(pointing, 600, "the hand to point at " + what)) return nullptr;
        eng::Node* target = guide()->getTarget();
        const eng::Rect rect = *guide()->getTargetRect();
        EXPECT_TRUE(rect.containsPoint(guide()->getHand()->getPosition())) << what;
        tap({rect.getMidX(), rect.getMidY()});
        return target;
    }
    // Taps a talk through to its end.
    void tapThroughTalk(int lines, const std::string& what) {
        for (int i = 0; i < lines; ++i) {
            if (!until(talkShows, 600, what)) return;
            tap({360, 400});
        }
    }

    // --- fights ---------------------------------------------------------------

    void keepHeroineUnhurt() {
        if (auto* fight = runningAs<FightScene>())
            if (FightLayer* layer = fight->getFightLayer())
                if (Princess* heroine = layer->getPrincess(); heroine && !heroine->isGod()) heroine->getGodItem();
    }
    // The built-in player flies while no guide holds the screen.
    void flyUntil(const std::function<bool()>& done, int limit, const std::string& what) {
        auto* fight = runningAs<FightScene>();
        ASSERT_NE(fight, nullptr) << what;
        auto player = AutoPlayer::create(std::static_pointer_cast<FightLayer>(fight->getFightLayer()->ptr()));
        fight->addChild(player);
        until([&] { return done() || talkShows() || pointing(); }, limit, what);
        player->removeFromParent();
    }

    // --- the save on disk -----------------------------------------------------

    save::SaveRecord disk() const {
        auto bytes = eng::FileUtils::readFile(dir.file("userData.dat"));
        EXPECT_TRUE(bytes.has_value()) << "no save file";
        return bytes ? save::readRecord(*bytes).record : save::SaveRecord{};
    }
    int stage() const { return disk().getInt(save::kGuideStage); }

    void playLevelTwoAndThree();

    testsupport::FakePlatform platform;
    testsupport::ScratchDir dir{"tutorial_path"};
    eng::LogSink quiet;
};

TEST_F(TutorialPathTest, ANewPlayerIsLedFromHomeToLevelThreeWithHerFirstPet) {
    // Home, with the save created on the first start.
    eng::Director::getInstance().runWithScene(app::applicationDidFinishLaunching());
    ASSERT_TRUE(until([] { return g_GameInfo.homeReady; }, 600, "the home screen"));
    EXPECT_EQ(stage(), 0);
    tap({360, 110});

    // The tutorial level: the opening talk, the swipe and "go".
    ASSERT_TRUE(until([] { return runningAs<FightScene>() != nullptr; }, 10, "the tutorial fight"));
    EXPECT_EQ(g_GameInfo.levelId, 0);
    ASSERT_NE(guide(), nullptr);
    tapThroughTalk(2, "the opening talk");
    ASSERT_TRUE(until([] { return guide()->isSwipeEnabled(); }, 90, "the swipe hand"));
    swipe({250, 300}, {400, 300});
    ASSERT_TRUE(until([] { return guide()->getMaskLayer() == nullptr; }, 200, "go"));

    // The fight up to the boss's talk, her exit and the closing talk.
    flyUntil(talkShows, 60 * 300, "the tutorial boss's talk");
    ASSERT_TRUE(guide()->getBossTalkBox()->isVisible());
    tapThroughTalk(1, "the boss's talk");
    tapThroughTalk(2, "the closing talk");
    ASSERT_TRUE(until([] { return guide() == nullptr; }, 200, "the overlay to end"));
    flyUntil([] { return childOfScene<GameWinLayer>() != nullptr; }, 60 * 60, "the tutorial's win");
    ASSERT_NE(childOfScene<GameWinLayer>(), nullptr);
    {
        // The tutorial counts as level 1; every later lesson is still ahead.
        save::SaveRecord r = disk();
        EXPECT_EQ(r.getInt(save::kGuideStage), 1);
        EXPECT_EQ(r.getInt(save::kCompleteLevel), 1);
        EXPECT_EQ(r.getInt(save::kLevelStarNum, 0), childOfScene<GameWinLayer>()->getStars());
        for (size_t flag : {save::kGuideOver, save::kFightGuideOver, save::kGuideShieldOver, save::kGetPetGuideOver,
                            save::kPetFightGuideOver})
            EXPECT_FALSE(r.getFlag(flag)) << "flag at byte " << flag;
    }

    // The map points at the role button, and the back key cannot slip past it.
    auto* win = childOfScene<GameWinLayer>();
    eng::Node* next = eng::ui::findByTag(win, 100);
    ASSERT_NE(next, nullptr);
    tap(centreOf(*next));
    ASSERT_TRUE(until([] { return runningAs<ChooseLevelScene>() != nullptr; }, 10, "the map"));
    ASSERT_TRUE(until(pointing, 60, "the hand on the map"));
    pressBack();
    EXPECT_TRUE(runningAs<ChooseLevelScene>()->getPopups().empty()) << "no quit dialog during the lesson";
    EXPECT_TRUE(pointing());
    eng::Node* roleButton = tapWhereTheHandPoints("the role button");
    ASSERT_NE(roleButton, nullptr);
    EXPECT_EQ(roleButton->getTag(), 102);

    // The heroine gallery: one upgrade, then close.
    const int coins = disk().getInt(save::kCoin);
    ASSERT_NE(tapWhereTheHandPoints("the upgrade button"), nullptr);
    {
        save::SaveRecord r = disk();
        EXPECT_EQ(r.getInt(save::kPrincessLv), 2);
        EXPECT_LT(r.getInt(save::kCoin), coins);
        EXPECT_EQ(r.getInt(save::kGuideStage), 2);
    }
    ASSERT_NE(tapWhereTheHandPoints("the gallery's close button"), nullptr);
    EXPECT_EQ(stage(), 2);
    EXPECT_FALSE(disk().getFlag(save::kFightGuideOver)) << "set by level 2's Play, not before";
    playLevelTwoAndThree();
}

TEST_F(TutorialPathTest, AfterARestartMidLessonTheBackKeyTakesTheHandAwayWithItsScreen) {
    // She closed the heroine gallery and left the game: level 2 is next.
    {
        save::SaveRecord r = save::SaveRecord::defaults();
        r.setInt(save::kGuideStage, 2);
        r.setInt(save::kCompleteLevel, 1);
        r.setInt(save::kLevelStarNum, 2, 0);
        r.setInt(save::kPrincessLv, 2);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        std::string bytes(r.bytes.begin(), r.bytes.end());
        dir.write("userData.dat", bytes);
    }
    eng::Director::getInstance().runWithScene(app::applicationDidFinishLaunching());
    ASSERT_TRUE(until([] { return g_GameInfo.homeReady; }, 600, "the home screen"));
    tap({360, 110});
    ASSERT_TRUE(until([] { return runningAs<ChooseLevelScene>() != nullptr; }, 10, "the map"));
    auto* map = runningAs<ChooseLevelScene>();
    eng::Node* level2 = tapWhereTheHandPoints("level 2");
    ASSERT_NE(level2, nullptr);
    ASSERT_TRUE(until(pointing, 60, "the hand on Play"));

    pressBack();
    EXPECT_TRUE(map->getPopups().empty()) << "the back key is free once the role lesson is behind her";
    EXPECT_EQ(guide()->getMaskLayer(), nullptr) << "no panel left pointing at a closed screen";
    EXPECT_FALSE(guide()->getHand()->isVisible());
    EXPECT_EQ(stage(), 2);

    tap(centreOf(*level2));
    ASSERT_NE(tapWhereTheHandPoints("Play"), nullptr);
    ASSERT_TRUE(until([] { return runningAs<FightScene>() != nullptr; }, 10, "level 2"));
    EXPECT_EQ(g_GameInfo.levelId, 2);
    EXPECT_EQ(stage(), 3);
}

// From the map pointing at level 2 to level 3 flown with the first pet.
void TutorialPathTest::playLevelTwoAndThree() {
    auto* map = runningAs<ChooseLevelScene>();
    ASSERT_NE(map, nullptr);
    eng::Node* level2 = tapWhereTheHandPoints("level 2");
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(level2->getTag(), 2);

    // This map was built during the role lesson, so the back key stays
    // locked on it: the prepare screen cannot close under the hand.
    ASSERT_TRUE(until(pointing, 60, "the hand on Play"));
    pressBack();
    EXPECT_EQ(map->getPopups().size(), 1u);
    EXPECT_TRUE(pointing());
    ASSERT_NE(tapWhereTheHandPoints("Play"), nullptr);
    ASSERT_TRUE(until([] { return runningAs<FightScene>() != nullptr; }, 10, "level 2"));
    EXPECT_EQ(g_GameInfo.levelId, 2);
    {
        save::SaveRecord r = disk();
        EXPECT_TRUE(r.getFlag(save::kFightGuideOver));
        EXPECT_EQ(r.getInt(save::kGuideStage), 3);
        EXPECT_EQ(r.getInt(save::kLastPlayLv), 2);
        EXPECT_FALSE(r.getFlag(save::kGuideShieldOver));
    }

    // The shield lesson 3 s in.
    const uint64_t start = eng::Director::getInstance().getTotalFrames();
    flyUntil(pointing, 600, "the shield lesson");
    EXPECT_NEAR(static_cast<double>(eng::Director::getInstance().getTotalFrames() - start), 180.0, 3.0);
    EXPECT_TRUE(disk().getFlag(save::kGuideShieldOver));
    const int shields = disk().getInt(save::kShieldNum);
    eng::Node* shield = tapWhereTheHandPoints("the shield button");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getTag(), 104);
    EXPECT_EQ(disk().getInt(save::kShieldNum), shields - 1);
    flyUntil([] { return childOfScene<GameWinLayer>() != nullptr; }, 60 * 180, "level 2's win");
    ASSERT_NE(childOfScene<GameWinLayer>(), nullptr);
    EXPECT_EQ(disk().getInt(save::kCompleteLevel), 2);
    EXPECT_GT(disk().getInt(save::kLevelStarNum, 1), 0);
    tap(centreOf(*eng::ui::findByTag(childOfScene<GameWinLayer>(), 100)));

    // The first pet waits on the map; it hatches and the map points at level 3.
    ASSERT_TRUE(until([] { return runningAs<ChooseLevelScene>() != nullptr; }, 10, "the map after level 2"));
    EXPECT_EQ(stage(), 3);
    EXPECT_FALSE(disk().getFlag(save::kGetPetGuideOver));
    ASSERT_NE(tapWhereTheHandPoints("the tutorial pet"), nullptr);
    {
        save::SaveRecord r = disk();
        EXPECT_EQ(r.getInt(save::kGuideStage), 4);
        EXPECT_TRUE(r.getFlag(save::kGetPetGuideOver));
        EXPECT_FALSE(r.getFlag(save::kPetFightGuideOver));
        EXPECT_FALSE(r.getFlag(save::kGuideOver));
        EXPECT_EQ(r.getInt(save::kPetIds, 0), 2001);
    }
    eng::Node* level3 = tapWhereTheHandPoints("level 3");
    ASSERT_NE(level3, nullptr);
    EXPECT_EQ(level3->getTag(), 3);
    eng::Node* leftPet = tapWhereTheHandPoints("the left pet slot");
    ASSERT_NE(leftPet, nullptr);
    EXPECT_EQ(leftPet->getTag(), 302);
    ASSERT_NE(tapWhereTheHandPoints("the first pet's row"), nullptr);
    ASSERT_NE(tapWhereTheHandPoints("the choose button"), nullptr);
    {
        save::SaveRecord r = disk();
        EXPECT_TRUE(r.getFlag(save::kGuideOver));
        EXPECT_TRUE(r.getFlag(save::kPetFightGuideOver));
        EXPECT_EQ(r.getInt(save::kFightPetIds, 0), 2001);
    }
    ASSERT_TRUE(until([] { return guide() == nullptr; }, 10, "the overlay to go"));

    // Level 3 with the pet in the left slot, and no tutorial any more.
    eng::Node* play = nullptr;
    for (const eng::NodePtr& child : running()->getChildren())
        if (eng::Node* hit = eng::ui::findByTag(child.get(), 305)) play = hit;
    ASSERT_NE(play, nullptr);
    tap(centreOf(*play));
    ASSERT_TRUE(until([] { return runningAs<FightScene>() != nullptr; }, 10, "level 3"));
    EXPECT_EQ(g_GameInfo.levelId, 3);
    EXPECT_EQ(guide(), nullptr);
    const auto& pets = runningAs<FightScene>()->getFightLayer()->getPets();
    ASSERT_FALSE(pets.empty());
    EXPECT_EQ(pets[0]->getPetId(), 2001);
    {
        save::SaveRecord r = disk();
        EXPECT_EQ(r.getInt(save::kLastPlayLv), 3);
        EXPECT_EQ(r.getInt(save::kGuideStage), 4) << "a later Play leaves the stage alone";
        EXPECT_TRUE(r.getFlag(save::kGuideOver));
    }
}

}  // namespace
