// The end of a run as the player meets it: what the win and lose screens
// bank, record and report, the count-up, and the revive and pause choices.

#include <gtest/gtest.h>

#include <cmath>

#include "game/app/AppDelegate.h"
#include "game/app/FightScene.h"
#include "game/ui/fight/FightMenuLayer.h"
#include "game/core/GameEvents.h"
#include "game/actors/princess/Princess.h"
#include "game/fight/FightLayer.h"
#include "game/ui/fight/GameLoseLayer.h"
#include "game/ui/fight/GameWinLayer.h"
#include "game/ui/fight/PauseLayer.h"
#include "game/ui/fight/RelifeLayer.h"
#include "support/ScreenFixture.h"

namespace {

// Drives the end-of-run screens with g_GameInfo as the channel between a run and its screen.
// Level, kills and run coins go into that global first, because the screens take their figures
// from it; the win helper then sets the total the stars are measured against and adds the layer to
// the scene. Results are read back from the user data, from the analytics lines or, after a
// reload, from the save file. Later cases put a whole FightScene on the director and look for the
// screen among the fight's children.
class ResultTest : public ScreenFixture {
protected:
    std::shared_ptr<GameWinLayer> win(int level, int kills, int total) {
        g_GameInfo.levelId = level;
        g_GameInfo.killCount = kills;
        auto layer = GameWinLayer::create();
        layer->setStarNum(total);
        scene->addChild(layer);
        return layer;
    }
};

// The table pins the edges at 30%, 60% and 90% of the total. Of 40 kills, 12 are exactly 30% and
// earn the first star while 11 earn none; 24 and 36 do the same for the second and third. The pair
// 6 of 10 repeats the 60% edge on another total.
TEST_F(ResultTest, StarsByShareOfKills) {
    // T x ratio exactly earns that star.
    const struct { int kills, total, stars; } cases[] = {
        {0, 40, 0}, {11, 40, 0}, {12, 40, 1}, {23, 40, 1}, {24, 40, 2}, {35, 40, 2}, {36, 40, 3}, {40, 40, 3}, {6, 10, 2},
    };
    for (auto c : cases) EXPECT_EQ(GameWinLayer::starsFor(c.kills, c.total), c.stars) << c.kills << "/" << c.total;
}

TEST_F(ResultTest, ThreeStarBonusPaysOnceAndStarsNeverDrop) {
    const int bonus = data().getItemDataById(6002);
    const int before = data().getDiamond();
    auto first = win(5, 40, 40);
    EXPECT_EQ(first->getStars(), 3);
    EXPECT_EQ(first->starRewardString(), "x1");
    EXPECT_EQ(data().getDiamond(), before + bonus);
    EXPECT_EQ(data().getLevelStarNum(5), 3);

    // Level 5 already holds three stars, so a second 40 of 40 pays nothing and the balance stays
    // at before + bonus.
    auto again = win(5, 40, 40);
    EXPECT_EQ(again->starRewardString(), "x0");
    EXPECT_EQ(data().getDiamond(), before + bonus);

    // 12 of 40 is worth one star for this run, while the stored record keeps the best result so
    // far.
    auto worse = win(5, 12, 40);
    EXPECT_EQ(worse->getStars(), 1);
    EXPECT_EQ(data().getLevelStarNum(5), 3);
}

TEST_F(ResultTest, WinBanksRecordsProgressAndReports) {
    // setCompleteLevel takes a difference, not the new level: with 0 stored it is given 4, with 6
    // stored it is given -2, and both end at 4.
    data().setCompleteLevel(4 - data().getCompleteLevel());
    const int coins = data().getCoin(), diamonds = data().getDiamond(), kills = data().getKillNum();
    g_GameInfo.runCoin = 55;
    g_GameInfo.runDiamond = 7;
    // 17 of 40 is 42.5%, one star, so no three-star bonus mixes into the diamond sum checked
    // below.
    win(5, 17, 40);
    EXPECT_EQ(data().getCoin(), coins + 55);
    EXPECT_EQ(data().getDiamond(), diamonds + 7);
    EXPECT_EQ(data().getKillNum(), kills + 17);
    EXPECT_EQ(data().getCompleteLevel(), 5);

    // Level 3 below the completed 5: no new high mark.
    g_GameInfo.runCoin = g_GameInfo.runDiamond = 0;
    win(3, 0, 40);
    EXPECT_EQ(data().getCompleteLevel(), 5);

    // The record on disk holds the bank.
    UserDataManager::getInstance().loadUserData();
    // Nothing in this case saves by hand, so these values come back from the file because the win
    // screens wrote them. The level 3 win added zero coins and kills, which leaves the first win's
    // sums intact.
    EXPECT_EQ(data().getCoin(), coins + 55);
    EXPECT_EQ(data().getKillNum(), kills + 17);

    using Line = std::pair<std::string, std::string>;
    // The order counts as well: the new high mark is reported before the pass itself, and the
    // replay of level 3 reports a pass alone.
    const std::vector<Line> expected = {{"max_pass_level", "{\"level_num\":5}"},
                                        {"pass_level", "{\"level_num\":5}"},
                                        {"pass_level", "{\"level_num\":3}"}};
    EXPECT_EQ(analyticsLines(), expected);
}

TEST_F(ResultTest, CountUpStepsAndThenShowsClose) {
    // The step grows with the amount so that a rich run does not count for ages: 100 coins still
    // go one by one, 101 already go in tens, and an empty run keeps a step of 1 and must still
    // reach the close button.
    const struct { int coins, step, ticks; } cases[] = {{100, 1, 100}, {101, 10, 11}, {0, 1, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.coins);
        g_GameInfo.runCoin = c.coins;
        auto layer = win(1, 0, 40);
        frames(600);  // the star animation runs out and the count begins
        EXPECT_FALSE(layer->isCounting());
        EXPECT_TRUE(layer->isCloseShown());
        EXPECT_EQ(layer->getScoreStep(), c.step);
        EXPECT_EQ(layer->scoreString(), std::to_string(c.coins));
        layer->removeFromParent();
    }
    // Step by step: never past the run's coins.
    g_GameInfo.runCoin = 101;
    auto layer = win(1, 0, 40);
    // Advances frame by frame to stop as soon as the count begins. No scheduled step may have run
    // by then, or the first value seen would not be 10. The limit of 600 turns a count that never
    // starts into a failure instead of an endless loop.
    for (int f = 0; f < 600 && !layer->isCounting(); ++f) frames(1);
    ASSERT_TRUE(layer->isCounting());
    layer->unschedule("showScore");  // stepped by hand from here
    std::vector<int> seen;
    for (int i = 0; i < 20; ++i) {
        layer->showScore(0.02f);
        seen.push_back(layer->getShownScore());
    }
    EXPECT_EQ(seen[0], 10);
    EXPECT_EQ(seen[9], 100);
    // Ten steps of 10 reach 100; the eleventh would give 110 and is cut to 101. The remaining
    // calls up to 20 show that the value then stays put.
    EXPECT_EQ(seen[10], 101);
    EXPECT_EQ(seen.back(), 101);
}

TEST_F(ResultTest, EquipmentBonusRaisesTheBankedDiamondsOnBothScreens) {
    data().unlockEqu(8005);
    while (data().getEquLv(8005) < 9) data().upgradeEquLv(8005);
    data().setFightEquId(8005);
    ASSERT_NEAR(data().getEqumentNum(8005), 1.5f, 1e-5f);
    // The fight records the equipment it flies with (here the saved choice).
    g_GameInfo.equId = 8005;
    g_GameInfo.equValue = data().getEqumentNum(8005);
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "lose");
        const int before = data().getDiamond();
        // Set again in each round, because the screen writes the raised amount back into
        // runDiamond.
        g_GameInfo.runDiamond = 7;
        g_GameInfo.levelId = 2;
        if (won)
            scene->addChild(GameWinLayer::create());
        else
            scene->addChild(GameLoseLayer::create());
        // 7 x 1.5 is 10.5, and the fraction is dropped. The bank must receive this same 10, not
        // the 7 that was collected.
        EXPECT_EQ(g_GameInfo.runDiamond, 10);
        EXPECT_EQ(data().getDiamond(), before + 10);
    }
}

