// The game's own layout, skeleton and particle files read without a single
// complaint. Folders the asset generator has not written yet are skipped.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/particles/ParticleConfig.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "game/core/GameSkeletonCache.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Points the engine at the real asset folder for each test and empties the shared caches
// afterwards. Each test skips itself when its folder yields no files, so a checkout without
// generated assets does not fail.
class ContentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is process-wide, so the old value is kept here for TearDown to put back.
        oldRoot_ = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::AssetResolver::install();
        eng::connectResources();
    }
    void TearDown() override {
        GameSkeletonCache::destoryGameSkeletonCache();
        eng::SpriteFrameCache::getInstance().removeAll();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::getInstance().setAssetRoot(oldRoot_);
    }
    // Looks at one folder only, without its subfolders, and ext must include the dot. A missing
    // folder gives an empty list. Sorting is needed because directory_iterator promises no order.
    static std::vector<fs::path> filesIn(const std::string& folder, const std::string& ext) {
        std::vector<fs::path> out;
        fs::path dir = fs::path(VELMORA_ASSET_DIR) / folder;
        if (!fs::is_directory(dir)) return out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ext) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string oldRoot_;
};

}  // namespace

TEST_F(ContentFiles, EveryLayoutBuildsWithItsPictures) {
    auto layouts = filesIn("ui", ".json");
    if (layouts.empty()) GTEST_SKIP() << "no layouts generated yet";
    // The empty folder name means the asset root itself. The sheets go in before any layout is
    // built, and before the log capture starts, so the log check is about the layouts.
    for (const fs::path& sheet : filesIn("", ".plist"))
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.filename().string());
    testsupport::LogCapture logs;
    for (const fs::path& f : layouts) {
        bool ok = false;
        // A layout is asked for by its .csb name although the file found is .json: "home.json"
        // becomes "home.csb". Only the ok flag is looked at, the built node is dropped.
        eng::ui::LayoutReader::createNode(f.stem().string() + ".csb", &ok);
        EXPECT_TRUE(ok) << f.filename();
    }
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
}

TEST_F(ContentFiles, EveryParticleFileLoads) {
    auto files = filesIn("particles", ".plist");
    if (files.empty()) GTEST_SKIP() << "no particle files generated yet";
    testsupport::LogCapture logs;
    for (const fs::path& f : files) EXPECT_NE(eng::ParticleConfig::load("particles/" + f.filename().string()), nullptr) << f;
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
    eng::ParticleConfig::clearCache();
}

TEST_F(ContentFiles, EverySkeletonOfTheCacheLoadsAgainstItsAtlas) {
    if (filesIn("spine", ".json").empty()) GTEST_SKIP() << "no skeletons generated yet";
    testsupport::LogCapture logs;
    GameSkeletonCache* cache = GameSkeletonCache::getInstance();
    // The home group is loaded by its own call, and the ids checked below need both calls.
    cache->initHomeLayerSkeletonData();
    cache->initSkeletonData();
    EXPECT_TRUE(logs.lines.empty()) << logs.all();
    for (int id = 3001; id <= 3016; ++id) EXPECT_NE(cache->getEnemySkeletonDataById(id), nullptr) << id;
    for (int id = 4001; id <= 4005; ++id) EXPECT_NE(cache->getBossSkeletonDataById(id), nullptr) << id;
    EXPECT_NE(cache->getHomeLayerData(), nullptr);
}
