/*
 * Checks the rectangle overlap test and the 2D affine transforms. Rectangles are given as x, y,
 * width and height with y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

using eng::Affine;
using eng::Rect;
using eng::Vec2;

TEST(Rect, TouchingEdgesOverlap) {
    struct Case { Rect a, b; bool overlap; };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, true},    // right edge touches
        {{0, 0, 10, 10}, {0, 10, 10, 10}, true},    // top edge touches
        {{0, 0, 10, 10}, {10, 10, 5, 5}, true},     // corners touch
        {{0, 0, 10, 10}, {10.01f, 0, 5, 5}, false}, // a sliver apart
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},       // inside
        {{0, 0, 10, 10}, {0, -6, 10, 5}, false},    // wholly below
    };
    for (const auto& c : cases) {
        // Asked both ways round, since overlap must not depend on which rectangle makes the call.
        EXPECT_EQ(c.a.intersectsRect(c.b), c.overlap);
        EXPECT_EQ(c.b.intersectsRect(c.a), c.overlap);
    }
}

TEST(Affine, RotationIsClockwiseOnScreen) {
    Vec2 p = Affine::rotationDeg(90).apply({1, 0});
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, -1.0f, 1e-6f);  // y up: clockwise turns +x towards -y
}

TEST(Affine, InverseUndoesComposition) {
    // Mixes a shift, a turn and an uneven scale, so an inverse that ignored the scale or undid the
    // parts in the wrong order would not bring the point back.
    Affine m = Affine::translation(30, -7) * Affine::rotationDeg(33) * Affine::scaling(2, 0.5f);
    Vec2 p{12, 34};
    Vec2 back = m.inverse().apply(m.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
}
