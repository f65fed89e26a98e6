// The map's menu bar: money labels, the 12-hour coin box from a new save to
// a collected box counting down, and the back key held during the tutorial.

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/text/CharMapLabel.h"
#include "game/ui/progress/ChooseLevelMenuLayer.h"
#include "game/ui/progress/OpenBoxLayer.h"
#include "game/ui/progress/TipLayer.h"
#include "ProgressFixture.h"

namespace {

// Runs the menu bar against a clock the test owns. The clock lambda reads `now` through the
// fixture, so a test moves time by changing that field, and a bar built afterwards works out its
// countdown from it. A bar that already exists counts down by the seconds given to
// updateRewardTime, so both ways have to be driven separately. The base setup runs first, and the
// clock is replaced after it.
class ChooseLevelMenuLayerTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        gameclock::setClock([this] { return now; });
    }
    // The stored reward time is an int; this value and the day added to it below both fit into 32
    // bits.
    std::time_t now = 1'800'000'000;
};

// Fractions are cut, not rounded: 59.9 reads 00:00:59. Hours do not wrap at a day: 90000 / 3600
// gives 25.
TEST_F(ChooseLevelMenuLayerTest, TimerTextReadsHoursMinutesSeconds) {
    struct Case { float remaining; const char* text; };
    for (Case c : {Case{3661.5f, "01:01:01"}, Case{43199.0f, "11:59:59"}, Case{59.9f, "00:00:59"},
                   Case{43200.0f, "12:00:00"}, Case{90000.0f, "25:00:00"}})
        EXPECT_EQ(ChooseLevelMenuLayer::rewardTimeText(c.remaining), c.text) << c.remaining;
}

TEST_F(ChooseLevelMenuLayerTest, ANewSavesBoxIsReadyAndPaysNothingWithNoLevelDone) {
    auto bar = ChooseLevelMenuLayer::create();
    EXPECT_TRUE(bar->isRewardReady());
    EXPECT_EQ(bar->getRewardText(), "Receive");
    EXPECT_TRUE(bar->getGlow()->isVisible());
    int coins = save().getCoin();
    // The empty box still counts as collected: the time is stored and the wait begins, although
    // the balance stays the same.
    bar->clickRewardBtn();
    EXPECT_EQ(save().getCoin(), coins);
    EXPECT_FALSE(bar->isRewardReady());
    EXPECT_FALSE(bar->getGlow()->isVisible());
    EXPECT_EQ(save().getLastRewardTime(), static_cast<int>(now));
}

// The box pays 100 coins for each level done: 12 levels give 1200, and the new save above, with
// none, gets 0.
TEST_F(ChooseLevelMenuLayerTest, CollectingAtLevelTwelvePays1200AndCountsDownFromTwelveHours) {
    save().setCompleteLevel(12);
    auto scene = runScene();
    auto bar = ChooseLevelMenuLayer::create();
    scene->addChild(bar);
    int coins = save().getCoin();
    bar->clickRewardBtn();
    // The full wait is 12 * 3600 = 43200 seconds; one second later 43199 are left, read as
    // 11:59:59.
    bar->updateRewardTime(1.0f);
    EXPECT_EQ(bar->getRewardText(), "11:59:59");
    EXPECT_EQ(save().getCoin(), coins) << "paid when the box has opened";
    ASSERT_NE(childOf<OpenBoxLayer>(*scene), nullptr) << "the opening plays on the scene";
    EXPECT_GT(framesUntil([&] { return save().getCoin() != coins; }), 30);
    EXPECT_EQ(save().getCoin(), coins + 1200);
    EXPECT_EQ(bar->getCoinText(), std::to_string(coins + 1200));
    // No further frames run after the payment, so the opening layer is already gone by then.
    EXPECT_EQ(childOf<OpenBoxLayer>(*scene), nullptr);

    // A box not yet full only says when it will be.
    popped.clear();
    bar->clickRewardBtn();
    EXPECT_NE(lastPopped<TipLayer>(), nullptr);
    EXPECT_EQ(save().getCoin(), coins + 1200);

    // Built again an hour later the countdown picks up from the stored time.
    now += 3600;
    auto later = ChooseLevelMenuLayer::create();
    EXPECT_FALSE(later->isRewardReady());
    EXPECT_EQ(later->getRewardText(), "11:00:00");
    // After one hour 43200 - 3600 = 39600 seconds are left, and a single step of that size brings
    // the wait exactly to zero. `now` does not move here.
    later->updateRewardTime(39600.0f);
    EXPECT_TRUE(later->isRewardReady());
    EXPECT_EQ(later->getRewardText(), "Receive");
}

TEST_F(ChooseLevelMenuLayerTest, AClockSetBackWaitsTwelveHoursAtMost) {
    // Opened "tomorrow", then the device clock went back a day.
    save().setRewardTime(static_cast<int>(now + 86400));
    auto bar = ChooseLevelMenuLayer::create();
    EXPECT_FALSE(bar->isRewardReady());
    EXPECT_EQ(bar->getRewardText(), "12:00:00");
    bar->updateRewardTime(43200.0f);
    EXPECT_TRUE(bar->isRewardReady());
}

TEST_F(ChooseLevelMenuLayerTest, BackKeyIsHeldWhileTheTutorialPointsAtTheRoleButton) {
    int backs = 0;
    eng::NotificationCenter::getInstance().addObserver(&backs, ev::kClickBackBtn, [&backs](const eng::Payload&) { ++backs; });
    // The stage is set before each bar is built, and the key goes straight to that bar, so the
    // other one cannot add to the count.
    save().setGuideStage(1);
    auto held = ChooseLevelMenuLayer::create();
    held->onKeyReleased(static_cast<int>(eng::KeyCode::Back));
    EXPECT_EQ(backs, 0);
    save().setGuideStage(3);
    auto free = ChooseLevelMenuLayer::create();
    free->onKeyReleased(static_cast<int>(eng::KeyCode::Back));
    EXPECT_EQ(backs, 1);
}

TEST_F(ChooseLevelMenuLayerTest, MoneyLabelsFollowTheirEvents) {
    auto bar = ChooseLevelMenuLayer::create();
    save().setDiamond(250);
    save().setCoin(75);
    eng::NotificationCenter::getInstance().post(ev::kUpdateDiamond);
    eng::NotificationCenter::getInstance().post(ev::kUpdateCoin);
    EXPECT_EQ(bar->getDiamondText(), std::to_string(save().getDiamond()));
    EXPECT_EQ(bar->getCoinText(), std::to_string(save().getCoin()));
    EXPECT_FLOAT_EQ(bar->getCoinLabel()->getScale(), 1.0f);

    // Long sums shrink to stay on their plates, and grow back when spent.
    save().setCoin(9'999'999 - save().getCoin());
    eng::NotificationCenter::getInstance().post(ev::kUpdateCoin);
    const eng::Node& coins = *bar->getCoinLabel();
    EXPECT_LT(coins.getScale(), 1.0f);
    // The label's own width is unscaled, so it is multiplied by the scale before the comparison;
    // 0.01 allows for float rounding.
    EXPECT_LE(coins.getContentSize().width * coins.getScale(), ChooseLevelMenuLayer::kMoneyWidth + 0.01f);
    save().setCoin(-9'999'000);
    eng::NotificationCenter::getInstance().post(ev::kUpdateCoin);
    EXPECT_FLOAT_EQ(coins.getScale(), 1.0f);
}

}  // namespace
