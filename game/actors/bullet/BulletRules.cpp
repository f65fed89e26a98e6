/*
 * Answers, from plain values alone, how large a bullet's box is, where its next frame lands and
 * when it has flown off. The step functions take a state by value and return the changed copy, so
 * the caller keeps it between frames. Headings run counter-clockwise from the right while picture
 * rotations run clockwise, which is why the conversions subtract.
 */
#include "game/actors/bullet/BulletRules.h"

#include <cmath>

namespace bullets {
namespace {

struct KindSize {
    int kind;
    eng::Size size;
};

// Heroine shots grow with their level; levels past 3 (4 and the rampage's
// 9) share the last column.
struct HeroineShotSizes {
    int kind;
    eng::Size byLevel[5];
};

constexpr HeroineShotSizes kHeroineShots[] = {
    {1001, {{90, 40}, {25, 30}, {45, 35}, {58, 35}, {90, 40}}},
    {1002, {{22, 30}, {28, 35}, {50, 35}, {70, 35}, {70, 35}}},
    {1003, {{25, 30}, {30, 40}, {58, 40}, {75, 50}, {75, 50}}},
};

constexpr KindSize kOpponentShots[] = {
    {3004, {30, 80}}, {3011, {60, 60}}, {3018, {60, 60}}, {3101, {60, 60}},
    {3012, {80, 70}}, {3102, {20, 50}}, {3103, {40, 40}}, {3104, {40, 40}},
    {3105, {40, 40}}, {5007, {40, 40}}, {3106, {60, 20}}, {3107, {50, 40}},
    {3108, {70, 70}},
};

}  // namespace

eng::Size hitSize(int kind, int level) {
    if (kind < kFirstOpponentKind) {
        for (const auto& row : kHeroineShots) {
            if (row.kind != kind) continue;
            // Level 2 reads column 2; levels 4 and 9, and negative ones, fall to column 4.
            int column = (level >= 0 && level <= 3) ? level : 4;
            return row.byLevel[column];
        }
        return {};
    }
    for (const auto& row : kOpponentShots) {
        if (row.kind == kind) return row.size;
    }
    return {};
}

eng::Rect centredRect(eng::Vec2 pos, eng::Size size) {
    return {pos.x - size.width / 2, pos.y - size.height / 2, size.width, size.height};
}

eng::Rect hangingRect(eng::Vec2 pos, eng::Size size) {
    // y points up, so the full height is taken off: at y 500 a box 40 high spans 460 to 500.
    return {pos.x - size.width / 2, pos.y - size.height, size.width, size.height};
}

bool straightOutOfBounds(eng::Vec2 pos) {
    return pos.y >= 1280 || pos.y <= -20 || pos.x <= -20 || pos.x >= 740;
}

CurveState curveStep(CurveState s, float step) {
    // Rotation 0 is nose down, a heading of -90 degrees. From there a step of 0.1 gives a heading
    // of about -84.3 and a rotation of about -5.7, and the bullet moves some 1 px right and 10 px
    // down.
    float heading = eng::degToRad(-90.0f - s.rotation) + step;
    s.rotation = -90.0f - eng::radToDeg(heading);
    s.pos += eng::Vec2{std::cos(heading), std::sin(heading)} * 10.0f;
    return s;
}

bool curveOutOfBounds(eng::Vec2 pos) {
    return pos.y < 0 || pos.y > 1780 || pos.x < 0 || pos.x > 720;
}

Aim aimAt(eng::Vec2 from, eng::Vec2 target, float speed) {
    eng::Vec2 d = target - from;
    float a = std::atan2(d.y, d.x);
    // A target straight below gives an angle of -90 degrees, hence rotation 0 and velocity {0,
    // -speed}.
    return {-90.0f - eng::radToDeg(a), eng::Vec2{std::cos(a), std::sin(a)} * speed};
}

eng::Vec2 rotateAbout(eng::Vec2 p, eng::Vec2 c, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    return {(p.x - c.x) * cs - (p.y - c.y) * sn + c.x, (p.x - c.x) * sn + (p.y - c.y) * cs + c.y};
}

float traceTurn(float heading, float wanted) {
    // Within 0.05 of the wanted heading nothing changes, so the missile does not jitter about the
    // line. Heading 1.0 with 1.5 wanted becomes 1.05.
    if (std::fabs(wanted - heading) > kTraceTurn) {
        heading += heading > wanted ? -kTraceTurn : kTraceTurn;
    }
    return heading;
}

bool traceOutOfBounds(eng::Vec2 pos) {
    return pos.x < 0 || pos.x > 720 || pos.y < 0 || pos.y > 1280;
}

WindState windStep(WindState s) {
    float h = eng::degToRad(s.heading) + s.step;
    s.heading = eng::radToDeg(h);
    s.pos += eng::Vec2{std::cos(h), std::sin(h)} * kWindSpeed;
    // Heading -3 with a step of 0.1 reaches about 2.7, so the step flips and the next frame is
    // back near -3. With no turns left the step becomes 0 and the wind flies straight on.
    if (s.heading >= 0.0f || s.heading <= -180.0f) {
        if (s.turnsLeft >= 1) {
            s.step = -s.step;
            --s.turnsLeft;
        } else {
            s.step = 0.0f;
        }
    }
    return s;
}

bool windOutOfBounds(eng::Vec2 pos) {
    return pos.x < -360 || pos.x > 1080 || pos.y < 0;
}

bool fallingShotOutOfBounds(eng::Vec2 pos) {
    return pos.x < 0 || pos.x > 720 || pos.y < 0;
}

BeamPose beamPose(eng::Vec2 from, eng::Vec2 to) {
    eng::Vec2 d = to - from;
    // The unrotated beam points up: a target 210 px straight above gives rotation 0 and scale 2.
    return {90.0f - eng::radToDeg(std::atan2(d.y, d.x)), d.length() / 105.0f};
}

}  // namespace bullets
