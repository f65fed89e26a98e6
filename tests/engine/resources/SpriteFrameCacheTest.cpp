/*
 * Checks how sprite sheets turn into named frames, and what is logged when a sheet or a frame is
 * bad. Two string builders produce the property list text, a test writes it into a scratch asset
 * root, and the shared frame cache loads it by relative path. The frame and texture caches outlive
 * a single test, so the fixture empties both before and after the body and puts the old asset root
 * back at the end. Rejections are checked through the return value together with captured log
 * text.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

// `extra` is pasted unchanged into the frame's dictionary after `rotated`, which is how a test
// adds optional keys such as the trim offset. Nothing is escaped, so names must not contain XML
// markup.
std::string frameXml(const std::string& name, int x, int y, int w, int h, bool rotated = false,
                     const std::string& extra = "") {
    return "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(x) + "</integer><key>y</key><integer>" +
           std::to_string(y) + "</integer><key>w</key><integer>" + std::to_string(w) +
           "</integer><key>h</key><integer>" + std::to_string(h) + "</integer><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + extra + "</dict>";
}

// The declared size is fixed at 64 x 32, the same as the PNGs the fixture writes. A test that
// needs another page size has to change both.
std::string sheetXml(const std::string& frames, const std::string& page) {
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + page +
           "</string><key>width</key><integer>64</integer><key>height</key><integer>32</integer></dict></dict></plist>";
}

class Sheets : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown, so the
        // caches and the asset root are restored either way.
        ASSERT_TRUE(writePng(Image(64, 32, {0, 0, 0, 255}), dir_.file("effect.png")));
        ASSERT_TRUE(writePng(Image(64, 32, {0, 0, 0, 255}), dir_.file("sub/page.png")));
        FileUtils::getInstance().setAssetRoot(dir_.str());
        frames().removeAll();
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        frames().removeAll();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(oldRoot_);
    }
    static SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }
    testsupport::ScratchDir dir_{"sheets"};
    // Read while the fixture is being constructed, before SetUp points the root at the scratch
    // directory; reading it any later would save the scratch path.
    std::string oldRoot_ = FileUtils::getInstance().getAssetRoot();
};

TEST_F(Sheets, LoadsFramesWithTrimAndTurnedStorage) {
    // Three storage forms share one page: boom_0 is trimmed from 24 x 16 to 20 x 10, boom_1 is
    // stored turned, and boom_2 is plain. The w and h of a turned frame are its upright size.
    dir_.write("effect.plist",
               sheetXml(frameXml("effect/boom_0.png", 2, 3, 20, 10, false,
                                 "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
                                 "<key>sourceW</key><integer>24</integer><key>sourceH</key><integer>16</integer>") +
                            frameXml("effect/boom_1.png", 30, 0, 30, 12, true) +
                            frameXml("effect/boom_2.png", 0, 20, 8, 8),
                        "effect.png"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("effect.plist"));
    EXPECT_TRUE(frames().isSheetLoaded("effect.plist"));
    SpriteFramePtr f = frames().getSpriteFrameByName("effect/boom_0.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rect, Rect(2, 3, 20, 10));
    EXPECT_EQ(f->offset, Vec2(1.5f, -2.0f));
    EXPECT_EQ(f->originalSize, Size(24, 16));
    EXPECT_FALSE(f->rotated);
    ASSERT_TRUE(f->texture);
    EXPECT_EQ(f->texture->name(), "effect.png");
    SpriteFramePtr turned = frames().getSpriteFrameByName("effect/boom_1.png");
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->rotated);
    EXPECT_EQ(turned->originalSize, Size(30, 12));  // untrimmed defaults to the frame's own size
    // Compares pointers: frames of one sheet share a single texture object.
    EXPECT_EQ(turned->texture, f->texture);

    // Both ends of the range count, so 0 to 2 gives three frames.
    auto anim = frames().animationWithFormat("effect/boom_%d.png", 0, 2, 0.05f);
    ASSERT_EQ(anim->frames.size(), 3u);
    EXPECT_EQ(anim->frames[2]->name, "effect/boom_2.png");
    EXPECT_FLOAT_EQ(anim->delayPerUnit, 0.05f);

    frames().removeSpriteFramesFromFile("effect.plist");
    EXPECT_EQ(frames().findSpriteFrame("effect/boom_0.png"), nullptr);
}

TEST_F(Sheets, BadFramesAndSheetsAreLoggedByName) {
    struct Case {
        const char* what;
        std::string sheet;
        // The expected return value. A bad frame costs only itself and the sheet still loads,
        // while a fault of the sheet as a whole makes loading fail.
        bool loads;
        const char* logged;
    };
    // The wide frame ends at x = 50 + 20 = 70, past 64. The tall one would fit upright as 40 x 10,
    // but turned it takes 10 x 40 and passes the height of 32.
    const Case cases[] = {
        {"frame past the page", sheetXml(frameXml("a/wide.png", 50, 0, 20, 10), "effect.png"), true,
         "sprite sheet s.plist: frame a/wide.png lies outside its 64 x 32 page"},
        {"turned frame past the page", sheetXml(frameXml("a/tall.png", 0, 0, 40, 10, true), "effect.png"), true,
         "frame a/tall.png lies outside"},
        {"frame without a size", sheetXml("<key>a/none.png</key><dict><key>x</key><integer>0</integer></dict>",
                                          "effect.png"),
         true, "frame a/none.png has no valid x, y, w, h"},
        {"missing page", sheetXml(frameXml("a/b.png", 0, 0, 4, 4), "gone.png"), false,
         "sprite sheet s.plist: page gone.png is missing"},
        {"no frames", "<plist><dict><key>metadata</key><dict><key>textureFileName</key><string>effect.png</string>"
                      "</dict></dict></plist>",
         false, "sprite sheet s.plist: no \"frames\" dictionary"},
        {"no page name", "<plist><dict><key>frames</key><dict/></dict></plist>", false, "no textureFileName"},
        {"not a property list", "<plist><dict>", false, "property list s.plist"},
    };
    for (const Case& c : cases) {
        // Each row reuses the name s.plist, so what an earlier row loaded has to go first.
        frames().removeAll();
        dir_.write("s.plist", c.sheet);
        testsupport::LogCapture log;
        EXPECT_EQ(frames().addSpriteFramesWithFile("s.plist"), c.loads) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << "\n" << log.all();
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(frames().addSpriteFramesWithFile("absent.plist"));
    EXPECT_TRUE(log.contains("missing file: absent.plist"));
}

TEST_F(Sheets, PagesAreFoundBesideTheirSheetAndMissingFramesAreLoggedOnce) {
    // The sheet names its page without a directory, and the root holds no page.png, so the page
    // can only come from the sheet's own folder.
    dir_.write("sub/s.plist", sheetXml(frameXml("x/one.png", 0, 0, 4, 4), "page.png"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sub/s.plist"));
    EXPECT_EQ(frames().getSpriteFrameByName("x/one.png")->texture->name(), "sub/page.png");
    testsupport::LogCapture log;
    // Missing names are left out of the result instead of leaving null entries, and asking for
    // x/two.png twice gives one log line.
    EXPECT_TRUE(frames().framesNamed({"x/one.png", "x/two.png", "x/two.png"}).size() == 1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("missing sprite frame: x/two.png"));
    // A pattern without %d is refused as a whole: no frames come back and the reason is logged.
    EXPECT_TRUE(frames().framesWithFormat("x/%s.png", 0, 1).empty());
    EXPECT_TRUE(log.contains("needs exactly one %d"));
}

}  // namespace
}  // namespace eng
