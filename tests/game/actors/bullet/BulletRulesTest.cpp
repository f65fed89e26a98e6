/*
 * Checks the bullet rules as plain calculations, with no layer or scene involved. Sizes,
 * rectangles and bounds are compared with fixed values, mostly picked on both sides of a limit.
 * The curve and wind steps take a state and return the next one, so their tests feed each result
 * back in to play a flight. Screen rotation and heading run in opposite directions: rotation 0
 * points the nose down, at a heading of -90 degrees, and angles are compared after dropping whole
 * turns.
 */
#include "game/actors/bullet/BulletRules.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Rect;
using eng::Size;
using eng::Vec2;

namespace {

struct SizeCase {
    int kind;
    int level;
    Size size;
};

TEST(BulletHitSize, FollowsKindAndLevel) {
    // Levels outside a kind's range still give a size: 1001 at level 0 or 9 has that of level 4,
    // while 1002 has its own size at level 0 and that of level 3 at level 9. A zero size makes the
    // shot a point.
    const SizeCase cases[] = {
        {1001, 0, {90, 40}}, {1001, 1, {25, 30}}, {1001, 2, {45, 35}}, {1001, 3, {58, 35}},
        {1001, 4, {90, 40}}, {1001, 9, {90, 40}}, {1002, 0, {22, 30}}, {1002, 3, {70, 35}},
        {1002, 9, {70, 35}}, {1003, 1, {30, 40}}, {1003, 4, {75, 50}}, {1004, 1, {0, 0}},
        {2003, 0, {0, 0}},   {3000, 0, {0, 0}},   {3004, 0, {30, 80}}, {3011, 2, {60, 60}},
        {3018, 0, {60, 60}}, {3012, 0, {80, 70}}, {3102, 0, {20, 50}}, {5007, 0, {40, 40}},
        {3106, 0, {60, 20}}, {3107, 0, {50, 40}}, {3108, 0, {70, 70}}, {3001, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bullets::hitSize(c.kind, c.level), c.size) << c.kind << " level " << c.level;
    }
}

TEST(BulletRects, HeroineShotHangsBelowItsPointAndOpponentShotIsCentred) {
    Size level2 = bullets::hitSize(1001, 2);
    Rect hanging = bullets::hangingRect({100, 500}, level2);
    // Half the width goes to each side, 100 - 22.5 = 77.5, and the full height goes below, 500 -
    // 35 = 465, so the point is the middle of the top edge.
    EXPECT_EQ(hanging, Rect(77.5f, 465, 45, 35));
    EXPECT_FLOAT_EQ(hanging.getMaxY(), 500);

    EXPECT_EQ(bullets::centredRect({100, 500}, {30, 80}), Rect(85, 460, 30, 80));

    // A sizeless side shot is a point: it touches a box only where it sits.
    Rect point = bullets::hangingRect({200, 300}, bullets::hitSize(1004, 1));
    // (200, 300) is the upper right corner of this box, so sharing an edge counts as a hit; the
    // next box starts one pixel further right and misses.
    EXPECT_TRUE(point.intersectsRect(Rect(150, 250, 50, 50)));
    EXPECT_FALSE(point.intersectsRect(Rect(201, 250, 50, 50)));
}

TEST(BulletBounds, StraightShotLeavesAtTheEdges) {
    // The limit itself is already out. There is a margin of 20 px at the sides and the bottom but
    // none above 1280.
    EXPECT_TRUE(bullets::straightOutOfBounds({740, 600}));
    EXPECT_FALSE(bullets::straightOutOfBounds({739, 600}));
    EXPECT_TRUE(bullets::straightOutOfBounds({360, 1280}));
    EXPECT_FALSE(bullets::straightOutOfBounds({360, 1279}));
    EXPECT_TRUE(bullets::straightOutOfBounds({-20, 600}));
    EXPECT_FALSE(bullets::straightOutOfBounds({-19, 600}));
    EXPECT_TRUE(bullets::straightOutOfBounds({360, -20}));
    EXPECT_FALSE(bullets::straightOutOfBounds({360, -19}));
}

TEST(BulletBounds, CurvingShotStaysInsideTheTallField) {
    EXPECT_FALSE(bullets::curveOutOfBounds({0, 0}));
    // Here the limit still belongs to the field, unlike for straight shots; half a pixel more is
    // out.
    EXPECT_FALSE(bullets::curveOutOfBounds({720, 1780}));
    EXPECT_FALSE(bullets::curveOutOfBounds({360, 1500}));
    EXPECT_TRUE(bullets::curveOutOfBounds({360, 1780.5f}));
    EXPECT_TRUE(bullets::curveOutOfBounds({-0.5f, 600}));
    EXPECT_TRUE(bullets::curveOutOfBounds({720.5f, 600}));
    EXPECT_TRUE(bullets::curveOutOfBounds({360, -0.5f}));
}

TEST(BulletCurve, TurnsByTheStepAndFliesTenPixelsAlongTheNose) {
    // Rotation 0 points the nose straight down (heading -90 degrees).
    bullets::CurveState s{{360, 1000}, 0.0f};
    s = bullets::curveStep(s, 0.0f);
    EXPECT_NEAR(s.pos.x, 360, 1e-3);
    EXPECT_NEAR(s.pos.y, 990, 1e-3);
    EXPECT_NEAR(s.rotation, 0, 1e-3);

    // A quarter turn counter-clockwise in one step: heading 0, flying right,
    // and the picture turned a quarter counter-clockwise (-90 on screen).
    s = bullets::curveStep({{360, 1000}, 0.0f}, eng::kPi / 2);
    EXPECT_NEAR(s.pos.x, 370, 1e-3);
    EXPECT_NEAR(s.pos.y, 1000, 1e-3);
    EXPECT_NEAR(s.rotation, -90, 1e-3);

    // Steps accumulate: sixty steps of 0.1 rad turn the heading by 6 rad.
    bullets::CurveState t{{360, 900}, 0.0f};
    for (int i = 0; i < 60; ++i) t = bullets::curveStep(t, 0.1f);
    float heading = eng::degToRad(-90.0f - t.rotation);
    // Heading is worked back from rotation as -90 minus the rotation, and whole turns are ignored
    // because the stored angle may have wrapped.
    EXPECT_NEAR(std::remainder(heading - (-eng::kPi / 2 + 6.0f), 2 * eng::kPi), 0, 1e-3);
}

struct AimCase {
    Vec2 target;
    float rotation;
    Vec2 velocity;
};

TEST(BulletAim, PointsTheNoseAndTheVelocityAtTheTarget) {
    const Vec2 from{100, 100};
    // Rotation is -90 minus the heading: right is heading 0 and gives -90, left is heading 180 and
    // gives -270. In the last case a speed of 10 splits into 10 / 1.414 = 7.07 on each axis.
    const AimCase cases[] = {
        {{100, 0}, 0, {0, -10}},           // straight down
        {{200, 100}, -90, {10, 0}},        // right
        {{0, 100}, -270, {-10, 0}},        // left
        {{100, 200}, -180, {0, 10}},       // up
        {{200, 0}, -45, {7.0710678f, -7.0710678f}},
    };
    for (const auto& c : cases) {
        bullets::Aim aim = bullets::aimAt(from, c.target, 10);
        // -270 and 90 are the same picture, so only the difference within one turn counts.
        float r = std::remainder(aim.rotation - c.rotation, 360.0f);
        EXPECT_NEAR(r, 0, 1e-3) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(aim.velocity.x, c.velocity.x, 1e-3);
        EXPECT_NEAR(aim.velocity.y, c.velocity.y, 1e-3);
    }
}

TEST(BulletRotateAbout, TurnsCounterClockwiseAboutTheCentre) {
    // The point lies 10 px right of the centre; a quarter turn puts it 10 px above, and half a
    // turn 10 px to the left.
    Vec2 p = bullets::rotateAbout({110, 50}, {100, 50}, eng::kPi / 2);
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 60, 1e-4);
    p = bullets::rotateAbout({110, 50}, {100, 50}, eng::kPi);
    EXPECT_NEAR(p.x, 90, 1e-4);
    EXPECT_NEAR(p.y, 50, 1e-4);
}

