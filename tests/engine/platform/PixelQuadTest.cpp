// Turned pictures drawn straight into pixels (the software renderer's way
// for big ones): placement under turns and mirrors, filtering, tint and
// blending, clipping, and what must draw nothing. Also the flat rectangle
// a colour layer's mesh is recognised as.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/PixelQuad.h"
#include "engine/render/RenderHelpers.h"

namespace {

using eng::BlendMode;
using eng::Color4B;
using eng::Rect;
using eng::Vec2;
using namespace eng::render;

// Each channel is widened to 32 bits before its shift, because a byte would be promoted to a
// signed int and an alpha of 128 or more would run into the sign bit.
uint32_t argb(Color4B c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}
// The shift selects the channel: 24 alpha, 16 red, 8 green, 0 blue.
int channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255u); }

// A block of pixels that can serve as the target or as the page. Rows follow each other without
// gaps, so the stride equals the width. The views point into px and hold only as long as this
// object lives and px keeps its size.
struct Pixels {
    int width, height;
    std::vector<uint32_t> px;
    Pixels(int w, int h, uint32_t fill) : width(w), height(h), px(static_cast<size_t>(w) * h, fill) {}
    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * width + x]; }
    PixelTarget target() { return {px.data(), width, height, width}; }
    PixelPage page() const { return {px.data(), width, height, width}; }
    PixelBox all() const { return {0, 0, width, height}; }
};

TEST(PixelQuad, TexelsLandWhereTurnsAndMirrorsPutThem) {
    // A 4 x 4 page of distinct opaque colours, drawn at 1:1 so every texel
    // centre lands on a pixel centre.
    Pixels page(4, 4, 0);
    // Red gives the column and green the row, in steps of 60 from 40 to 220, so a texel in the
    // wrong place can be told from its colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            page.at(x, y) = argb({static_cast<uint8_t>(40 + 60 * x), static_cast<uint8_t>(40 + 60 * y), 99});
    struct Case {
        const char* what;
        PixelPlace place;
    };
    // A place is the picture's top left corner and its two edges in pixels, y downwards. Turned
    // clockwise, the top edge runs down, (0,4), and the left edge runs to the left, (-4,0).
    const Case cases[] = {
        {"upright", {{2, 3}, {4, 0}, {0, 4}}},
        {"turned 90 clockwise", {{9, 2}, {0, 4}, {-4, 0}}},
        {"turned 180", {{8, 9}, {-4, 0}, {0, -4}}},
        {"mirrored", {{7, 1}, {-4, 0}, {0, 4}}},
        {"turned 90 and mirrored", {{1, 1}, {0, 4}, {4, 0}}},
    };
    for (const Case& c : cases) {
        Pixels out(12, 12, argb({0, 0, 0}));
        ASSERT_TRUE(drawPixelQuad(out.target(), out.all(), page.page(), Rect(0, 0, 4, 4), c.place, {255, 255, 255},
                                  BlendMode::Alpha));
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // The centre of texel (i, j) carried along both edges. For texel (0,0) of the
                // clockwise turn: (9,2) + (0,0.5) + (-0.5,0) = (8.5,2.5), which is pixel (8,2).
                const Vec2 p = c.place.topLeft + c.place.across * ((i + 0.5f) / 4) + c.place.down * ((j + 0.5f) / 4);
                const uint32_t got = out.at(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xffffffu;
                EXPECT_EQ(got, page.at(i, j) & 0xffffffu) << c.what << " texel " << i << "," << j;
            }
    }
}

TEST(PixelQuad, NeighboursInThePageNeverBleedAndEdgesFadeSmoothly) {
    // A green region inside a red page, drawn turned 30 degrees and three
    // times larger, additive over black: no red may show.
    Pixels page(10, 10, argb({255, 0, 0}));
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) page.at(x, y) = argb({0, 255, 0});
    Pixels out(40, 40, argb({0, 0, 0}));
    // 0.5236 radians are 30 degrees, and 12 is the region's 4 texels at three times their size.
    const float c = std::cos(0.5236f) * 12, s = std::sin(0.5236f) * 12;
    drawPixelQuad(out.target(), out.all(), page.page(), Rect(3, 3, 4, 4), {{14, 6}, {c, s}, {-s, c}},
                  {255, 255, 255}, BlendMode::Additive);
    int full = 0, partial = 0;
    for (uint32_t p : out.px) {
        // Over black, additive drawing makes green a measure of coverage, while any red can only
        // come from the page around the region.
        EXPECT_EQ(channel(p, 16), 0);
        const int g = channel(p, 8);
        full += g == 255;
        partial += g > 0 && g < 255;
    }
    // The square covers about 12 * 12 = 144 pixels, so both limits leave room for how the edge
    // pixels are shared out.
    EXPECT_GT(full, 60);
    EXPECT_GT(partial, 20);  // the turned edges are soft, not stair steps
}

