// Every generated layout builds without a logged complaint and carries the
// tagged children its screen looks up, so no screen refuses to open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/LayoutRef.h"
#include "game/data/SaveRecord.h"
#include "support/LogCapture.h"

namespace {

// Both ends are included, so span(100, 106) gives the seven tags 100 to 106. A `from` above `to`
// gives an empty list, which would check nothing.
std::vector<int> span(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// std::vector has no + of its own; this one lets a table row join ranges. `a` is a copy, so the
// operands stay as they were, and order and duplicates are kept: span(1, 40) + span(100, 103) is
// 44 tags.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the table. The tags are a minimum: a layout may hold others without failing.
struct Screen {
    const char* layout;
    std::vector<int> tags;
};

class GeneratedLayouts : public ::testing::Test {
protected:
    // Runs once for the whole suite. The root and the resolver are set first because the sheets
    // below are asked for by bare file name.
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::AssetResolver::install();
        eng::connectResources();
        // Loaded before any test opens a LogCapture, so a complaint about a sheet here is not
        // counted against a layout.
        for (const char* sheet : {"common.plist", "bullet.plist", "effect.plist", "effect_2.plist", "effect_3.plist",
                                  "effect_4.plist", "icon.plist", "lottery_layer.plist", "game_lose_layer.plist",
                                  "obstacle.plist", "fight_layer.plist", "role_layer.plist", "choose_level_layer.plist",
                                  "prepare_layer.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    // Both caches are shared by the whole process, so they are emptied to keep these sheets out of
    // later suites. The asset root and the resolver stay set.
    static void TearDownTestSuite() {
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
    }
};

TEST_F(GeneratedLayouts, BuildCleanlyWithEveryTagTheirScreensNeed) {
    const std::vector<Screen> screens = {
        {"loading_layer.csb", {100, 101}},
        {"fight_menu_layer.csb", {100, 1, 2, 3, 4, 101, 102, 103, 104, 105, 106, 109}},
        {"guide_layer.csb", {100, 101}},
        {"game_win_layer.csb", span(100, 106)},
        {"game_lose_layer.csb", span(100, 105)},
        {"pause_layer.csb", span(100, 104)},
        {"relife_layer.csb", span(100, 104)},
        {"choose_level_layer.csb", span(1, 40) + span(100, 103)},
        {"choose_level_menu_layer.csb", std::vector<int>{97} + span(100, 111) + std::vector<int>{114}},
        {"prepare_layer.csb", span(300, 321) + span(259, 262) + span(400, 404) + std::vector<int>{272}},
        {"common_choose_layer.csb", span(101, 104)},
        {"choose_role_node.csb", span(100, 103) + span(105, 108)},
        {"choose_pet_node.csb", span(100, 103) + span(105, 108)},
        {"choose_equ_node.csb", span(100, 109)},
        {"role_layer.csb", span(100, 106) + span(108, 115)},
        {"pet_layer.csb", span(200, 216) + span(124, 126)},
        {"achievement_layer.csb", {100, 101}},
        {"achieve_node.csb", span(100, 106) + std::vector<int>{44}},
        {"lottery_layer.csb", span(100, 103) + std::vector<int>{105, 106} + span(1, 8)},
        {"buy_layer.csb", span(100, 107)},
        {"item_des_layer.csb", {100, 101}},
        {"item_des_node.csb", {100, 101, 102}},
        {"quit_layer.csb", {100, 101, 102}},
        {"tip_layer.csb", {100, 101}},
        {"setting_layer.csb", {100, 101, 102, 104, 105, 106, 107, 108}},
        {"shop_layer.csb", {162, 163}},
        {"box_reward_layer.csb", {100, 101, 102, 103, 104}},
        {"shop_item_node.csb", {100, 101, 102}},
        {"confirm_layer.csb", span(100, 106)},
        {"waiting_layer.csb", {100}},
        {"result_layer.csb", {100, 101}},
        {"winnower_5101.csb", {1, 2, 3}},
        {"winnower_5102.csb", {1, 2, 3}},
    };
    // A layout that fails to load ends the test through ASSERT, leaving later rows unchecked; a
    // missing tag or a logged line is only noted and the loop goes on.
    for (const auto& s : screens) {
        SCOPED_TRACE(s.layout);
        // A new capture for each layout, opened before the load, ties every logged line to the
        // layout named in the trace.
        testsupport::LogCapture log;
        eng::ui::LayoutRef ui = eng::ui::LayoutRef::load(s.layout);
        ASSERT_TRUE(ui.ok()) << log.all();
        for (int tag : s.tags) EXPECT_TRUE(ui.find(tag)) << "tag " << tag;
        // Checked after the lookups, so anything logged while finding tags counts too.
        EXPECT_TRUE(log.lines.empty()) << log.all();
    }
}

TEST_F(GeneratedLayouts, TalkBoxesHoldTheirTextsAndTheBossBoxStartsHidden) {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("guide_layer.csb");
    ASSERT_TRUE(ui.ok());
    for (int box : {100, 101}) {
        // Tag 100 is used at two levels, for the first box in the layout and for a child in each
        // box, so the inner search starts from the box.
        eng::Node* b = ui.find(box);
        ASSERT_TRUE(b);
        EXPECT_TRUE(eng::ui::findByTag(b, 100)) << "box " << box;
    }
    // The loop has already asserted that box 101 exists.
    EXPECT_FALSE(ui.find(101)->isVisible());
}

TEST_F(GeneratedLayouts, MapNodesClimbThePagesWithoutOverlapping) {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("choose_level_layer.csb");
    ASSERT_TRUE(ui.ok());
    std::vector<eng::Vec2> at;
    // Levels go in first, so level n sits at index n - 1; the nodes tagged 100 to 103 follow them.
    for (int tag = 1; tag <= save::kLevelCount; ++tag) at.push_back(ui.find(tag)->getPosition());
    for (int tag = 100; tag <= 103; ++tag) at.push_back(ui.find(tag)->getPosition());
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i].x, 50.0f);
        EXPECT_LE(at[i].x, 670.0f);
        EXPECT_GE(at[i].y, 0.0f);
        EXPECT_LE(at[i].y, 7680.0f);
        // i = 1 compares level 2 with level 1. Only neighbours are compared, which is enough to
        // show that the whole run climbs.
        if (i > 0 && i < 40) {
            EXPECT_GT(at[i].y, at[i - 1].y) << "level " << i + 1;
        }
        // k stays below i, so each pair is measured once.
        for (size_t k = 0; k < i; ++k) {
            float dx = at[i].x - at[k].x, dy = at[i].y - at[k].y;
            // Squares are compared to spare a square root. The distance must be more than 100: dx
            // = 60 and dy = 80 give 3600 + 6400 = 10000, which fails. The message prints list
            // indices, not level numbers.
            EXPECT_GT(dx * dx + dy * dy, 100.0f * 100.0f) << i << " and " << k << " overlap";
        }
    }
}

}  // namespace
