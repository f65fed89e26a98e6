#pragma once
// The glittering clover that flies from the heroine to the HUD's energy bar
// after she picks up a clover; on arrival it posts "updateEnergy" and goes.
//
// It flies along a circle through its start and its target whose radius is
// the distance between them, turning clockwise when it starts left of the
// middle of the screen and anticlockwise otherwise. When the two points
// share an x there is no such circle to compute, and it flies straight.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class Clover : public eng::Node {
public:
    static std::shared_ptr<Clover> create();
    Clover();

    // Starts the flight from the current position to `target` (in the
    // parent's space).
    void setTargetPos(eng::Vec2 target);

    // The flight's own steps.
    void setCircleCenter(eng::Vec2 target, eng::Vec2 start);
    void moveRotateByCircle(float dt);

    float getAngularStep() const { return angularStep; }
    float getRadius() const { return radius; }
    float getAngle() const { return angle; }
    eng::Vec2 getCircleCenter() const { return centre; }
    bool isFlyingStraight() const { return straight; }
    bool isFlying() const { return isScheduled(kStep); }

private:
    static constexpr const char* kStep = "moveRotateByCircle";
    void arrive();

    // Fields, in the order the game's data model gives them.
    float angularStep = 0.02f;
    float radius = 0.0f;
    float angle = 0.0f;
    eng::Vec2 target;
    eng::Vec2 centre;

    // How far round it still has to turn (radians); the flight also ends
    // once that is used up, so a step longer than the arrival window can
    // never carry it past the bar and round again.
    float turnLeft = 0.0f;
    bool straight = false;
    float straightStep = 0.0f;
};