TEST(PixelQuad, ATransparentTexelsColourDoesNotDarkenItsNeighbour) {
    // Opaque white beside transparent black, stretched 100 x: halfway
    // between them the picture is half covered white, not grey; the far
    // edges stay sharp.
    Pixels page(2, 1, 0);
    page.at(0, 0) = argb({255, 255, 255, 255});
    page.at(1, 0) = argb({0, 0, 0, 0});
    Pixels out(200, 4, argb({0, 0, 0}));
    drawPixelQuad(out.target(), out.all(), page.page(), Rect(0, 0, 2, 1), {{0, 0}, {200, 0}, {0, 4}},
                  {255, 255, 255}, BlendMode::Alpha);
    EXPECT_EQ(channel(out.at(0, 2), 16), 255);
    EXPECT_EQ(channel(out.at(20, 2), 16), 255);
    // The texel centres lie at x = 50 and 150, so 100 is halfway. Colour weighted by alpha stays
    // white at half coverage, which over black is 128. Averaging colour and alpha separately would
    // give grey at half coverage, about 64.
    EXPECT_NEAR(channel(out.at(100, 2), 16), 128, 3);
    EXPECT_EQ(channel(out.at(190, 2), 16), 0);
}

TEST(PixelQuad, TintAndBlending) {
    struct Case {
        const char* what;
        Color4B under, tint;
        BlendMode blend;
        Color4B expect;
    };
    // The tint's alpha scales what is added: green becomes 128 * 128 / 255 = 64, while red is
    // already full and stays at 255.
    const Case cases[] = {
        {"tint", {0, 0, 0}, {255, 128, 0}, BlendMode::Alpha, {255, 128, 0}},
        {"half opacity over blue", {0, 0, 255}, {255, 0, 0, 128}, BlendMode::Alpha, {128, 0, 127}},
        {"additive saturates", {255, 0, 0}, {255, 128, 0, 128}, BlendMode::Additive, {255, 64, 0}},
    };
    Pixels page(2, 2, argb({255, 255, 255}));
    for (const Case& c : cases) {
        Pixels out(8, 8, argb(c.under));
        // The down edge points upwards from y = 6, so the quad is flipped but still covers x and y
        // from 2 to 6, with (4,4) in its middle.
        drawPixelQuad(out.target(), out.all(), page.page(), Rect(0, 0, 2, 2), {{2, 6}, {4, 0}, {0, -4}}, c.tint,
                      c.blend);
        const uint32_t got = out.at(4, 4);
        EXPECT_NEAR(channel(got, 16), c.expect.r, 2) << c.what;
        EXPECT_NEAR(channel(got, 8), c.expect.g, 2) << c.what;
        EXPECT_NEAR(channel(got, 0), c.expect.b, 2) << c.what;
        // Additive leaves the frame's alpha; alpha blending covers it.
        EXPECT_EQ(channel(got, 24), 255) << c.what;
        EXPECT_EQ(out.at(0, 0), argb(c.under)) << c.what << ": outside the quad";
    }
}

TEST(PixelQuad, OnlyTheClipAndTheTargetAreTouched) {
    Pixels page(2, 2, argb({255, 255, 255}));
    const uint32_t black = argb({0, 0, 0});
    Pixels out(20, 20, black);
    // Turned 45 degrees, far larger than the target, a clip inside it.
    drawPixelQuad(out.target(), {5, 6, 12, 9}, page.page(), Rect(0, 0, 2, 2), {{-30, 10}, {40, -40}, {40, 40}},
                  {255, 255, 255}, BlendMode::Alpha);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The clip box is given as left, top, right, bottom, with right and bottom excluded: 7
            // x 3 pixels. The turned quad is a diamond around (10,10) reaching 40 pixels each way,
            // so it covers the whole target and only the clip can leave a pixel black.
            const bool inside = x >= 5 && x < 12 && y >= 6 && y < 9;
            EXPECT_EQ(out.at(x, y) == black, !inside) << x << "," << y;
        }
}

