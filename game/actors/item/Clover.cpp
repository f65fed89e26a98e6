/*
 * Moves a particle clover to its target, one scheduled step per frame. setTargetPos fixes the
 * radius, lets setCircleCenter choose centre and direction, and derives the start angle and the
 * turn still to go. moveRotateByCircle then advances along the arc, or along a line when the
 * straight flag is set, until arrive stops the step, posts the energy event and removes the node.
 */
#include "game/actors/item/Clover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/events/NotificationCenter.h"
#include "game/actors/ActorArt.h"
#include "game/core/GameEvents.h"

namespace {
constexpr float kTurn = 0.02f;        // radians a frame
constexpr float kArrive2 = 100.0f;    // closer than 10 px
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}  // namespace

std::shared_ptr<Clover> Clover::create() { return eng::make<Clover>(); }

Clover::Clover() {
    for (const char* file : {"particles/clover_1.plist", "particles/clover_2.plist", "particles/clover_3.plist"}) {
        if (auto p = actorart::particles(file)) addChild(p);
    }
}

// The node must already stand at its start, since the position is read here. For a start at (100,
// 0) and a target at (200, 0) the radius is 100, the centre (150, -86.6) and the clockwise turn
// 1.047 radians.
void Clover::setTargetPos(eng::Vec2 to) {
    target = to;
    const eng::Vec2 start = getPosition();
    const eng::Vec2 d = to - start;
    radius = std::sqrt(d.dot(d));
    straight = false;
    setCircleCenter(to, start);
    if (!straight) {
        angle = static_cast<float>(std::atan2(static_cast<double>(start.y) - centre.y,
                                              static_cast<double>(start.x) - centre.x));
        // The turn from the start to the target in the flight's direction.
        double there = std::atan2(static_cast<double>(to.y) - centre.y, static_cast<double>(to.x) - centre.x);
        double turn = angularStep > 0 ? there - angle : angle - there;
        // fmod keeps the sign of its input, so a negative turn needs a full circle added to become
        // the distance in the flight's direction.
        turn = std::fmod(turn, kTwoPi);
        if (turn <= 0) turn += kTwoPi;
        turnLeft = static_cast<float>(turn);
    } else {
        // As long as the shorter arc would take at the same pace.
        straightStep = std::max(radius * kTurn, 1.0f);
    }
    schedule([this](float dt) { moveRotateByCircle(dt); }, 0.0f, kStep);
}

void Clover::setCircleCenter(eng::Vec2 to, eng::Vec2 start) {
    const double x1 = to.x, y1 = to.y, x2 = start.x, y2 = start.y;
    const double r = radius;
    // Equal x values would make both divisions by x2 - x1 below impossible.
    if (x2 == x1) {
        straight = true;
        return;
    }
    // Points equally far from start and target satisfy x = k - m * y. Putting that into the circle
    // of radius r around the target leaves a quadratic in y, whose two roots are the two possible
    // centres.
    const double k = (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1) / (2 * (x2 - x1));
    const double m = (y2 - y1) / (x2 - x1);
    const double a = m * m + 1;
    const double b = 2 * m * (x1 - k) - 2 * y1;
    const double c = x1 * x1 - 2 * x1 * k + k * k + y1 * y1 - r * r;
    const double disc = b * b - 4 * a * c;
    double cy;
    // The start's x picks both the root and the turning direction, so the two must be changed
    // together or the clover takes a different arc.
    if (start.x < 360) {
        cy = (-b - std::sqrt(disc)) / (2 * a);
        angularStep = -kTurn;
    } else if (start.x < 640) {
        cy = (-b + std::sqrt(disc)) / (2 * a);
        angularStep = kTurn;
    } else {
        cy = (-b - std::sqrt(disc)) / (2 * a);
        angularStep = kTurn;
    }
    const double cx = k - m * cy;
    // Nearly equal x (or a start on the target) leaves nothing finite.
    if (!std::isfinite(cx) || !std::isfinite(cy) || disc < 0) {
        straight = true;
        return;
    }
    centre = {static_cast<float>(cx), static_cast<float>(cy)};
}

void Clover::moveRotateByCircle(float) {
    if (straight) {
        eng::Vec2 d = target - getPosition();
        float left = std::sqrt(d.dot(d));
        if (left <= straightStep) {
            setPosition(target);
        } else {
            // The division cannot meet zero, because straightStep is at least 1 and left is larger
            // than it here.
            setPosition(getPosition() + d * (straightStep / left));
        }
    } else {
        setPosition(centre + eng::Vec2{radius * std::cos(angle), radius * std::sin(angle)});
        // With a radius of 1100 one step covers about 22 px and could jump over the 20 px wide
        // arrival window; the used-up turn catches that case.
        if (turnLeft <= 0) setPosition(target);  // past the bar: it is there
        angle += angularStep;
        turnLeft -= kTurn;
    }
    eng::Vec2 d = target - getPosition();
    if (d.dot(d) < kArrive2) arrive();
}

void Clover::arrive() {
    unschedule(kStep);
    eng::NotificationCenter::getInstance().post(ev::kUpdateEnergy);
    // Removal comes last because it may release the final owner of this clover.
    if (getParent()) removeFromParent();
}
