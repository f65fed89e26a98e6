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

TEST_F(CampaignPlanTest, CoinsGoOnTheUpgradeWorthMostForItsPriceAndAreSavedForIt) {
    // Heroine level 1 -> 2 costs 200 and adds about a third to her shot's
    // damage; the pet's 100 buys a few points of lightning.
    UserDataManager& save = player(3, 150, 0);
    save.setPrincessLv(1);
    EXPECT_FALSE(pilot::nextPrepareStep(save).has_value()) << "150 coins are saved for the heroine, not spent on the pet";
    save.setCoin(50);
    auto step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::Heroine);
    EXPECT_TRUE(step->upgrade);

    save.setPrincessLv(10);  // the heroine at her top: the pet's turn
    step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::LeftPet);
    EXPECT_TRUE(step->upgrade);
    EXPECT_EQ(step->row, 0);
    save.setCoin(-150);
    EXPECT_FALSE(pilot::nextPrepareStep(save).has_value()) << "50 coins cover nothing";
}

TEST_F(CampaignPlanTest, FliesWhatAddsMostAndRaisesAnOwnedPetThatWillBeatWhatFlies) {
    // Twenty levels done: both pet slots and the equipment slot are open.
    UserDataManager& save = player(20, 0, 0);
    save.setPrincessLv(4);
    save.unlockPet(2003);
    save.setPetLv(2003, 3);
    save.setFightPetId(2003, 1);
    save.setPetLv(2001, 3);
    save.unlockEqu(8001);
    save.unlockEqu(8003);
    for (int i = 1; i < 5; ++i) save.upgradeEquLv(8001);
    save.setFightEquId(8001);
    // A weak heroine gains more from two side shots than from a fifth more damage.
    EXPECT_GT(pilot::equWorth(save, 8003), pilot::equWorth(save, 8001));
    auto step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::Equipment);
    EXPECT_TRUE(step->choose);
    EXPECT_FALSE(step->upgrade);
    EXPECT_EQ(step->row, 8003 - 8001);
    save.setFightEquId(8003);

    // Frost at level 1 hurts more than the lightning at level 3: it takes the weaker pet's slot.
    save.unlockPet(2002);
    step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::LeftPet);
    EXPECT_TRUE(step->choose);
    EXPECT_EQ(step->row, 2002 - 2001);

    // With the lightning at its top Frost stays on the bench, but raised it
    // beats the lightning: the coins go on it once the heroine is at her top.
    save.setPetLv(2001, 10);
    save.setPetLv(2003, 10);
    save.setPrincessLv(10);
    while (save.getEquLv(8001) < 12) save.upgradeEquLv(8001);
    save.setFightEquId(8001);  // at her top a third more damage beats the side shots
    save.setCoin(100);
    EXPECT_LT(pilot::petWorth(save, 2002), pilot::petWorth(save, 2001));
    step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->picker, Picker::LeftPet) << "raised in the picker of the slot it will take";
    EXPECT_TRUE(step->upgrade);
    EXPECT_FALSE(step->choose);
    EXPECT_EQ(step->row, 2002 - 2001);
    // A pet that would not clearly beat what flies is not raised: the
    // seeker at its top is about the lightning's worth, below the bombs'.
    save.unlockPet(2004);
    save.setPetLv(2002, 10);
    save.setFightPetId(2002, 0);
    step = pilot::nextPrepareStep(save);
    EXPECT_FALSE(step.has_value() && step->row == 2004 - 2001) << "the seeker is not worth raising over Frost and the bombs";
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

    save.setCoin(save.getPrincessUpPrice());  // the next upgrade is in reach again: buy it and retry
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

