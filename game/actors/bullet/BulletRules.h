#pragma once
// The arithmetic every bullet shares: hit-box sizes per kind and level, the
// boxes built from them, and one frame of each way a bullet can fly. Kept
// free of the scene graph so the numbers can be checked on their own.

#include "engine/core/Geometry.h"

namespace bullets {

// Kinds below this belong to the heroine's side.
constexpr int kFirstOpponentKind = 3000;

// Hit-box size of a bullet kind at a shot level; zero when no rule applies
// (the box is then the bullet's point).
eng::Size hitSize(int kind, int level);

// Box centred on the bullet: opponent shots against the heroine.
eng::Rect centredRect(eng::Vec2 pos, eng::Size size);
// Box hanging below the bullet's point: the heroine's shots against enemies.
eng::Rect hangingRect(eng::Vec2 pos, eng::Size size);

// Straight flight: true once the bullet has left its bounds.
bool straightOutOfBounds(eng::Vec2 pos);

// A curving bullet turns by `step` radians and flies 10 px along its nose.
struct CurveState {
    eng::Vec2 pos;
    float rotation = 0.0f;  // degrees, clockwise on screen
};
CurveState curveStep(CurveState s, float step);
bool curveOutOfBounds(eng::Vec2 pos);

// Aiming from `from` at `target`: the rotation that points the picture's
// nose there and the velocity of `speed` px per frame along that line.
struct Aim {
    float rotation = 0.0f;
    eng::Vec2 velocity;
};
Aim aimAt(eng::Vec2 from, eng::Vec2 target, float speed);

// `p` turned about `centre` by `angle` radians (counter-clockwise).
eng::Vec2 rotateAbout(eng::Vec2 p, eng::Vec2 centre, float angle);

// Homing missile: heading in radians, turning at most 0.05 per frame.
constexpr float kTraceTurn = 0.05f;
constexpr float kTraceSpeed = 10.0f;
float traceTurn(float heading, float wanted);
bool traceOutOfBounds(eng::Vec2 pos);

// Wind: sweeps inside the downward half-turn, reversing `turnsLeft` times.
struct WindState {
    eng::Vec2 pos;
    float heading = 0.0f;  // degrees
    float step = 0.0f;     // radians per frame
    int turnsLeft = 0;
};
constexpr float kWindSpeed = 15.0f;
WindState windStep(WindState s);
bool windOutOfBounds(eng::Vec2 pos);

// Boss poison and fire, the pet bomb's side edges.
bool fallingShotOutOfBounds(eng::Vec2 pos);

// Pet bomb: sideways exit and the height at which it bursts by itself.
constexpr float kPetBombBurstY = 800.0f;
// Enemy bomb: the height at which it bursts, and its blast.
constexpr float kEnemyBombBurstY = 300.0f;
constexpr eng::Size kBombBlast{200.0f, 200.0f};

// Lightning beam from a pet at `from` to `to`: rotation and vertical scale
// of the 105 px tall beam picture.
struct BeamPose {
    float rotation = 0.0f;
    float scaleY = 0.0f;
};
BeamPose beamPose(eng::Vec2 from, eng::Vec2 to);

}  // namespace bullets
