// The level map as a player meets it: which levels are done, current or
// locked, the head marker, where the map opens, the chests and what a tap
// or a drag on a level node does.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"

#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "game/core/GameInfo.h"
#include "game/ui/progress/ChooseLevelLayer.h"
#include "game/ui/progress/OpenBoxLayer.h"
#include "game/ui/progress/PrepareLayer.h"
#include "game/ui/progress/TipLayer.h"
#include "ProgressFixture.h"

namespace {

// Looks at direct children only; each match adds 1 because the bool converts to an int.
int childrenOf(const eng::Node& node, bool (*kind)(const eng::Node*)) {
    int n = 0;
    for (const auto& c : node.getChildren()) n += kind(c.get());
    return n;
}
bool isNumber(const eng::Node* n) { return dynamic_cast<const eng::CharMapLabel*>(n) != nullptr; }

// Builds the real map layer on a prepared save and calls its click handlers directly, without the
// touch dispatcher. Progress has to be written before create(), because the tests read the node
// pictures, numbers and head marker straight from the new layer. What a tap opens is then read
// from the list of popped layers or from the running scene.
class ChooseLevelLayerTest : public ProgressFixture {
protected:
    void complete(int levels, int stars) {
        save().setCompleteLevel(levels);
        for (int lv = 1; lv <= levels; ++lv) save().setLevelStarNum(lv, stars);
    }
    // The touch starts at the node's centre on the screen and ends `wander` away, so the default
    // is a still tap. A failed ASSERT leaves only this helper, not the test that called it.
    void tapLevel(ChooseLevelLayer& map, int level, eng::Vec2 wander = {}) {
        eng::Node* node = map.getLevelNode(level);
        ASSERT_NE(node, nullptr);
        eng::Vec2 at = onScreen(*node);
        map.clickLevelNode(node, touch(at, at + wander));
    }
};

TEST_F(ChooseLevelLayerTest, ANewSaveHasLevelOneCurrentAndEverythingElseLocked) {
    auto map = ChooseLevelLayer::create();
    ASSERT_NE(map->getHeadMarker(), nullptr);
    // The marker floats just above the current level.
    EXPECT_FLOAT_EQ(map->getHeadMarker()->getPositionY(), map->getLevelNode(1)->getPositionY() + 85.0f);
    EXPECT_EQ(childrenOf(*map->getLevelNode(1), isNumber), 1);
    // Locked levels keep the layout's grey padlocked picture and show their
    // number greyed (bosses none).
    for (int lv = 2; lv <= ChooseLevelLayer::kLevels; ++lv) {
        const eng::Node& node = *map->getLevelNode(lv);
        // Every eighth level is a boss: 8, 16, 24 and so on.
        bool boss = lv % 8 == 0;
        // The exact count also rules out stars on a locked level.
        EXPECT_EQ(node.getChildrenCount(), boss ? 0u : 1u) << "level " << lv;
        EXPECT_EQ(childrenOf(node, isNumber), boss ? 0 : 1) << "level " << lv;
        if (!boss) {
            // A locked normal level has one child, so the last child is its number.
            EXPECT_NE(node.getChildren().back()->getColor(), eng::Color3B::white()) << "level " << lv;
        }
        auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFrame()->name,
                  boss ? "choose_level_layer/boss_lv_lock.png" : "choose_level_layer/nor_lv_lock.png");
    }
    // The four chests carry the tags 100 to 103.
    for (int k = 0; k < 4; ++k) EXPECT_NE(eng::ui::findChildByTag(map->getMapRoot(), 100 + k), nullptr);

    // Tapping a locked level still records its id but opens nothing; the current level opens the
    // prepare screen.
    tapLevel(*map, 2);
    EXPECT_EQ(g_GameInfo.levelId, 2);
    EXPECT_TRUE(popped.empty());
    tapLevel(*map, 1);
    EXPECT_NE(lastPopped<PrepareLayer>(), nullptr);
}

TEST_F(ChooseLevelLayerTest, AllLevelsDoneLeavesNoCurrentLevelAndStarsEverywhere) {
    complete(40, 3);
    auto map = ChooseLevelLayer::create();
    EXPECT_EQ(map->getHeadMarker(), nullptr);
    for (int lv = 1; lv <= ChooseLevelLayer::kLevels; ++lv) {
        const eng::Node& node = *map->getLevelNode(lv);
        bool boss = lv % 8 == 0;
        // Three stars, and the number on normal levels only.
        EXPECT_EQ(node.getChildrenCount(), boss ? 3u : 4u) << "level " << lv;
        EXPECT_EQ(childrenOf(node, isNumber), boss ? 0 : 1) << "level " << lv;
    }
}

TEST_F(ChooseLevelLayerTest, BossLevelsNeverShowANumber) {
    // 7 done makes boss level 8 the current one, 8 done makes it a finished one, and 15 done makes
    // boss level 16 current. The remaining bosses are locked in each case.
    for (int completed : {7, 8, 15}) {
        complete(completed, 2);
        auto map = ChooseLevelLayer::create();
        for (int lv = 8; lv <= ChooseLevelLayer::kLevels; lv += 8) EXPECT_EQ(childrenOf(*map->getLevelNode(lv), isNumber), 0) << completed;
    }
}