namespace {

// The price in coins or diamonds of the step the prepare screen would take, 0 for a choice.
int stepPrice(const UserDataManager& save, const PrepareStep& step) {
    if (step.unlock) return save.getEqumentPrice(8001 + step.row);
    if (!step.upgrade) return 0;
    switch (step.picker) {
        case Picker::Heroine: return save.getPrincessUpPrice();
        case Picker::Equipment: return tables::equUpPrice(save.getEquLv(8001 + step.row));
        default: return tables::petUpPrice(save.getPetLv(2001 + step.row));
    }
}

TEST_F(CampaignPlanTest, EveryPurchaseItChoosesIsCoveredAndALotteryDrawLeavesTheNextWishInHand) {
    struct Case {
        int done, coins, diamonds;
    };
    const Case cases[] = {{3, 0, 0},      {3, 199, 59},    {8, 100, 150},  {8, 5000, 299},
                          {15, 99, 79},   {15, 250, 80},   {20, 1200, 320}, {24, 3000, 610},
                          {32, 0, 2000},  {40, 100000, 5000}};
    for (const Case& c : cases) {
        UserDataManager& save = player(c.done, c.coins, c.diamonds);
        // Buy as the pilot would until it stops: nothing is ever bought on credit.
        for (int guard = 0; guard < 200; ++guard) {
            const int coins = save.getCoin(), diamonds = save.getDiamond();
            if (auto step = pilot::nextPrepareStep(save)) {
                const int price = stepPrice(save, *step);
                if (step->unlock) {
                    ASSERT_LE(price, diamonds) << "level " << c.done << ": unlocking equipment on credit";
                    save.setDiamond(-price);
                    save.unlockEqu(8001 + step->row);
                } else if (step->upgrade) {
                    ASSERT_LE(price, coins) << "level " << c.done << ": an upgrade on credit";
                    save.setCoin(-price);
                    if (step->picker == Picker::Heroine) save.setPrincessLv(save.getPrincessLv() + 1);
                    else if (step->picker == Picker::Equipment) save.upgradeEquLv(8001 + step->row);
                    else save.setPetLv(2001 + step->row, save.getPetLv(2001 + step->row) + 1);
                }
                if (step->choose) {
                    if (step->picker == Picker::Heroine) save.setFightRoleId(1001 + step->row);
                    else if (step->picker == Picker::Equipment) save.setFightEquId(8001 + step->row);
                    else save.setFightPetId(2001 + step->row, step->picker == Picker::LeftPet ? 0 : 1);
                }
            } else if (int pet = pilot::petToUnlock(save)) {
                ASSERT_LE(save.getPetPrice(pet), diamonds);
                save.setDiamond(-save.getPetPrice(pet));
                save.unlockPet(pet);
            } else if (int heroine = pilot::heroineToUnlock(save)) {
                ASSERT_LE(save.getPrincessPrice(heroine), diamonds);
                save.setDiamond(-save.getPrincessPrice(heroine));
                save.unlockPrincess(heroine);
            } else if (pilot::paidDrawWorthIt(save)) {
                auto wish = pilot::nextDiamondWish(save);
                ASSERT_GE(diamonds - pilot::paidDrawPrice(save), wish ? wish->price : 0)
                    << "level " << c.done << ": a draw that eats the savings";
                save.setDiamond(-pilot::paidDrawPrice(save));
                save.addLotteryCount();
            } else {
                break;
            }
            ASSERT_GE(save.getCoin(), 0);
            ASSERT_GE(save.getDiamond(), 0);
        }
        EXPECT_FALSE(pilot::nextPrepareStep(save).has_value()) << "level " << c.done << ": still buying after 200 steps";
    }
}

TEST_F(CampaignPlanTest, DiamondsGoOnOpenSlotsThenTheForgivingHeroinesThenTheCollection) {
    UserDataManager& save = player(15, 0, 0);
    auto wish = [&] { return pilot::nextDiamondWish(save); };
    ASSERT_TRUE(wish());
    EXPECT_EQ(wish()->id, 2003) << "the right pet slot is open and empty: the cheapest locked pet";
    save.unlockPet(2003);
    EXPECT_EQ(wish()->id, 8003) << "the equipment slot is open: the piece that adds most now (side shots)";
    save.unlockEqu(8003);
    EXPECT_EQ(wish()->id, 1002);
    EXPECT_EQ(wish()->price, save.getPrincessPrice(1002));
    save.unlockPrincess(1002);
    EXPECT_EQ(wish()->id, 1003);
    save.unlockPrincess(1003);
    EXPECT_EQ(wish()->id, 2002) << "then the pet that, raised, beats the lightning the most (Frost)";
    for (int id = 2001; id <= 2005; ++id) save.unlockPet(id);
    EXPECT_EQ(wish()->id, 8001) << "then the cheapest of the rest";
    for (int id = 8001; id <= 8005; ++id) save.unlockEqu(id);
    EXPECT_FALSE(wish());

    // With nothing left to wish for, spare diamonds go on the lottery.
    save.setDiamond(pilot::paidDrawPrice(save) - save.getDiamond());
    EXPECT_TRUE(pilot::paidDrawWorthIt(save));
    save.setDiamond(-1);
    EXPECT_FALSE(pilot::paidDrawWorthIt(save));

    // The heroine who revives herself flies once she is owned (and the open slots are filled).
    save.setFightPetId(2003, 1);
    save.setFightEquId(8003);
    auto step = pilot::nextPrepareStep(save);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->picker, Picker::Heroine);
    EXPECT_TRUE(step->choose);
    EXPECT_EQ(step->row, 1003 - 1001);
}