TEST_F(ResultTest, LoseBanksAndReports) {
    g_GameInfo.levelId = 6;
    g_GameInfo.runCoin = 30;
    g_GameInfo.runDiamond = 2;
    g_GameInfo.killCount = 9;
    const int coins = data().getCoin(), kills = data().getKillNum();
    scene->addChild(GameLoseLayer::create());
    EXPECT_EQ(data().getCoin(), coins + 30);
    EXPECT_EQ(data().getKillNum(), kills + 9);
    using Line = std::pair<std::string, std::string>;
    // Comparing the whole list also rules out a stray pass report next to the loss.
    EXPECT_EQ(analyticsLines(), (std::vector<Line>{{"lose_level", "{\"level_num\":6}"}}));
}

TEST_F(ResultTest, TutorialWinOpensTheMap) {
    g_GameInfo.levelId = 0;
    win(0, 10, 10);
    EXPECT_GE(data().getCompleteLevel(), 1);
    EXPECT_EQ(data().getGuideStage(), 1);
    // The tutorial is level 0, yet its three stars are filed under level 1, unlike level 5 above,
    // which keeps its own number.
    EXPECT_EQ(data().getLevelStarNum(1), 3);
}

TEST_F(ResultTest, ReviveShowsTheStockAndSpendsOne) {
    data().addRelifeItemNum(3 - data().getRelifeItemNum());
    watch(ev::kRoleRelife);
    auto relife = RelifeLayer::create();
    scene->addChild(relife);
    EXPECT_EQ(relife->countText(), "(3)");
    relife->clickConfirmBtn();
    EXPECT_EQ(postedCount(ev::kRoleRelife), 1);
    // The shared pointer held here keeps the layer alive after it has left the scene, so its
    // parent can still be asked for.
    EXPECT_EQ(relife->getParent(), nullptr);
    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(data().getRelifeItemNum(), 2);
}

