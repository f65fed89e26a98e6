// The quads and batches both renderers build their triangles from: which
// corner gets which part of the page, which quads draw nothing, and when a
// batch is sent.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/QuadBatch.h"

namespace {

using eng::Affine;
using eng::BlendMode;
using eng::Color4B;
using eng::Rect;
using eng::Vec2;
using eng::Vertex;
using namespace eng::render;

TEST(QuadBatch, AQuadsCornersCarryItsRegionTheWayTheNodeTurnsIt) {
    // Region (8, 4)-(24, 12) of a 32 x 16 page on a 100 x 50 quad.
    const Rect src(8, 4, 16, 8);
    const float u0 = 0.25f, u1 = 0.75f, v0 = 0.25f, v1 = 0.75f;
    struct Case {
        const char* what;
        Affine toWorld;
        Vec2 topLeft;  // where the region's top-left texel lands (local (0, 50))
        Vec2 bottomRight;
    };
    const Case cases[] = {
        {"upright", Affine::translation(10, 20), {10, 70}, {110, 20}},
        {"mirrored", Affine::translation(110, 20) * Affine::scaling(-1, 1), {110, 70}, {10, 20}},
        {"turned 90 clockwise", Affine::translation(10, 120) * Affine::rotationDeg(90), {60, 120}, {10, 20}},
    };
    for (const Case& c : cases) {
        const auto q = quadVertices(32, 16, src, c.toWorld, {100, 50}, {1, 2, 3, 4});
        ASSERT_TRUE(q) << c.what;
        const Vertex& tl = (*q)[3];
        const Vertex& br = (*q)[1];
        EXPECT_NEAR(tl.pos.x, c.topLeft.x, 1e-3f) << c.what;
        EXPECT_NEAR(tl.pos.y, c.topLeft.y, 1e-3f) << c.what;
        EXPECT_NEAR(br.pos.x, c.bottomRight.x, 1e-3f) << c.what;
        EXPECT_NEAR(br.pos.y, c.bottomRight.y, 1e-3f) << c.what;
        EXPECT_EQ(tl.uv, Vec2(u0, v0)) << c.what;
        EXPECT_EQ(br.uv, Vec2(u1, v1)) << c.what;
        EXPECT_EQ((*q)[0].uv, Vec2(u0, v1)) << c.what;
        EXPECT_EQ((*q)[2].uv, Vec2(u1, v0)) << c.what;
        for (const Vertex& v : *q) EXPECT_EQ(v.color, Color4B(1, 2, 3, 4)) << c.what;
    }
}

TEST(QuadBatch, QuadsScaledToNothingOrNotFiniteHaveNoCorners) {
    const float nan = std::nanf(""), inf = INFINITY;
    const Affine bad[] = {Affine::scaling(0, 1), Affine::scaling(1, 0), Affine{nan, 0, 0, 1, 0, 0},
                          Affine{1, 0, 0, 1, inf, 0}, Affine{1, 0, 0, 1, 0, nan}, Affine{1e30f, 0, 0, 1e30f, 0, 0}};
    for (const Affine& m : bad) EXPECT_FALSE(quadVertices(16, 16, Rect(0, 0, 16, 16), m, {16, 16}, {}));
    EXPECT_TRUE(quadVertices(16, 16, Rect(0, 0, 16, 16), Affine::identity(), {16, 16}, {}));
}

TEST(QuadBatch, OnlyQuadsReachingTheDesignAreaShow) {
    const eng::Size design{720, 1280};
    struct Case {
        float x, y;
        bool shows;
    };
    const Case cases[] = {{300, 600, true}, {-90, 600, true}, {-101, 600, false}, {721, 600, false},
                          {300, -101, false}, {300, 1281, false}, {700, 1270, true}};
    for (const Case& c : cases) {
        const auto q = quadVertices(16, 16, Rect(0, 0, 16, 16), Affine::translation(c.x, c.y), {100, 100}, {});
        ASSERT_TRUE(q);
        EXPECT_EQ(touchesDesign(*q, design), c.shows) << c.x << "," << c.y;
    }
}

struct State {
    int page = 0;
    BlendMode blend = BlendMode::Alpha;
    bool operator==(const State&) const = default;
};

struct Sent {
    State state;
    size_t vertices;
    std::vector<uint16_t> indices;
    Color4B firstColour;
};

using Indices = std::vector<uint16_t>;

std::vector<Vertex> mesh(size_t n, Color4B c = {200, 0, 0}) { return std::vector<Vertex>(n, Vertex{{1, 2}, {0, 0}, c}); }

TEST(QuadBatch, ABatchIsSentWhenItsStateChangesOrItWouldPassSixteenBitIndices) {
    std::vector<Sent> sent;
    TriangleBatch<State> batch([&](const State& s, std::span<const Vertex> v, std::span<const uint16_t> i) {
        sent.push_back({s, v.size(), {i.begin(), i.end()}, v.front().color});
    });
    const std::vector<uint16_t> quad(kQuadIndices.begin(), kQuadIndices.end());
    const State a{1, BlendMode::Alpha}, b{1, BlendMode::Additive}, c{2, BlendMode::Additive};

    // Two quads of one state go together, the second's indices past the first's vertices.
    EXPECT_TRUE(batch.add(a, mesh(4), quad, false));
    EXPECT_TRUE(batch.add(a, mesh(4), quad, false));
    EXPECT_TRUE(sent.empty());
    // Another blend, then another page: each sends what came before.
    EXPECT_TRUE(batch.add(b, mesh(4), quad, true));
    EXPECT_TRUE(batch.add(c, mesh(3), Indices{0, 1, 2, 0}, false));  // the stray index is dropped
    batch.flush();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].state, a);
    EXPECT_EQ(sent[0].vertices, 8u);
    EXPECT_EQ(sent[0].indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(sent[1].state, b);
    EXPECT_EQ(sent[1].firstColour, greyTint({200, 0, 0}));  // the grey look's colours
    EXPECT_EQ(sent[2].state, c);
    EXPECT_EQ(sent[2].indices, (std::vector<uint16_t>{0, 1, 2}));

    // Meshes that do not fit one piece, or name vertices they lack, are refused.
    sent.clear();
    EXPECT_FALSE(batch.add(a, mesh(3), Indices{0, 1, 3}, false));
    EXPECT_FALSE(batch.add(a, mesh(TriangleBatch<State>::kMaxVertices + 1), Indices{0, 1, 2}, false));
    batch.flush();
    EXPECT_TRUE(sent.empty());

    // Full pieces: three meshes of 30,000 vertices go as 60,000 and 30,000.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(batch.add(a, mesh(30000), Indices{0, 1, 29999}, false));
    batch.flush();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].vertices, 60000u);
    EXPECT_EQ(sent[0].indices.back(), 59999);
    EXPECT_EQ(sent[1].vertices, 30000u);

    // A new frame drops what was gathered; an empty batch sends nothing.
    sent.clear();
    EXPECT_TRUE(batch.add(a, mesh(4), quad, false));
    batch.clear();
    batch.flush();
    EXPECT_TRUE(sent.empty());
}

}  // namespace