TEST(PixelQuad, PlacesWithNoAreaOrNotFiniteDrawNothingAndOpaqueIsLeftToTheCaller) {
    Pixels page(2, 2, argb({255, 255, 255}));
    const float nan = std::nanf(""), inf = INFINITY;
    const PixelPlace places[] = {
        {{2, 2}, {0, 0}, {0, 4}},      // no width
        {{2, 2}, {4, 4}, {8, 8}},      // both edges along one line
        {{nan, 2}, {4, 0}, {0, 4}},    // corner not a number
        {{2, 2}, {inf, 0}, {0, 4}},    // edge infinite
        {{1e9f, -1e9f}, {4, 0}, {0, 4}},  // far off the target
    };
    for (const PixelPlace& p : places) {
        Pixels out(8, 8, 0);
        // True means the call dealt with the quad, even when there was nothing to draw. False, as
        // for Opaque below, tells the caller to draw it another way.
        EXPECT_TRUE(drawPixelQuad(out.target(), out.all(), page.page(), Rect(0, 0, 2, 2), p, {255, 255, 255},
                                  BlendMode::Alpha));
        for (uint32_t px : out.px) EXPECT_EQ(px, 0u);
    }
    Pixels out(8, 8, 0);
    // The target must be untouched when the call declines, or the caller's own drawing would land
    // on top of a partial one. The same target is used for the region outside the page, and the
    // last loop covers both.
    EXPECT_FALSE(drawPixelQuad(out.target(), out.all(), page.page(), Rect(0, 0, 2, 2), {{0, 0}, {4, 0}, {0, 4}},
                               {255, 255, 255}, BlendMode::Opaque));
    // A region outside the page draws nothing.
    EXPECT_TRUE(drawPixelQuad(out.target(), out.all(), page.page(), Rect(5, 5, 2, 2), {{0, 0}, {4, 0}, {0, 4}},
                              {255, 255, 255}, BlendMode::Alpha));
    for (uint32_t px : out.px) EXPECT_EQ(px, 0u);
}

TEST(RenderHelpers, OnlyAnUprightRectangleOfOneColourIsAFlatRectangle) {
    using eng::Vertex;
    const Color4B red{255, 0, 0, 128}, blue{0, 0, 255};
    // The last corner has its own colour, so a mesh with one odd vertex can be made.
    auto quad = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B col, Color4B last) {
        return std::vector<Vertex>{{a, {}, col}, {b, {}, col}, {c, {}, col}, {d, {}, last}};
    };
    // The fan's triangles share the diagonal 0-2 and the strip's the diagonal 1-2, and both fill
    // the rectangle. In the third list they share the side 0-1, so they overlap and leave part of
    // it empty, even though the four corners are right.
    const std::vector<uint16_t> fan{0, 1, 2, 0, 2, 3}, strip{0, 1, 2, 2, 1, 3}, sideShared{0, 1, 2, 0, 1, 3};
    struct Case {
        const char* what;
        std::vector<Vertex> v;
        std::vector<uint16_t> idx;
        bool flat;
    };
    const Case cases[] = {
        {"a colour layer's corners", quad({10, 20}, {110, 20}, {110, 70}, {10, 70}, red, red), fan, true},
        {"the other winding", quad({10, 70}, {110, 70}, {110, 20}, {10, 20}, red, red), fan, true},
        {"as a strip", quad({10, 20}, {110, 20}, {10, 70}, {110, 70}, red, red), strip, true},
        {"two colours", quad({10, 20}, {110, 20}, {110, 70}, {10, 70}, red, blue), fan, false},
        {"turned", quad({60, 0}, {120, 60}, {60, 120}, {0, 60}, red, red), fan, false},
        {"no height", quad({10, 20}, {110, 20}, {110, 20}, {10, 20}, red, red), fan, false},
        {"triangles sharing a side", quad({10, 20}, {110, 20}, {110, 70}, {10, 70}, red, red), sideShared, false},
        {"a corner twice", quad({10, 20}, {110, 20}, {110, 70}, {110, 70}, red, red), fan, false},
        {"three vertices", {{{0, 0}, {}, red}, {{9, 0}, {}, red}, {{0, 9}, {}, red}}, {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        const auto box = flatRectangle(c.v, c.idx);
        EXPECT_EQ(box.has_value(), c.flat) << c.what;
        if (box && c.flat) {
            // Corners (10,20) and (110,70) give a rectangle at (10,20), 100 wide and 50 high,
            // whichever corner the mesh starts from.
            EXPECT_EQ(*box, Rect(10, 20, 100, 50)) << c.what;
        }
    }
}

}  // namespace