TEST(TraceMissile, TurnsOnlyWhenOffTheBearingByMoreThanItsStep) {
    // The first value is the heading, the second the bearing. A gap of 0.04 is left alone, and a
    // larger one is closed by only 0.05 a call, whatever its size.
    EXPECT_FLOAT_EQ(bullets::traceTurn(1.0f, 1.04f), 1.0f);
    EXPECT_FLOAT_EQ(bullets::traceTurn(1.0f, 0.96f), 1.0f);
    EXPECT_FLOAT_EQ(bullets::traceTurn(1.0f, 2.0f), 1.05f);
    EXPECT_FLOAT_EQ(bullets::traceTurn(1.0f, -2.0f), 0.95f);
    EXPECT_TRUE(bullets::traceOutOfBounds({360, 1280.5f}));
    EXPECT_FALSE(bullets::traceOutOfBounds({720, 1280}));
}

TEST(WindBullet, SweepsReversesItsTurnsThenFliesStraight) {
    // The wind starts downwards at -90 degrees, turns by 0.2 in its first step and has two
    // reversals to spend.
    bullets::WindState s{{360, 900}, -90.0f, 0.2f, 2};
    int reversals = 0;
    float lastStep = s.step;
    // A step of zero marks the end of the sweep; the count of 200 only keeps a sweep that never
    // ends from hanging the test.
    for (int frame = 0; frame < 200 && s.step != 0.0f; ++frame) {
        s = bullets::windStep(s);
        // A reversal gives back the same step with its sign changed. The final drop to zero is not
        // one.
        if (s.step == -lastStep && s.step != 0.0f) ++reversals;
        lastStep = s.step;
        EXPECT_GT(s.heading, -200.0f);
        EXPECT_LT(s.heading, 20.0f);
    }
    EXPECT_EQ(reversals, 2);
    EXPECT_EQ(s.turnsLeft, 0);
    EXPECT_EQ(s.step, 0.0f);
    float heading = s.heading;
    Vec2 before = s.pos;
    s = bullets::windStep(s);
    EXPECT_FLOAT_EQ(s.heading, heading);
    // With the step at zero the heading stays, but the wind still covers its full speed each step.
    EXPECT_NEAR(s.pos.distance(before), bullets::kWindSpeed, 1e-3);
}

