// What the campaign's built-in player buys between levels, read from the
// record the way a player reads the prepare screen and the pet gallery.

#include <functional>

#include <gtest/gtest.h>

#include "engine/resources/FileUtils.h"
#include "game/devtools/autoplay/CampaignPlan.h"
#include "game/data/UserDataManager.h"
#include "support/GameRun.h"
#include "support/ScratchDir.h"

namespace {

using pilot::PrepareStep;
using Picker = PrepareStep::Picker;

class CampaignPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
    }
    // A player past the tutorial with `done` levels, the first pet flying
    // on the left, and exactly these coins and diamonds.
    UserDataManager& player(int done, int coins, int diamonds) {
        testsupport::saveWithLevelsDone(done, 2);
        UserDataManager& save = UserDataManager::getInstance();
        save.unlockPet(2001);
        save.setPetLv(2001, 1);
        save.setFightPetId(2001, 0);
        save.setCoin(coins - save.getCoin());
        save.setDiamond(diamonds - save.getDiamond());
        return save;
    }
    testsupport::ScratchDir dir{"campaign_plan"};
};

TEST_F(CampaignPlanTest, TheCheapestAffordableUpgradeComesFirstAndNothingWhenBroke) {
    // Heroine level 1 costs 200 to raise, the pet at level 1 costs 100.
    UserDataManager& save = player(3, 150, 0);
    auto step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::LeftPet);
    EXPECT_TRUE(step->upgrade);
    EXPECT_EQ(step->row, 0);

    save.setPetLv(2001, 10);  // the pet at its top: the heroine's turn once the coins cover her
    EXPECT_FALSE(pilot::nextPrepareStep(save).has_value());
    save.setCoin(50);
    step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::Heroine);
}

TEST_F(CampaignPlanTest, AnOpenPetSlotIsFilledBeforeAnyUpgradeAndDiamondsBuyThePetForIt) {
    // Level 8 opens the right pet slot; one pet owned, none to put there.
    UserDataManager& save = player(8, 5000, 100);
    EXPECT_EQ(pilot::petToUnlock(save), 0) << "the cheapest locked pet costs 150, 100 held";
    save.setDiamond(60);
    EXPECT_EQ(pilot::petToUnlock(save), 2003) << "2003 at 150 is the cheapest locked pet";
    save.unlockPet(2003);
    EXPECT_EQ(pilot::petToUnlock(save), 0) << "two slots, two pets";
    auto step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::RightPet);
    EXPECT_TRUE(step->choose);
    EXPECT_EQ(step->row, 2003 - 2001);

    // Before level 8 one slot is open and the first pet fills it.
    UserDataManager& early = player(7, 0, 1000);
    EXPECT_EQ(pilot::petToUnlock(early), 0);
}

}  // namespace

namespace {

TEST_F(CampaignPlanTest, ALevelLostThreeTimesWithOneLoadoutAndNothingToBuyIsStuck) {
    // Thirteen levels done, one pet flying, no coins nor diamonds: nothing to buy.
    UserDataManager& save = player(13, 0, 0);
    ASSERT_FALSE(pilot::nextPrepareStep(save).has_value());
    ASSERT_EQ(pilot::petToUnlock(save), 0);

    pilot::RetryWatch watch;
    watch.fightEnded(14, false, save);
    watch.fightEnded(14, false, save);
    EXPECT_FALSE(watch.stuck(save)) << "two losses are not yet a pattern";
    watch.fightEnded(14, false, save);
    EXPECT_TRUE(watch.stuck(save));
    EXPECT_EQ(watch.level(), 14);
    EXPECT_EQ(watch.losses(), 3);

    save.setCoin(100);  // the pet upgrade is in reach again: spend it and retry
    EXPECT_FALSE(watch.stuck(save));
}

TEST_F(CampaignPlanTest, AWinAnotherLevelOrAStrongerLoadoutStartsTheCountAgain) {
    UserDataManager& save = player(13, 0, 0);
    struct Case {
        const char* what;
        std::function<void(pilot::RetryWatch&)> between;  // after two losses of level 14
    };
    const Case cases[] = {
        {"a win", [&](pilot::RetryWatch& w) { w.fightEnded(14, true, save); }},
        {"a loss on another level", [&](pilot::RetryWatch& w) { w.fightEnded(15, false, save); }},
        {"a heroine upgrade", [&](pilot::RetryWatch&) { save.setPrincessLv(save.getPrincessLv() + 1); }},
        {"a pet upgrade", [&](pilot::RetryWatch&) { save.setPetLv(2001, 3); }},
    };
    for (const Case& c : cases) {
        pilot::RetryWatch watch;
        watch.fightEnded(14, false, save);
        watch.fightEnded(14, false, save);
        c.between(watch);
        watch.fightEnded(14, false, save);
        EXPECT_FALSE(watch.stuck(save)) << c.what;
        watch.fightEnded(14, false, save);
        watch.fightEnded(14, false, save);
        EXPECT_TRUE(watch.stuck(save)) << c.what << ": three losses with the new loadout";
    }

    // A watch whose level is no longer the next one (the record moved on) is not stuck.
    pilot::RetryWatch watch;
    for (int i = 0; i < 3; ++i) watch.fightEnded(12, false, save);
    EXPECT_FALSE(watch.stuck(save));
}

}  // namespace