TEST_F(ResultTest, RestartFromPauseDiscardsTheRun) {
    g_GameInfo.levelId = 1;
    auto fight = FightScene::create();
    director().replaceScene(fight);
    frames(2);
    const int coins = data().getCoin();
    g_GameInfo.runCoin = 40;
    g_GameInfo.runDiamond = 3;
    auto pause = PauseLayer::create();
    fight->addChild(pause);
    director().pause();
    pause->clickRestartBtn();
    frames(2);
    EXPECT_FALSE(director().isPaused());
    // The old scene is still held by fight, so its address cannot be reused and a different
    // pointer really means a new scene.
    EXPECT_NE(director().getRunningScene(), fight.get());
    EXPECT_EQ(g_GameInfo.runCoin, 0);
    EXPECT_EQ(g_GameInfo.runDiamond, 0);
    // Unlike the win and lose screens, a restart banks nothing: the 40 coins put into the run are
    // gone.
    EXPECT_EQ(data().getCoin(), coins);
}

TEST_F(ResultTest, MusicSwitchFromPause) {
    const bool was = data().isMusicOn();
    auto pause = PauseLayer::create();
    scene->addChild(pause);
    pause->clickMusicBtn();
    EXPECT_EQ(data().isMusicOn(), !was);
    pause->clickMusicBtn();
    EXPECT_EQ(data().isMusicOn(), was);
}

}  // namespace

namespace {

TEST_F(ResultTest, LosingTheWindowPausesAFight) {
    g_GameInfo.levelId = 1;
    auto fight = FightScene::create();
    director().replaceScene(fight);
    frames(2);
    app::applicationLostFocus();
    EXPECT_TRUE(director().isPaused());
    ASSERT_NE(fight->getMenuLayer(), nullptr);
    // The fight's menu layer owns the pause screen; the pointer is only borrowed and relies on the
    // second loss of focus leaving that screen in place.
    auto* pause = dynamic_cast<PauseLayer*>(fight->getMenuLayer()->getChildByTag(PauseLayer::kTag));
    ASSERT_NE(pause, nullptr);
    app::applicationLostFocus();  // a second loss opens no second screen
    pause->clickConBtn();
    EXPECT_FALSE(director().isPaused());
}

}  // namespace

namespace {

template <class T>
int childrenOf(const eng::Node& node) {
    int n = 0;
    // Looks at direct children only. A failed cast gives null, so each child adds 1 or 0, and
    // classes derived from T count too.
    for (const auto& child : node.getChildren()) n += dynamic_cast<T*>(child.get()) != nullptr;
    return n;
}

TEST_F(ResultTest, AHitWithNoReviveLeftSpinsTheHeroineAwayAndEndsOnTheLoseScreen) {
    // Her whole movement stops with the shake, her death spin must still play.
    g_GameInfo.levelId = 1;
    // Adding the negative stock brings it to zero, so the hit leads to her death and not to the
    // revive offer.
    data().addRelifeItemNum(-data().getRelifeItemNum());
    auto fight = FightScene::create();
    director().replaceScene(fight);
    frames(60);
    FightLayer* layer = fight->getFightLayer();
    layer->roleBeHit();
    ASSERT_TRUE(layer->getRoleIsDie());
    // 0.56 s of shake, then 0.6 s of spin.
    frames(34 + 36 + 2);
    // The wait above counts 60 frames a second: 0.56 s is 33.6, rounded up to 34, and 0.6 s is 36,
    // plus two spare. The spin ends with her width at zero.
    EXPECT_FLOAT_EQ(layer->getPrincess()->getScaleX(), 0.0f);
    EXPECT_EQ(childrenOf<GameLoseLayer>(*fight), 1);
    EXPECT_TRUE(fight->isResultShown());
    EXPECT_EQ(fight->getRunResult().result, "lose");
}

TEST_F(ResultTest, GivingUpTheReviveEndsOnOneLoseScreen) {
    g_GameInfo.levelId = 1;
    // One revive is in stock, so the loss comes from declining it, and the count must still be 1
    // at the end.
    data().addRelifeItemNum(1 - data().getRelifeItemNum());
    auto fight = FightScene::create();
    director().replaceScene(fight);
    frames(2);
    auto relife = RelifeLayer::create();
    fight->addChild(relife);
    relife->clickCancelBtn();
    frames(60);
    fight->gameOver();  // a second end signal brings no second screen
    frames(60);
    EXPECT_EQ(childrenOf<GameLoseLayer>(*fight), 1);
    EXPECT_EQ(data().getRelifeItemNum(), 1);
    const auto lines = analyticsLines();
    // Must hold before lines[0] is read. A single line also shows that the second end signal did
    // not report the loss twice.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "lose_level");
}

}  // namespace