TEST(BulletBounds, WideAndFallingShots) {
    // The wind may swing half a field width, 360 px, out to either side and still come back, but
    // it gets no room below 0.
    EXPECT_FALSE(bullets::windOutOfBounds({-360, 0}));
    EXPECT_TRUE(bullets::windOutOfBounds({-361, 500}));
    EXPECT_TRUE(bullets::windOutOfBounds({1081, 500}));
    EXPECT_TRUE(bullets::windOutOfBounds({360, -1}));
    EXPECT_FALSE(bullets::fallingShotOutOfBounds({720, 0}));
    EXPECT_TRUE(bullets::fallingShotOutOfBounds({721, 100}));
    EXPECT_TRUE(bullets::fallingShotOutOfBounds({-1, 100}));
}

TEST(LightningBeam, StretchesAndTurnsTowardsItsTarget) {
    bullets::BeamPose up = bullets::beamPose({100, 100}, {100, 310});
    EXPECT_NEAR(up.rotation, 0, 1e-4);
    // 210 px of distance over 105 px per unit of scale gives 2.
    EXPECT_NEAR(up.scaleY, 2.0f, 1e-4);
    bullets::BeamPose right = bullets::beamPose({100, 100}, {205, 100});
    // Rotation runs clockwise from straight up, so a target to the right is at 90.
    EXPECT_NEAR(right.rotation, 90, 1e-4);
    EXPECT_NEAR(right.scaleY, 1.0f, 1e-4);
}

}  // namespace
