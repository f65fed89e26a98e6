/*
 * Checks bitmap text from the font description to drawn quads: BitmapFont parses the text format,
 * layoutBitmapText places glyphs with y growing upwards, and the two label classes draw from image
 * files. The parser and layout tests work purely in memory. The label tests write their images and
 * fonts into a scratch directory that serves as the asset root for the length of a test.
 */
#include "engine/text/BitmapFont.h"

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/text/BMFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "support/FakePlatform.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

// Glyphs: 'A' 10 wide advancing 12, 'B' 8 wide advancing 9 with a 2 px drop,
// kerning A->B -3; line height 20.
const char* kFont =
    "info face=\"Test\" size=20\r\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\r\n"
    "page id=0 file=\"digits.png\"\r\n"
    "chars count=3\r\n"
    "char id=65 x=0 y=0 width=10 height=14 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\r\n"
    "char id=66 x=10 y=0 width=8 height=14 xoffset=0 yoffset=4 xadvance=9 page=0 chnl=15\r\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\r\n"
    "kerning first=65 second=66 amount=-3\r\n";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A caller therefore
// has to check the pointer before using it.
std::shared_ptr<BitmapFont> font() {
    std::string error;
    auto f = BitmapFont::parse(kFont, error);
    EXPECT_TRUE(f) << error;
    return f;
}

TEST(BitmapFont, LaysOutLinesWithKerningOffsetsAndAlignment) {
    auto f = font();
    ASSERT_TRUE(f);
    Size size;
    // "AB": pen 0 -> A at x 1; pen 12 - 3 kerning -> B at 9; width = 9 + 9 = 18.
    auto g = layoutBitmapText(*f, "AB", TextAlign::Left, &size);
    EXPECT_EQ(size, Size(18, 20));
    ASSERT_EQ(g.size(), 2u);
    // The y is counted from the bottom: line height 20, less the yoffset 2 and the glyph height
    // 14, leaves 4.
    EXPECT_EQ(g[0].dst, Rect(1, 20 - 2 - 14, 10, 14));
    EXPECT_EQ(g[1].dst, Rect(9, 20 - 4 - 14, 8, 14));
    EXPECT_EQ(g[1].src, Rect(10, 0, 8, 14));

    // Two lines; the narrow one moves by alignment; unknown 'z' takes no room.
    struct Case {
        TextAlign align;
        float secondLineX;
    };
    // The second line is 12 wide, A's advance alone, against 18 for the first. Centring moves it
    // by 3 and right alignment by 6, each added to A's xoffset of 1.
    for (Case c : {Case{TextAlign::Left, 1}, Case{TextAlign::Center, 1 + (18 - 12) / 2.0f},
                   Case{TextAlign::Right, 1 + 18 - 12}}) {
        auto lines = layoutBitmapText(*f, "AB\nzA", c.align, &size);
        EXPECT_EQ(size, Size(18, 40));
        // Two glyphs from the first line and one from the second, as the unknown character yields
        // none.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_FLOAT_EQ(lines[2].dst.origin.x, c.secondLineX);
        EXPECT_FLOAT_EQ(lines[2].dst.origin.y, 20 - 2 - 14);  // second line sits one line lower
        EXPECT_FLOAT_EQ(lines[0].dst.origin.y, 40 - 2 - 14);
    }
    auto spaced = layoutBitmapText(*f, "A A", TextAlign::Left, &size);
    EXPECT_EQ(spaced.size(), 2u);  // the space only advances
    // A advances 12 and the space 5, then the second A adds its xoffset of 1.
    EXPECT_FLOAT_EQ(spaced[1].dst.origin.x, 12 + 5 + 1);
    layoutBitmapText(*f, "", TextAlign::Left, &size);
    // Empty text has no height either, rather than that of one blank line.
    EXPECT_EQ(size, Size(0, 0));
}

TEST(BitmapFont, MalformedFontsNameTheLine) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Line numbers in the messages count from 1. The undeclared page is reported by character and
    // page number instead, and a font with no common line has no line to name.
    const Case cases[] = {
        {"info face=x\n", "no common line"},
        {"common lineHeight=0\n", "line 1: common needs a positive lineHeight"},
        {"common lineHeight=20\npage id=0\n", "line 2: page needs id and file"},
        {"common lineHeight=20\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=ten height=4\n",
         "line 3: char needs id, x, y, width and height"},
        {"common lineHeight=20\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=4 height=4 page=3\n",
         "char 65 is on page 3, which is not declared"},
        {"common lineHeight=20\nkerning first=1 amount=2\n", "line 2: kerning needs first, second and amount"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BitmapFont::parse(c.text, error)) << c.text;
        // A substring match, so the message may hold more than the expected part.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Points the asset root at a scratch directory for one test. Fonts and textures are cached, so
// both caches are emptied before and after; otherwise a file of the same name from another test
// could be served in place of the one just written.
class FontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setAssetRoot(dir_.str());
        BitmapFont::clearCache();
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        BitmapFont::clearCache();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(oldRoot_);
    }
    testsupport::ScratchDir dir_{"fonts"};
    // Read while the fixture is being constructed, before SetUp changes the root, so TearDown can
    // put the earlier value back.
    std::string oldRoot_ = FileUtils::getInstance().getAssetRoot();
};

