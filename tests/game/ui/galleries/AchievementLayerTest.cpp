// Achievements: the rows of a fresh save, one tier per collection with the
// touch blocker over the reward animation, and a finished row.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/StringTable.h"
#include "game/ui/progress/AchievementLayer.h"
#include "GalleryFixture.h"

namespace {

// Works the achievement screen on top of the gallery fixture's map, with the save as the shared
// state: counters and tiers are set there first, then the screen is opened and builds its rows
// from them. A collection raises the stored tier and the diamonds at once and is saved, while the
// diamond display waits for the reward animation. Some cases tap the button, which the touch
// blocker can swallow; others call the click handler directly and so reach its own checks.
class AchievementLayerTest : public gallerytest::GalleryFixture {
protected:
    std::shared_ptr<AchievementLayer> openScreen() {
        auto layer = open(AchievementLayer::create());
        frames(1);
        return layer;
    }
    // Targets start at index 1 of the achievement data, so tier 0 reads element 1 and the last
    // tier, 4, reads element 5.
    static int target(int type, int tier) { return save().getAchieveData(type)[static_cast<size_t>(tier + 1)]; }
};

TEST_F(AchievementLayerTest, AFreshSaveShowsTierZeroEverywhere) {
    auto layer = openScreen();
    for (int type = 0; type < AchievementLayer::kTypes; ++type) {
        SCOPED_TRACE(type);
        const auto& row = layer->getRow(type);
        ASSERT_NE(row.receive, nullptr);
        int counter = type == 1 ? 1 : 0;  // the heroine starts at level 1
        EXPECT_EQ(AchievementLayer::getCurCounter(type), counter);
        EXPECT_EQ(frameOf(row.icon), "icon/achieve_icon_0.png");
        EXPECT_EQ(row.progress->getString(), std::to_string(counter) + "/" + std::to_string(target(type, 0)));
        EXPECT_EQ(row.description->getString(),
                  fillNumber(save().getStringTextByKey("achieve_des_[" + std::to_string(type) + "]"), target(type, 0)));
        EXPECT_EQ(row.reward->getString(), "10");
        EXPECT_EQ(row.receive->isEnabled(), counter >= target(type, 0));
    }
    EXPECT_EQ(AchievementLayer::getCurCounter(7), 0);
    EXPECT_FALSE(AchievementLayer::checkAchieveComplete(7));
}

TEST_F(AchievementLayerTest, EachCollectionPaysOneTierBehindATouchBlocker) {
    // Has to come before the screen is opened, since the rows take their state from the save when
    // they are built.
    save().addKillNum(100000);  // far past every target of the kills
    auto layer = openScreen();
    const auto& row = layer->getRow(2);
    ASSERT_TRUE(row.receive->isEnabled());

    const int goal = target(2, 0);
    EXPECT_EQ(row.progress->getString(), std::to_string(goal) + "/" + std::to_string(goal)) << "capped at the goal";
    EXPECT_EQ(AchievementLayer::getCurCounter(2), 100000) << "the stored counter keeps its value";
    tap(*row.receive);
    EXPECT_EQ(save().getAchieveLv(2), 1);
    EXPECT_EQ(save().getDiamond(), 10);
    EXPECT_EQ(posts(ev::kUpdateAchieveTip), 1u);
    EXPECT_TRUE(layer->isBlocked());
    EXPECT_EQ(posts(ev::kUpdateDiamond), 0u) << "the diamonds show when the animation ends";

    tap(*row.receive);  // swallowed by the blocker
    EXPECT_EQ(save().getAchieveLv(2), 1);

    seconds(2.0f);
    EXPECT_FALSE(layer->isBlocked());
    EXPECT_EQ(posts(ev::kUpdateDiamond), 1u);
    EXPECT_EQ(layer->getDiamondText(), "10");
    EXPECT_TRUE(row.receive->isEnabled()) << "the next tier is reached too";
    EXPECT_EQ(row.reward->getString(), "20");
    // The reload drops what is in memory, so the tier and the diamonds must have been written by
    // the collection itself.
    save().loadUserData();
    EXPECT_EQ(save().getAchieveLv(2), 1);
    EXPECT_EQ(save().getDiamond(), 10);
}

TEST_F(AchievementLayerTest, CollectingTheLastTierFinishesTheRow) {
    save().setCompleteLevel(40);
    // Each call raises the tier of type 0 by one: four calls lead from 0 to 4, the last tier with
    // a target. Collecting it gives 5, which has no target left.
    for (int i = 0; i < 4; ++i) save().setAchieveLv(0);
    auto layer = openScreen();
    // Bound by reference on purpose: the same row is read again after the click, when its button
    // and reward pointers have become null.
    const auto& row = layer->getRow(0);
    ASSERT_NE(row.receive, nullptr);
    EXPECT_EQ(row.reward->getString(), "100");
    layer->clickReceiveBtn(row.receive, 0);
    EXPECT_EQ(save().getAchieveLv(0), 5);
    EXPECT_EQ(save().getDiamond(), 100);
    EXPECT_EQ(row.description->getString(), "achievement complete");
    EXPECT_EQ(row.receive, nullptr);
    EXPECT_EQ(row.reward, nullptr);
    EXPECT_EQ(row.decoration, nullptr);
    ASSERT_NE(row.finished, nullptr);
    EXPECT_EQ(row.progress->getString(), "40/" + std::to_string(target(0, 4)));
    EXPECT_EQ(frameOf(row.icon), "icon/achieve_icon_5.png");
    EXPECT_FALSE(AchievementLayer::checkAchieveComplete(0));

    // Opened again, the finished row is built the same way.
    seconds(1.0f);
    // Created but not added to the scene, because the rows already exist when create returns.
    auto again = AchievementLayer::create();
    EXPECT_EQ(again->getRow(0).receive, nullptr);
    EXPECT_NE(again->getRow(0).finished, nullptr);
}

TEST_F(AchievementLayerTest, ARowBelowItsTargetCannotBeCollected) {
    auto layer = openScreen();
    // Calling the handler directly gets past the disabled button, so the handler itself has to
    // refuse a row whose target is not reached.
    layer->clickReceiveBtn(layer->getRow(4).receive, 4);
    EXPECT_EQ(save().getAchieveLv(4), 0);
    EXPECT_EQ(save().getDiamond(), 0);
    EXPECT_FALSE(layer->isBlocked());
}

}  // namespace