TEST_F(ChooseLevelLayerTest, ADragIsNotATap) {
    struct Case { eng::Vec2 wander; bool opens; };
    // The limit is 10 on each axis, not a distance: (10, -10) is about 14.1 long and still opens,
    // while (11, 0) is shorter and does not.
    for (Case c : {Case{{10, -10}, true}, Case{{11, 0}, false}, Case{{0, 11}, false}}) {
        popped.clear();
        auto map = ChooseLevelLayer::create();
        tapLevel(*map, 1, c.wander);
        EXPECT_EQ(!popped.empty(), c.opens) << c.wander.x << "," << c.wander.y;
    }
}

TEST_F(ChooseLevelLayerTest, TheMapOpensOnTheLastLevelPlayedWithinItsEnds) {
    // With all levels done, any level can be the last one played. Level 1 gives the lower end of
    // the scroll range and level 40 the upper end.
    save().setCompleteLevel(40);
    save().setLastPlayLv(1);
    EXPECT_FLOAT_EQ(ChooseLevelLayer::create()->getPositionY(), 0.0f);
    save().setLastPlayLv(40);
    EXPECT_FLOAT_EQ(ChooseLevelLayer::create()->getPositionY(), -5420.0f);
    save().setLastPlayLv(12);
    auto map = ChooseLevelLayer::create();
    float y = map->getLevelNode(12)->getPositionY();
    // A level at 640 or lower would need an offset of 0 or more, where the map's end takes over,
    // so the formula below could not be tested with it.
    ASSERT_GT(y, 640.0f);
    // The offset drops its fraction toward zero: a node at 1000.5 would give -360.5, hence -360.
    // That is why the screen position below may be off by up to 1.
    EXPECT_FLOAT_EQ(map->getPositionY(), std::trunc(640.0f - y));
    // The level then sits in the middle of the screen, and a tap there counts.
    EXPECT_NEAR(onScreen(*map->getLevelNode(12)).y, 640.0f, 1.0f);
    tapLevel(*map, 12);
    EXPECT_NE(lastPopped<PrepareLayer>(), nullptr);
}

TEST_F(ChooseLevelLayerTest, TheFirstChestOpensAtLevelEightAndPaysOnce) {
    // The handler gets both phases of a press, in the order a real touch sends them.
    auto tapChest = [](ChooseLevelLayer& map) {
        auto* chest = eng::ui::findChildByTag<eng::ui::Widget>(map.getMapRoot(), 100);
        ASSERT_NE(chest, nullptr);
        map.clickLevelRewardBtn(chest, eng::ui::TouchEventType::Began);
        map.clickLevelRewardBtn(chest, eng::ui::TouchEventType::Ended);
    };
    // A missing chest or picture reads as "none", so it fails the comparison rather than being
    // dereferenced.
    auto picture = [](ChooseLevelLayer& map, int tag) {
        auto* chest = eng::ui::findChildByTag<eng::ui::Button>(map.getMapRoot(), tag);
        return chest && chest->currentPicture() ? chest->currentPicture()->name : std::string("none");
    };
    const std::string shut = "choose_level_layer/chest_closed.png";
    save().setCompleteLevel(7);
    // Later checks are relative to this balance, so the new save's starting sum does not matter.
    int diamonds = save().getDiamond();
    auto early = ChooseLevelLayer::create();
    EXPECT_EQ(picture(*early, 100), shut) << "shut until level 8";
    tapChest(*early);
    ASSERT_NE(lastPopped<TipLayer>(), nullptr);
    EXPECT_EQ(lastPopped<TipLayer>()->getTipString(), "Complete level 8 to open this chest.");
    EXPECT_EQ(save().getDiamond(), diamonds);

    save().setCompleteLevel(8);
    // The opening is played on a scene, so this map is attached to a running one, unlike the early
    // map above.
    auto scene = runScene();
    auto map = ChooseLevelLayer::create();
    scene->addChild(map);
    EXPECT_EQ(picture(*map, 100), ChooseLevelLayer::kChestReadyFrame) << "glowing once it can be opened";
    EXPECT_EQ(picture(*map, 101), shut) << "the next one waits for level 16";
    tapChest(*map);
    // The chest leaves the map at the tap, well before the payment, so it cannot be tapped again
    // while the box opens.
    EXPECT_EQ(eng::ui::findChildByTag(map->getMapRoot(), 100), nullptr);
    EXPECT_EQ(save().getDiamond(), diamonds) << "paid when the chest has opened";
    ASSERT_NE(childOf<OpenBoxLayer>(*scene), nullptr) << "the opening plays on the scene";
    // The payment must take more than 30 frames, which rules out paying at the tap or right after
    // it.
    EXPECT_GT(framesUntil([&] { return save().getDiamond() != diamonds; }), 30);
    EXPECT_EQ(save().getDiamond(), diamonds + 100);
    // Running on until the opening layer is gone shows that its end does not pay a second time.
    ASSERT_GT(framesUntil([&] { return !childOf<OpenBoxLayer>(*scene); }), 0);
    EXPECT_EQ(save().getDiamond(), diamonds + 100);
    // A newly built map leaves the chest out too, so the opening is remembered outside the old
    // layer.
    EXPECT_EQ(eng::ui::findChildByTag(ChooseLevelLayer::create()->getMapRoot(), 100), nullptr);
}

}  // namespace
