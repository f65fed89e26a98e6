// A level played to its end by the built-in player lands on a result
// screen that has banked the run into the saved record.

#include <gtest/gtest.h>

#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/ui/fight/GameLoseLayer.h"
#include "game/ui/fight/GameWinLayer.h"
#include "ScreenFixture.h"

namespace {

// Lets the auto player fight level one frame by frame until a result screen shows, then reads the
// saved record again and compares its coins and the last analytics line with the run.
class AutoplayEndTest : public ScreenFixture {};

TEST_F(AutoplayEndTest, LevelOneEndsOnAResultScreenAfterBanking) {
    preloadFightArt();
    const int coinsBefore = data().getCoin();
    g_GameInfo.levelId = 1;
    auto fight = FightScene::create();
    attachAutoPlayer(*fight);
    director().replaceScene(fight);
    // The cap of 30000 frames ends the loop if no result ever shows; the assertion below then
    // stops the test.
    for (int f = 0; f < 30000 && !fight->isResultShown(); ++f) director().stepOnce();
    ASSERT_TRUE(fight->isResultShown());
    const int runCoin = g_GameInfo.runCoin;

    int screens = 0;
    for (const auto& child : fight->getChildren())
        screens += dynamic_cast<GameWinLayer*>(child.get()) != nullptr || dynamic_cast<GameLoseLayer*>(child.get()) != nullptr;
    EXPECT_EQ(screens, 1);

    // Loading the record again makes the coin check rest on what was saved, not just on what
    // memory still holds.
    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(data().getCoin(), coinsBefore + runCoin);
    const auto lines = analyticsLines();
    ASSERT_FALSE(lines.empty());
    const std::string last = lines.back().first;
    EXPECT_TRUE(last == "pass_level" || last == "lose_level") << last;
    EXPECT_EQ(lines.back().second, "{\"level_num\":1}");
}

}  // namespace
