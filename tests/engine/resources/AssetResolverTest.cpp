/*
 * Checks how the names the game asks for turn into files on disk, sprite frames inside a sheet, or
 * misses. The name mapping is tested alone as plain text work, then resolve() and describe() run
 * against a small asset tree written to a temporary folder. FileUtils and the sheet index are
 * shared by the whole process, so the fixture points them at that tree before each test and puts
 * them back afterwards.
 */
#include "engine/resources/AssetResolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/FileUtils.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Only a whole extension counts: "csb" has no dot and ".csbx" merely begins like one, so both pass
// through unchanged. Layouts move under ui/ and keep their subfolder, while sounds change
// extension only.
TEST(AssetResolver, MapsGameNamesToOurFiles) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"loading_layer.csb", "ui/loading_layer.json"},
        {"sub/achieve_node.csb", "ui/sub/achieve_node.json"},
        {"sound/click_btn.mp3", "sound/click_btn.ogg"},
        {"sound/home_bg.mp3", "sound/home_bg.ogg"},
        {"common.plist", "common.plist"},
        {"particles/clover_1.plist", "particles/clover_1.plist"},
        {"spine/boss.atlas", "spine/boss.atlas"},
        {"spine/boss_4001.json", "spine/boss_4001.json"},
        {"bg/home_bg.jpg", "bg/home_bg.jpg"},
        {"logo.png", "logo.png"},
        {"data/string.xml", "data/string.xml"},
        {"csb", "csb"},
        {".csbx", ".csbx"},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetResolver::mapName(c.name), c.file) << c.name;
}

class ResolverFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        root_ = fs::path(testing::TempDir()) / ("resolver_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "ui");
        fs::create_directories(root_ / "sound");
        write("ui/loading_layer.json", "{}");
        write("sound/click_btn.ogg", "OggS");
        write("bg/home_bg.jpg", "jpg");
        write("home_layer.plist",
              "<plist><dict><key>frames</key><dict>"
              "<key>home_layer/play_btn.png</key><dict><key>x</key><integer>0</integer></dict>"
              "</dict></dict></plist>");
        // A list that does not parse sits in the same root, and the frame in home_layer.plist must
        // still be found.
        write("broken.plist", "<plist><dict>");
        files_.setAssetRoot(root_.string());
        AssetResolver::install();
        // Drops anything indexed by an earlier test, so lookups start from this tree.
        AssetResolver::clearSheetIndex();
    }
    void TearDown() override {
        files_.setNameMapper(nullptr);
        files_.setAssetRoot(oldRoot_);
        AssetResolver::clearSheetIndex();
        fs::remove_all(root_);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    FileUtils& files_ = FileUtils::getInstance();
    // Read while the fixture is constructed, before SetUp() changes the root, so TearDown() can
    // restore it.
    std::string oldRoot_ = FileUtils::getInstance().getAssetRoot();
    fs::path root_;
};

TEST_F(ResolverFiles, ResolvesFilesFramesAndMisses) {
    using Kind = AssetResolver::Resolution::Kind;
    auto layout = AssetResolver::resolve("loading_layer.csb");
    EXPECT_EQ(layout.kind, Kind::File);
    EXPECT_EQ(layout.path, (root_ / "ui/loading_layer.json").string());
    EXPECT_EQ(AssetResolver::describe("loading_layer.csb", layout),
              "loading_layer.csb -> " + (root_ / "ui/loading_layer.json").string());

    EXPECT_EQ(AssetResolver::resolve("sound/click_btn.mp3").kind, Kind::File);
    // Only the .ogg is on disk, so this holds only if FileUtils itself goes through the installed
    // name mapping.
    EXPECT_TRUE(files_.isFileExist("sound/click_btn.mp3"));

    // No such picture exists as a file; the name is a frame key in the sheet. The resolution holds
    // the sheet's name relative to the root, while describe() prints its full path.
    auto frame = AssetResolver::resolve("home_layer/play_btn.png");
    EXPECT_EQ(frame.kind, Kind::SpriteFrame);
    EXPECT_EQ(frame.sheet, "home_layer.plist");
    EXPECT_EQ(AssetResolver::describe("home_layer/play_btn.png", frame),
              "home_layer/play_btn.png -> " + (root_ / "home_layer.plist").string() + " (sprite frame)");

    auto miss = AssetResolver::resolve("sound/nothing.mp3");
    EXPECT_EQ(miss.kind, Kind::Missing);
    EXPECT_EQ(AssetResolver::describe("sound/nothing.mp3", miss), "missing: sound/nothing.mp3");
}

TEST_F(ResolverFiles, SheetIndexFollowsTheAssetRoot) {
    using Kind = AssetResolver::Resolution::Kind;
    // This first lookup has the sheet found under the old root. The index is not cleared by hand
    // after the switch, so a stale one would still answer SpriteFrame below.
    ASSERT_EQ(AssetResolver::resolve("home_layer/play_btn.png").kind, Kind::SpriteFrame);
    fs::path other = root_ / "other";
    fs::create_directories(other);
    files_.setAssetRoot(other.string());
    EXPECT_EQ(AssetResolver::resolve("home_layer/play_btn.png").kind, Kind::Missing);
}

}  // namespace
}  // namespace eng
