/*
 * Runs the skeleton cache against a small asset folder written for each test, where some files are
 * good, one is broken and many are absent. The cache fills in two steps, the home group and then
 * the rest, and a getter answers null until its group is loaded. The tests follow that order,
 * check that a bad file costs only its own entry and a log line, and check that removing allows
 * loading again. The cache and the asset root are process-wide, so the fixture rebuilds the one
 * and restores the other around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/FileUtils.h"
#include "game/core/GameSkeletonCache.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// An asset folder holding only a few of the game's skeletons, so the
// missing ones show how the cache copes.
struct SkeletonCacheTest : ::testing::Test {
    // The folder carries the test's name, so tests running side by side in separate processes do
    // not overwrite each other's files.
    fs::path root = fs::path(VELMORA_BINARY_DIR) / "test_home" /
                    (std::string("skeleton_cache_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string oldRoot;

    // Creates the parent folders first, because an ofstream cannot open a file in a folder that
    // does not exist.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
    void SetUp() override {
        // Clears what an earlier run left behind, since a leftover file would make a skeleton
        // meant to be missing load after all.
        fs::remove_all(root);
        // The region is called "body" like the attachment in the skeleton below. That match lets
        // the first test find a region behind slot 0.
        const char* atlas = R"({"pages": [{"file": "spine/x.png", "regions": {"body": {"rect": [0, 0, 8, 8]}}}]})";
        const char* skeleton = R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 5}],
            "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
            "skins": {"default": {"body": {"body": {}}}},
            "animations": {"animation": {"events": [{"time": 0.5, "name": "go"}]}}})";
        write("spine/home_layer.atlas", atlas);
        write("spine/home_layer.json", skeleton);
        write("spine/ui_role_1002.json", skeleton);
        write("spine/enemy.atlas", atlas);
        write("spine/enemy_3001.json", skeleton);
        // Cut off after the opening brace, so the file exists but cannot be parsed, unlike the
        // ones that are simply absent.
        write("spine/enemy_3016.json", "{ broken");
        write("spine/boss_4003.json", skeleton);  // its atlas is missing
        oldRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(root.string());
        // Any cache built earlier is dropped once the new root is set, so the next getInstance
        // starts empty and reads from this folder.
        GameSkeletonCache::destoryGameSkeletonCache();
    }
    void TearDown() override {
        GameSkeletonCache::destoryGameSkeletonCache();
        eng::FileUtils::getInstance().setAssetRoot(oldRoot);
    }
};

}  // namespace

TEST_F(SkeletonCacheTest, GroupsAnswerOnlyOnceLoadedHomeFirst) {
    testsupport::LogCapture logs;
    GameSkeletonCache* cache = GameSkeletonCache::getInstance();
    EXPECT_EQ(cache->getHomeLayerData(), nullptr);
    EXPECT_EQ(cache->getEnemySkeletonDataById(3001), nullptr);

    cache->initHomeLayerSkeletonData();
    ASSERT_NE(cache->getHomeLayerData(), nullptr);
    EXPECT_NE(cache->getUIRoleDataById(1002), nullptr);
    EXPECT_EQ(cache->getEnemySkeletonDataById(3001), nullptr);  // not loaded before the loading screen ends

    cache->initSkeletonData();
    auto enemy = cache->getEnemySkeletonDataById(3001);
    ASSERT_NE(enemy, nullptr);
    // Both calls must give the same pointer, not merely equal data.
    EXPECT_EQ(enemy, cache->getEnemySkeletonDataById(3001));  // shared, parsed once
    // Slot 0 is "body", the only slot of the skeleton written by SetUp. Its region is set only if
    // the atlas was found and matched by name.
    EXPECT_NE(enemy->defaultSkin().find(0, "body")->region, nullptr);
    // Loading everything keeps what the home group already had.
    EXPECT_NE(cache->getHomeLayerData(), nullptr);
}

TEST_F(SkeletonCacheTest, MissingOrBrokenFilesAreLoggedAndAnswerNone) {
    testsupport::LogCapture logs;
    GameSkeletonCache* cache = GameSkeletonCache::getInstance();
    cache->initHomeLayerSkeletonData();
    cache->initSkeletonData();
    EXPECT_EQ(cache->getUIRoleDataById(1001), nullptr);
    EXPECT_TRUE(logs.contains("spine/ui_role_1001.json"));
    EXPECT_EQ(cache->getEnemySkeletonDataById(3016), nullptr);
    EXPECT_TRUE(logs.contains("spine/enemy_3016.json"));
    // SetUp writes no common.atlas, so both the answer and the log line come from files that are
    // absent.
    EXPECT_EQ(cache->getReadyGoData(), nullptr);
    EXPECT_TRUE(logs.contains("spine/common.atlas"));
    // A skeleton whose atlas is gone still has its bones and events for the fight.
    auto boss = cache->getBossSkeletonDataById(4003);
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(boss->findAnimation("animation"), nullptr);
    // Ids outside their range answer none instead of reading past the table.
    for (int id : {3000, 3017, 0}) EXPECT_EQ(cache->getEnemySkeletonDataById(id), nullptr) << id;
    EXPECT_EQ(cache->getBossSkeletonDataById(4006), nullptr);
    EXPECT_EQ(cache->getUIRoleDataById(1004), nullptr);
}

TEST_F(SkeletonCacheTest, RemovingDropsEverythingAndLoadingAgainWorks) {
    testsupport::LogCapture logs;
    GameSkeletonCache* cache = GameSkeletonCache::getInstance();
    cache->initHomeLayerSkeletonData();
    cache->initSkeletonData();
    // Removing empties both groups but keeps the cache object, so the pointer taken above stays in
    // use.
    cache->removeSkeletonData();
    EXPECT_EQ(cache->getHomeLayerData(), nullptr);
    EXPECT_EQ(cache->getEnemySkeletonDataById(3001), nullptr);
    cache->initSkeletonData();
    EXPECT_NE(cache->getEnemySkeletonDataById(3001), nullptr);
    // The second step does not bring the home group back by itself. After removing,
    // initHomeLayerSkeletonData has to be called again for that.
    EXPECT_EQ(cache->getHomeLayerData(), nullptr);
}

TEST(SkeletonCacheTable, ListsEveryFileInTableOrder) {
    auto files = GameSkeletonCache::allSkeletonFiles();
    // One number per group, in table order, 53 files in all. A file added to the table needs its
    // group's number raised here.
    ASSERT_EQ(files.size(), 16u + 1 + 5 + 3 + 2 + 5 + 2 + 2 + 11 + 1 + 1 + 1 + 3);
    EXPECT_EQ(files.front(), "spine/enemy_3001.json");
    // The 16 enemies take indexes 0 to 15, so index 16 is the first file of the next group.
    EXPECT_EQ(files[16], "spine/bullet_2004.json");
    EXPECT_EQ(files.back(), "spine/ui_role_1003.json");
}
