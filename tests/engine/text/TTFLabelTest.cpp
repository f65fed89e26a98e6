/*
 * Measures labels built from a font file the assets lack, so the checks use ranges and ratios in
 * place of exact pixel sizes. One label goes through its setters and is measured again after each
 * change, then drawn into a fake renderer to see what reaches the screen. The other test counts
 * the log lines that the missing font leaves behind.
 */
#include "engine/text/TTFLabel.h"

#include <gtest/gtest.h>

#include "engine/resources/FileUtils.h"
#include "support/FakePlatform.h"
#include "support/LogCapture.h"

namespace eng {
namespace {

constexpr const char* kLine = "The quick brown fox jumps over the lazy dog";

TEST(TTFLabel, WrapsAtTheMaximumWidthAndFollowsItsText) {
    // Fonts the assets lack fall back to the system's, so this needs no asset files.
    auto one = TTFLabel::create(kLine, "fonts/none.ttf", 24);
    Size line = one->getContentSize();
    EXPECT_GT(line.width, 200);
    EXPECT_GT(line.height, 10);

    auto wrapped = TTFLabel::create(kLine, "fonts/none.ttf", 24, TextAlign::Center, 150);
    Size w = wrapped->getContentSize();
    EXPECT_LE(w.width, 150);
    EXPECT_GE(w.height, 3 * line.height - 1);

    wrapped->setMaxLineWidth(0);
    EXPECT_EQ(wrapped->getContentSize(), line);
    wrapped->setFontSize(48);
    EXPECT_GT(wrapped->getContentSize().height, line.height * 1.5f);
    wrapped->setString("");
    EXPECT_EQ(wrapped->getContentSize().width, 0);
    testsupport::FakeRenderer r;
    wrapped->visit(r);
    EXPECT_TRUE(r.quads.empty());
    wrapped->setString("Hi\nthere");
    EXPECT_GT(wrapped->getContentSize().height, 1.5f * wrapped->getFontSize());
    wrapped->visit(r);
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].size, wrapped->getContentSize());
}

TEST(TTFLabel, AMissingFontIsLoggedOnceWithItsPath) {
    testsupport::LogCapture log;
    TTFLabel::create("a", "fonts/gone_font.ttf", 20);
    TTFLabel::create("b", "fonts/gone_font.ttf", 20);
    // A new size of the same font must not bring a second message: the expected count is one per
    // path, not one per path and size.
    TTFLabel::create("c", "fonts/gone_font.ttf", 30);
    int lines = 0;
    for (const auto& l : log.lines) lines += l.find("missing file: fonts/gone_font.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1) << log.all();
}

}  // namespace
}  // namespace eng
