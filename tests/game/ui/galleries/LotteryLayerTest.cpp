// The lottery: the fixed first draws, the free draw and the rising price,
// the equipment segment, segment 5 once everything is owned, the spin's
// angles and length, and leaving mid-spin (the drawn prize is still granted).

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "game/data/LocalClock.h"
#include "game/ui/progress/LotteryLayer.h"
#include "game/ui/progress/LotteryRewardLayer.h"
#include "GalleryFixture.h"

namespace {

// Runs the lottery wheel under a fixed clock, so that the date of the free draw is known. A draw
// goes through a fixed order: pay or use the free draw, settle the segment, spin in three legs,
// then grant the prize and show the reward pop-up. The first five draws of a save follow a set
// list, so cases that need a certain segment first raise the draw count to five and then seed the
// generator with seedFor. The pop-up has to be closed before the next draw, which the draw helper
// does.
class LotteryLayerTest : public gallerytest::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        // 2026-12-23 at noon UTC.
        gameclock::setClock([] { return static_cast<std::time_t>(1798027200); });
    }
    // The replacement clock is taken out here so that its date does not carry over into other
    // tests.
    void TearDown() override {
        gameclock::setClock({});
        GalleryFixture::TearDown();
    }
    std::shared_ptr<LotteryLayer> openWheel() {
        auto layer = open(LotteryLayer::create());
        frames(1);
        return layer;
    }
    // One draw through the button; the spin is waited out and the reward
    // pop-up closed. Answers the segment it stopped on.
    int draw(LotteryLayer& layer) {
        layer.clickLotteryBtn(layer.getDrawButton(), 2);
        seconds(LotteryLayer::kSpinTime + 0.1f);
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(layer.isReady());
        // There is no pop-up when the draw was refused for lack of diamonds, hence the check.
        if (top<LotteryRewardLayer>()) top<LotteryRewardLayer>()->clickConfirmBtn();
        return layer.getCurrentSegment();
    }
    // Seeds the game generator so that its next roll of 1..100 selects `segment`.
    static void seedFor(const LotteryLayer& layer, int segment) {
        // Repeats the wheel's weighted choice for one seed after another: the first segment whose
        // running total exceeds the roll wins. With weights of 20 and 30, say, a roll of 19 gives
        // segment 1 and a roll of 20 gives segment 2. If no total exceeds the roll, k ends at 9
        // and the seed is passed over.
        for (unsigned seed = 1; seed < 100000; ++seed) {
            eng::seedRandom(seed);
            int roll = eng::randomInt(1, 100);
            int total = 0, k = 1;
            for (; k <= 8; ++k) {
                total += layer.getSegment(k).weight;
                if (total > roll) break;
            }
            if (k == segment) {
                // The trial roll used up a number, so the generator is set back; the draw must
                // come next, before anything else takes a random number.
                eng::seedRandom(seed);
                return;
            }
        }
        FAIL() << "no seed lands on segment " << segment;
    }
};

TEST_F(LotteryLayerTest, TheFirstFiveDrawsAreFixedAndThePriceRises) {
    save().setIsFreeLottery(true);
    save().setDiamond(1000);
    auto layer = openWheel();
    // The last check of this case adds the bare count of segment 2, which is right only while one
    // unit of item 6001 is worth one diamond.
    ASSERT_EQ(save().getItemDataById(6001), 1);
    EXPECT_TRUE(layer->getFreeCaption()->isVisible());
    EXPECT_FALSE(layer->getPriceLabel()->isVisible());

    tap(*layer->getDrawButton());
    EXPECT_FALSE(layer->isReady());
    EXPECT_EQ(posts(ev::kUpdateLotteryTip), 1u);
    EXPECT_FALSE(save().getIsFreeLottery());
    // Noon UTC is the 23rd for local offsets from -12 hours to just under +12, so the stored day
    // does not depend on the machine's time zone there.
    EXPECT_EQ(save().getFreeLotteryMonth(), 12);
    EXPECT_EQ(save().getFreeLotteryDay(), 23);
    EXPECT_TRUE(layer->getPriceCaption()->isVisible());
    EXPECT_TRUE(layer->getCurrencyMark()->isVisible());
    seconds(LotteryLayer::kSpinTime + 0.1f);
    EXPECT_EQ(layer->getCurrentSegment(), 1);
    ASSERT_NE(top<LotteryRewardLayer>(), nullptr);
    EXPECT_EQ(top<LotteryRewardLayer>()->getRewardId(), layer->getSegment(1).rewardId);
    top<LotteryRewardLayer>()->clickConfirmBtn();
    EXPECT_EQ(layer->getPriceLabel()->getString(), "x11");
    EXPECT_EQ(layer->getPrice(), 11);

    std::vector<int> segments{1};
    for (int paid : {11, 12, 13, 14}) {
        int before = save().getDiamond();
        int coins = save().getCoin();
        segments.push_back(draw(*layer));
        // Segment 2 pays diamonds, so its prize has to be added back to the balance. It comes up
        // in the last draw: 14 are paid and the count times the item's value returns.
        int gained = segments.back() == 2 ? layer->getSegment(2).count * save().getItemDataById(6001) : 0;
        EXPECT_EQ(save().getDiamond(), before - paid + gained) << "draw " << segments.size();
        (void)coins;
    }
    EXPECT_EQ(segments, (std::vector<int>{1, 7, 3, 6, 2}));
    EXPECT_EQ(save().getLotteryCount(), 5);
    save().loadUserData();
    EXPECT_EQ(save().getLotteryCount(), 5);
    EXPECT_EQ(save().getDiamond(), 1000 - 11 - 12 - 13 - 14 + layer->getSegment(2).count);
}

