// The menu bar's red dots while the player works through the screens it
// opens: an upgrade that reaches an achievement, a collection that pays
// enough diamonds for a heroine, a paid spin that spends them again. Each
// dot follows at once, without the map being built again.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ui/progress/AchievementLayer.h"
#include "game/ui/progress/ChooseLevelMenuLayer.h"
#include "game/ui/progress/LotteryLayer.h"
#include "game/ui/progress/LotteryRewardLayer.h"
#include "game/ui/progress/RoleLayer.h"
#include "GalleryFixture.h"

namespace {

constexpr int kRoleDot = 108;
constexpr int kAchieveDot = 110;
constexpr int kLotteryDot = 111;

class MenuBarDotsTest : public gallerytest::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        // Coins for exactly one heroine level, diamonds ten short of
        // heroine 1002, today's free spin used.
        save().setCoin(save().getPrincessUpPrice() - save().getCoin());
        save().setDiamond(save().getPrincessPrice(1002) - 10 - save().getDiamond());
        save().setIsFreeLottery(false);
        save().saveUserData();
        // The map as the player opens it with that save.
        eng::Director::getInstance().reset();
        eng::NotificationCenter::getInstance().reset();
        map = ChooseLevelScene::create();
        eng::Director::getInstance().runWithScene(map);
        frames(1);
        for (eng::EventName name : {ev::kUpdateCoin, ev::kUpdateDiamond, ev::kPopLayer, ev::kClickBackBtn}) listen(name);
    }
    bool dot(int tag) const {
        for (const eng::NodePtr& child : map->getChildren())
            if (auto* bar = dynamic_cast<ChooseLevelMenuLayer*>(child.get())) return bar->getRedDot(tag)->isVisible();
        ADD_FAILURE() << "no menu bar on the map";
        return false;
    }
};

TEST_F(MenuBarDotsTest, EveryDotFollowsTheChangesOfEveryScreen) {
    ASSERT_TRUE(dot(kRoleDot)) << "a heroine level is affordable";
    ASSERT_FALSE(dot(kAchieveDot));
    ASSERT_FALSE(dot(kLotteryDot));

    // The upgrade spends the coins and brings the heroine to level 2, the
    // first target of her achievement.
    auto gallery = open(RoleLayer::create());
    frames(1);
    tap(*gallery->getUnlockAndUpBtn());
    ASSERT_EQ(save().getPrincessLv(), 2);
    EXPECT_FALSE(dot(kRoleDot));
    EXPECT_TRUE(dot(kAchieveDot));
    gallery->clickCloseBtn();

    // Its ten diamonds make heroine 1002 affordable.
    auto achievements = open(AchievementLayer::create());
    frames(1);
    tap(*achievements->getRow(1).receive);
    seconds(2.0f);
    ASSERT_EQ(save().getDiamond(), save().getPrincessPrice(1002));
    EXPECT_FALSE(dot(kAchieveDot));
    EXPECT_TRUE(dot(kRoleDot));
    achievements->clickCloseBtn();

    // A paid spin takes them again (its reward is coins, short of a level).
    auto wheel = open(LotteryLayer::create());
    frames(1);
    tap(*wheel->getDrawButton());
    EXPECT_FALSE(dot(kRoleDot));
    seconds(LotteryLayer::kSpinTime + 0.1f);
    ASSERT_NE(top<LotteryRewardLayer>(), nullptr);
    EXPECT_EQ(top<LotteryRewardLayer>()->getRewardId(), 6000);
    EXPECT_LT(save().getCoin(), save().getPrincessUpPrice());
    EXPECT_FALSE(dot(kRoleDot));
    EXPECT_FALSE(dot(kLotteryDot));
}

}  // namespace