TEST_F(CampaignPlanTest, AGrindReplaysTheHighestLevelNotLostAndEndsOnceSomethingIsAffordable) {
    UserDataManager& save = player(13, 0, 0);
    pilot::Grind grind;
    EXPECT_FALSE(grind.active(save)) << "not started";
    grind.start(save);
    EXPECT_TRUE(grind.active(save));
    EXPECT_EQ(grind.level(save), 13) << "no level lost yet: the highest completed";
    grind.fightEnded(13, false);
    grind.fightEnded(12, false);
    EXPECT_EQ(grind.level(save), 11);
    grind.fightEnded(12, true);
    EXPECT_EQ(grind.level(save), 12);

    const int price = save.getPrincessUpPrice();
    save.setCoin(price);  // the heroine's next level is covered: back to the next level
    EXPECT_FALSE(grind.active(save));

    pilot::Grind spell;
    save.setCoin(-price);
    spell.start(save);
    for (int i = 0; i < pilot::Grind::kSpell; ++i) {
        EXPECT_TRUE(spell.active(save)) << "fight " << i;
        spell.fightEnded(12, true);
    }
    EXPECT_FALSE(spell.active(save)) << "a spell of grinding ends with a try of the next level";
    EXPECT_EQ(spell.fights(), pilot::Grind::kSpell);

    // Nothing left to buy at all: nothing to grind for.
    for (int id = 1002; id <= 1003; ++id) save.unlockPrincess(id);
    for (int id = 2002; id <= 2005; ++id) save.unlockPet(id);
    for (int id = 8001; id <= 8005; ++id) save.unlockEqu(id);
    save.setPrincessLv(10);
    save.setPetLv(2001, 10);
    EXPECT_FALSE(pilot::anythingLeftToBuy(save));
    pilot::Grind none;
    none.start(save);
    EXPECT_FALSE(none.active(save));
}

}  // namespace

namespace {

TEST_F(CampaignPlanTest, WhatIsLeftToBuyCountsTheCoinsForWhatFliesApart) {
    UserDataManager& save = player(15, 0, 0);
    save.setPrincessLv(9);
    save.setPetLv(2001, 9);
    save.unlockPet(2003);  // owned, at its top, on the bench
    save.setPetLv(2003, 10);
    save.unlockEqu(8001);
    while (save.getEquLv(8001) < 11) save.upgradeEquLv(8001);
    save.setFightEquId(8001);
    auto toTop = [](int (*price)(int), int top) {
        int sum = 0;
        for (int lv = 1; lv < top; ++lv) sum += price(lv);
        return sum;
    };
    const pilot::LeftToBuy left = pilot::leftToBuy(save);
    EXPECT_EQ(left.flyingCoins, save.getPrincessUpPrice(9) + tables::petUpPrice(9) + tables::equUpPrice(11));
    EXPECT_EQ(left.coins - left.flyingCoins, 3 * toTop(tables::petUpPrice, 10) + 4 * toTop(tables::equUpPrice, 12))
        << "three locked pets and four locked pieces from level 1; the benched pet at its top adds nothing";
}

}  // namespace