TEST_F(LotteryLayerTest, TheFreeDrawIsSpentOnDiskTheMomentTheWheelStarts) {
    save().setIsFreeLottery(true);
    // Puts the unused free draw on disk first. Otherwise the reload below could find it gone
    // without the wheel having written anything.
    save().saveUserData();
    auto layer = openWheel();
    tap(*layer->getDrawButton());
    ASSERT_FALSE(layer->isReady()) << "the wheel is spinning";

    // Read back from the file while the wheel still turns: quitting now must
    // not give the player the day's free draw again.
    save().loadUserData();
    EXPECT_FALSE(save().getIsFreeLottery());
    EXPECT_EQ(save().getFreeLotteryMonth(), 12);
    EXPECT_EQ(save().getFreeLotteryDay(), 23);
}

TEST_F(LotteryLayerTest, TheEquipmentSegmentGrantsTheFirstLockedPieceOrDiamonds) {
    // Five counted draws put the wheel past its fixed list, so the seeded roll decides.
    for (int i = 0; i < 5; ++i) save().addLotteryCount();
    save().unlockEqu(8001);
    save().unlockEqu(8002);
    save().setDiamond(1000);
    auto layer = openWheel();
    // The wheel still shows 8001 although it is owned. The draw skips 8001 and 8002, unlocks 8003,
    // and the segment then takes over that id and icon.
    ASSERT_EQ(layer->getSegment(5).rewardId, 8001);
    seedFor(*layer, 5);
    EXPECT_EQ(draw(*layer), 5);
    EXPECT_FALSE(save().isEquLocked(8003));
    EXPECT_EQ(layer->getSegment(5).rewardId, 8003);
    EXPECT_EQ(frameOf(layer->getSegmentIcon(5)), "icon/equ_8003_1.png");

    save().unlockEqu(8004);
    save().unlockEqu(8005);
    int before = save().getDiamond();
    seedFor(*layer, 5);
    EXPECT_EQ(draw(*layer), 5);
    // The price is 10 plus the draws already made: five counted at the start and one just drawn
    // make 16. With no piece left to unlock, the segment pays five times the value of item 6003 in
    // diamonds.
    int price = 16;
    EXPECT_EQ(save().getDiamond(), before - price + 5 * save().getItemDataById(6003));
    EXPECT_EQ(layer->getSegment(5).rewardId, 6003);
}

TEST_F(LotteryLayerTest, WithAllEquipmentOwnedSegmentFivePaysCoins) {
    // Everything is owned before the wheel opens, so segment 5 is already laid out as 500 coins.
    // In the case above the last pieces were unlocked with the wheel open, and it paid diamonds.
    for (int id = 8001; id <= 8005; ++id) save().unlockEqu(id);
    for (int i = 0; i < 5; ++i) save().addLotteryCount();
    save().setIsFreeLottery(true);
    auto layer = openWheel();
    EXPECT_EQ(layer->getSegment(5).rewardId, 6000);
    EXPECT_EQ(layer->getSegment(5).count, 500);
    EXPECT_EQ(frameOf(layer->getSegmentIcon(5)), "icon/item_6000.png");
    int coins = save().getCoin();
    seedFor(*layer, 5);
    EXPECT_EQ(draw(*layer), 5);
    EXPECT_EQ(save().getCoin(), coins + 500);
    EXPECT_EQ(posts(ev::kUpdateCoin), 1u);
}