TEST_F(FontFiles, LabelsDrawTheirGlyphsAndMissingFontsStayEmpty) {
    // The font gives its page as plain "digits.png". The label finds it next to the .fnt file,
    // which is why the image goes into bmfont as well.
    ASSERT_TRUE(writePng(Image(64, 64, {255, 255, 255, 255}), dir_.file("bmfont/digits.png")));
    dir_.write("bmfont/test.fnt", kFont);
    auto label = BMFontLabel::create("AB", "bmfont/test.fnt");
    EXPECT_EQ(label->getContentSize(), Size(18, 20));
    testsupport::FakeRenderer r;
    label->setPosition(100, 100);
    label->visit(r);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_EQ(r.quads[0].texture, "bmfont/digits.png");
    EXPECT_EQ(r.quads[1].src, Rect(10, 0, 8, 14));
    // Anchor in the middle: the label's left edge is at 100 - 9.
    EXPECT_FLOAT_EQ(r.quads[0].toWorld.tx, 100 - 9 + 1);
    // Changing the text lays it out again: a single A is 12 wide, its full advance.
    label->setString("A");
    EXPECT_EQ(label->getContentSize(), Size(12, 20));

    testsupport::LogCapture log;
    // This font parses, but its page image does not exist. The label then has zero size, and the
    // log names the image by its path beside the font.
    dir_.write("bmfont/nopage.fnt", "common lineHeight=20\npage id=0 file=\"gone.png\"\n");
    auto missingPage = BMFontLabel::create("AB", "bmfont/nopage.fnt");
    EXPECT_EQ(missingPage->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.contains("bitmap font bmfont/nopage.fnt: page bmfont/gone.png is missing"));
    auto missing = BMFontLabel::create("AB", "bmfont/none.fnt");
    EXPECT_TRUE(log.contains("missing file: bmfont/none.fnt"));
    testsupport::FakeRenderer r2;
    // A label whose font file is missing can still be visited and simply draws nothing.
    missing->visit(r2);
    EXPECT_TRUE(r2.quads.empty());
}

TEST_F(FontFiles, CharacterMapCellsAndKerning) {
    // Cells 10 x 16, five a row, two rows: '0'..'9'.
    ASSERT_TRUE(writePng(Image(50, 32, {255, 255, 255, 255}), dir_.file("num.png")));
    // '0' is the first cell, and the others follow in character order. '7' is index 7, so with
    // five cells a row it sits in row 1, column 2, at (20, 16). '/' and ':' are the direct
    // neighbours of '0' and '9' and test both ends of the range.
    auto label = CharMapLabel::create("0/7", "num.png", 10, 16, '0');
    struct Case {
        char c;
        bool has;
        Rect cell;
    };
    for (Case c : {Case{'0', true, Rect(0, 0, 10, 16)}, Case{'4', true, Rect(40, 0, 10, 16)},
                   Case{'7', true, Rect(20, 16, 10, 16)}, Case{'9', true, Rect(40, 16, 10, 16)},
                   Case{':', false, {}}, Case{'/', false, {}}}) {
        Rect got;
        EXPECT_EQ(label->cellFor(c.c, got), c.has) << c.c;
        if (c.has) {
            EXPECT_EQ(got, c.cell) << c.c;
        }
    }
    // Three characters of 10 each, counting the '/' that has no cell.
    EXPECT_EQ(label->getContentSize(), Size(30, 16));
    label->setExtraKerning(2);
    // The extra 2 goes between characters, not after the last one: 30 + 2 * 2 = 34.
    EXPECT_EQ(label->getContentSize(), Size(34, 16));
    // With the anchor at the corner, a quad's tx is its offset within the label.
    label->setAnchorPoint({0, 0});
    testsupport::FakeRenderer r;
    label->visit(r);
    ASSERT_EQ(r.quads.size(), 2u);  // '/' has no cell but keeps its place
    // The '7' is the third character, so it starts after two advances of 10 + 2.
    EXPECT_FLOAT_EQ(r.quads[1].toWorld.tx, 24);
    EXPECT_EQ(r.quads[1].src, Rect(20, 16, 10, 16));
}

}  // namespace
}  // namespace eng
