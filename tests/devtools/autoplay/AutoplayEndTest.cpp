// A level played to its end by the built-in player lands on a result
// screen that has banked the run into the saved record.

#include <gtest/gtest.h>

#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/devtools/autoplay/ScreenPilot.h"
#include "game/fight/FightLayer.h"
#include "game/ui/fight/FightMenuLayer.h"
#include "game/ui/fight/GameLoseLayer.h"
#include "game/ui/fight/GameWinLayer.h"
#include "support/ScreenFixture.h"

namespace {

class AutoplayEndTest : public ScreenFixture {};

TEST_F(AutoplayEndTest, LevelOneEndsOnAResultScreenAfterBanking) {
    preloadFightArt();
    const int coinsBefore = data().getCoin();
    g_GameInfo.levelId = 1;
    auto fight = FightScene::create();
    attachAutoPlayer(*fight);
    director().replaceScene(fight);
    for (int f = 0; f < 30000 && !fight->isResultShown(); ++f) director().stepOnce();
    ASSERT_TRUE(fight->isResultShown());
    const int runCoin = g_GameInfo.runCoin;

    int screens = 0;
    for (const auto& child : fight->getChildren())
        screens += dynamic_cast<GameWinLayer*>(child.get()) != nullptr || dynamic_cast<GameLoseLayer*>(child.get()) != nullptr;
    EXPECT_EQ(screens, 1);

    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(data().getCoin(), coinsBefore + runCoin);
    const auto lines = analyticsLines();
    ASSERT_FALSE(lines.empty());
    const std::string last = lines.back().first;
    EXPECT_TRUE(last == "pass_level" || last == "lose_level") << last;
    EXPECT_EQ(lines.back().second, "{\"level_num\":1}");
}

// The built-in player of a --level run taps the rampage once the clovers
// have filled the energy bar, and the heroine rampages; with the bar short
// of full it leaves the button alone.
TEST_F(AutoplayEndTest, TheBuiltInPlayerUsesTheRampageWhenTheBarIsFull) {
    preloadFightArt();
    g_GameInfo.levelId = 9;
    auto fight = FightScene::create();
    pilot::ScreenPilot::install({.fly = true, .tapThrough = true, .useRampage = true});
    director().replaceScene(fight);
    watch(ev::kUseRampage);
    FightLayer* field = fight->getFightLayer();
    for (int f = 0; f < 600 && !field->isTouchEnabled(); ++f) director().stepOnce();
    ASSERT_TRUE(field->isTouchEnabled()) << "the fight never started";
    const int clover = data().getItemDataById(FightMenuLayer::kCloverItem);
    ASSERT_GT(clover, 0);
    const int full = (100 + clover - 1) / clover;
    for (int i = 0; i < full - 1; ++i) post(ev::kUpdateEnergy);
    for (int f = 0; f < 300; ++f) director().stepOnce();
    EXPECT_EQ(postedCount(ev::kUseRampage), 0) << "the bar is not full yet";
    post(ev::kUpdateEnergy);
    for (int f = 0; f < 300 && postedCount(ev::kUseRampage) == 0; ++f) director().stepOnce();
    EXPECT_EQ(postedCount(ev::kUseRampage), 1);
    EXPECT_EQ(field->getPrincess()->getRampagesUsed(), 1);
    EXPECT_GT(field->getPrincess()->getRampageTime(), 0.0f);
    pilot::ScreenPilot::uninstall();
}

}  // namespace