TEST_F(LotteryLayerTest, TheSpinTurnsWholeTurnsPlusTheWayToItsSegment) {
    struct Case { int prev, pos; float angle; };
    // Segments lie 45 degrees apart, with segment 1 at 0. From 7 to 3 is 90 - 270 = -180, which
    // becomes 180 by adding a turn. The same segment again gives 360, not 0, while a fresh wheel,
    // previous segment 0, needs no turn to reach segment 1.
    for (Case c : {Case{0, 1, 0}, Case{0, 7, 270}, Case{1, 7, 270}, Case{7, 3, 180}, Case{3, 3, 360}, Case{6, 2, 180}})
        EXPECT_FLOAT_EQ(LotteryLayer::finalAngle(c.prev, c.pos), c.angle) << c.prev << " -> " << c.pos;

    save().setIsFreeLottery(true);
    auto layer = openWheel();
    layer->clickLotteryBtn(layer->getDrawButton(), 2);
    seconds(LotteryLayer::kStartTime + LotteryLayer::kLoopTime);
    EXPECT_NEAR(layer->getWheel()->getRotation(), 1800.0f, 0.01f) << "two legs: 360 + 1440";
    seconds(LotteryLayer::kStopTime - 0.1f);
    // The last leg has nothing to turn here, since the first draw lands on segment 1, but it still
    // takes its full time before the wheel is ready.
    EXPECT_FALSE(layer->isReady());
    seconds(0.2f);
    EXPECT_TRUE(layer->isReady());
    EXPECT_FLOAT_EQ(layer->getWheel()->getRotation(), 0.0f);
    top<LotteryRewardLayer>()->clickConfirmBtn();
    draw(*layer);  // no diamonds: the shop is asked for, nothing turns
    EXPECT_EQ(layer->getCurrentSegment(), 1);
    EXPECT_EQ(save().getLotteryCount(), 1);
}

TEST_F(LotteryLayerTest, ADrawOnTheSameSegmentAgainTurnsAFullLastLeg) {
    for (int i = 0; i < 5; ++i) save().addLotteryCount();
    save().setDiamond(1000);
    auto layer = openWheel();
    seedFor(*layer, 4);
    ASSERT_EQ(draw(*layer), 4);
    // Segment 4 rests at (4 - 1) x 45 = 135 degrees, the starting angle for the second spin.
    ASSERT_FLOAT_EQ(layer->getWheel()->getRotation(), 135.0f);

    seedFor(*layer, 4);
    layer->clickLotteryBtn(layer->getDrawButton(), 2);
    seconds(LotteryLayer::kStartTime + LotteryLayer::kLoopTime);
    EXPECT_NEAR(layer->getWheel()->getRotation(), 135.0f + 360.0f + 1440.0f, 0.01f);
    // One frame before the end the last leg is nearly a whole turn, not none.
    frames(static_cast<int>(LotteryLayer::kStopTime * 60.0f) - 1);
    EXPECT_FALSE(layer->isReady());
    // The full way ends at 2295 degrees. Had the last leg been skipped, the wheel would still
    // stand at 1935, far outside the tolerance.
    EXPECT_NEAR(layer->getWheel()->getRotation(), 135.0f + 1800.0f + 360.0f, 13.0f);
    frames(2);
    EXPECT_TRUE(layer->isReady());
    EXPECT_EQ(layer->getCurrentSegment(), 4);
    // At rest the angle is brought back into one turn: 2295 less six turns is 135.
    EXPECT_FLOAT_EQ(layer->getWheel()->getRotation(), 135.0f);
}

// The roll is decided when the wheel starts: leaving before it stops still
// grants that prize and saves it, for a paid draw (the second: a revive)
// and for the day's free one (the third: a shield).
TEST_F(LotteryLayerTest, LeavingMidSpinGrantsTheDrawnPrize) {
    save().addLotteryCount();
    // The order matters: with one draw already counted, the paid round is the second draw and the
    // free round the third, and the fixed list gives each its prize.
    for (bool free : {false, true}) {
        SCOPED_TRACE(free ? "free draw" : "paid draw");
        // setDiamond adds its argument, so this makes the balance exactly 11, the price of the
        // second draw. The free round must leave it untouched.
        save().setDiamond(11 - save().getDiamond());
        save().setIsFreeLottery(free);
        const int count = save().getLotteryCount(), revives = save().getRelifeItemNum(),
                  shields = save().getShieldNum();
        const size_t pops = posts(ev::kPopLayer);
        auto layer = openWheel();
        tap(*layer->getDrawButton());
        EXPECT_EQ(save().getDiamond(), free ? 11 : 0);
        seconds(1.0f);
        tap(*layer->getBackButton());
        EXPECT_TRUE(map->getPopups().empty());
        // Waits past the moment the wheel would have stopped, to show that the prize is not
        // granted a second time and no reward pop-up turns up late.
        seconds(LotteryLayer::kSpinTime);
        EXPECT_EQ(posts(ev::kPopLayer), pops + 1) << "only the wheel itself";
        save().loadUserData();
        EXPECT_EQ(save().getLotteryCount(), count + 1);
        EXPECT_EQ(save().getRelifeItemNum(), revives + (free ? 0 : 1));
        EXPECT_EQ(save().getShieldNum(), shields + (free ? 1 : 0));
        EXPECT_EQ(save().getDiamond(), free ? 11 : 0);
        EXPECT_FALSE(save().getIsFreeLottery());
    }
}

}  // namespace
