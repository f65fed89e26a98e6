// The pieces both renderers share: the letterbox fit, nested clips and the
// grey tint.

#include <gtest/gtest.h>

#include "engine/render/RenderHelpers.h"

namespace {

using eng::render::fitDesign;

// The scale is the smaller of the two output-to-design ratios, so the whole design stays visible.
// For 1920 x 1080 those are 1920/720 = 2.67 and 1080/1280 = 0.84375; the second wins, the width
// becomes 607.5, and half of the spare 1312.5 pixels goes on each side. The area's width is
// rounded to 608 while the offset keeps its fraction, 656.25.
TEST(RenderHelpers, TheDesignAreaFitsTheOutputWithBarsOnTheSpareSides) {
    const eng::Size design{720, 1280};
    struct Case { int w, h; float scale, offX, offY; int areaW, areaH; bool bars; };
    const Case cases[] = {
        {720, 1280, 1.0f, 0, 0, 720, 1280, false},     // exact
        {360, 640, 0.5f, 0, 0, 360, 640, false},       // smaller, same shape
        {1920, 1080, 0.84375f, 656.25f, 0, 608, 1080, true},  // landscape: bars left and right
        {720, 1600, 1.0f, 0, 160, 720, 1280, true},    // taller phone: bars above and below
    };
    for (const Case& c : cases) {
        const auto fit = fitDesign(design, c.w, c.h);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.offsetX, c.offX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.offsetY, c.offY) << c.w << "x" << c.h;
        EXPECT_EQ(fit.width, c.areaW) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.areaH) << c.w << "x" << c.h;
        EXPECT_EQ(fit.letterboxed(c.w, c.h), c.bars) << c.w << "x" << c.h;
    }
}

// The first clip spans y 30 to 230 and is cut at the outer edge of 100, leaving a height of 70.
// The second lies wholly outside, where a plain subtraction would give 100 - 150 = -50, so the
// size has to stop at zero.
TEST(RenderHelpers, NestedClipsKeepWhatBothShowAndNeverGoNegative) {
    const eng::Rect outer(0, 0, 100, 100);
    const eng::Rect inside = eng::render::intersectClip({20, 30, 50, 200}, outer);
    EXPECT_FLOAT_EQ(inside.getMinX(), 20);
    EXPECT_FLOAT_EQ(inside.getMinY(), 30);
    EXPECT_FLOAT_EQ(inside.size.width, 50);
    EXPECT_FLOAT_EQ(inside.size.height, 70);
    const eng::Rect apart = eng::render::intersectClip({150, 150, 10, 10}, outer);
    EXPECT_FLOAT_EQ(apart.size.width, 0);
    EXPECT_FLOAT_EQ(apart.size.height, 0);
}

// Pure red must come out as 76, about 0.3 of 255. A plain average of the channels would give 85,
// so this pins the weighting.
TEST(RenderHelpers, TheGreyTintKeepsBrightnessAndAlpha) {
    const eng::Color4B white = eng::render::greyTint({255, 255, 255, 200});
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.a, 200);
    const eng::Color4B red = eng::render::greyTint({255, 0, 0, 255});
    EXPECT_EQ(red.r, red.g);
    EXPECT_EQ(red.g, red.b);
    EXPECT_EQ(red.r, 76);
}

}  // namespace
