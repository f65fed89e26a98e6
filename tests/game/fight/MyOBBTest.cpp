/*
 * Checks the overlap test for rotated boxes at its limits: a shared edge counts as a hit, and a
 * narrow gap does not, even at a corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/fight/MyOBB.h"

namespace {

// Turns the four corners about the centre and sets them in order around the box.
MyOBB square(eng::Vec2 centre, float half, float degrees = 0.0f) {
    MyOBB box;
    const eng::Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    float a = eng::degToRad(degrees);
    for (int i = 0; i < 4; ++i) {
        eng::Vec2 c = corners[i];
        box.setVertex(i, {centre.x + c.x * std::cos(a) - c.y * std::sin(a),
                          centre.y + c.x * std::sin(a) + c.y * std::cos(a)});
    }
    return box;
}

TEST(MyOBB, TouchingEdgesCollideAndGapsDoNot) {
    MyOBB a = square({0.5f, 0.5f}, 0.5f);
    EXPECT_TRUE(a.isCollidWithOBB(square({1.5f, 0.5f}, 0.5f)));   // shared edge
    EXPECT_FALSE(a.isCollidWithOBB(square({1.6f, 0.5f}, 0.5f)));
    EXPECT_TRUE(a.isCollidWithOBB(square({0.5f, 0.5f}, 0.2f)));   // inside
}

TEST(MyOBB, RotatedCornerOnePixelShortThenTwoCloser) {
    const float half = 50.0f;
    const float reach = half * std::sqrt(2.0f);  // a diamond's corner from its centre
    MyOBB wall = square({0, 0}, half);
    // The diamond's left corner stops 1 px right of the wall's right edge.
    float cx = half + 1.0f + reach;
    // The centre is at 50 + 1 + 70.7 = 121.7, so the corner is at 51; two pixels closer puts it at
    // 49, inside the wall.
    EXPECT_FALSE(square({cx, 0}, half, 45).isCollidWithOBB(wall));
    EXPECT_TRUE(square({cx - 2.0f, 0}, half, 45).isCollidWithOBB(wall));
}

}  // namespace
