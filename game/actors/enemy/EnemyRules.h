#pragma once
// The data side of enemies: body sizes by type, the drop texts of the enemy
// table and the spawner, and the draws that decide a drop. Kept free of the
// scene graph so the numbers can be checked on their own.

#include <string_view>

#include "engine/core/Geometry.h"

namespace enemies {

// Hit box, its vertical shift from the enemy's position, and the scale of
// the explosion picture.
struct Body {
    eng::Size size;
    float rectOffsetY = 0.0f;
    float boomScale = 0.0f;
};
// Unknown types get a zero box, offset 0 and scale 0.
Body bodyFor(int enemyId);

// Hit box from the enemy's position; its scale is deliberately not applied.
eng::Rect enemyRect(eng::Vec2 pos, const Body& body);

// What an enemy drops on death.
struct Drop {
    int itemId = 0;  // 0: nothing
    int chance = 0;  // percent, compared with a draw of 1..100
    int count = 0;
};

// Enemy table drop text "AAAA|BBBB|PPP|N". When it names an alternative
// item B, `draw0to100` (a uniform draw of 0..100) picks between them: above
// the chance the enemy carries B at chance 100, otherwise A at P.
// Anything without the bar at index 4 drops nothing.
bool hasDropShape(std::string_view text);
bool needsAlternativeDraw(std::string_view text);
Drop parseTableDrop(std::string_view text, int draw0to100);

// Spawner's second drop "AAAA|PPP|N"; false (and `out` untouched) when the
// text has another shape.
bool parseSecondDrop(std::string_view text, Drop& out);

// The death draw `draw1to100` drops when it is below the chance: chance 100
// drops on 1..99, chance 1 never.
bool dropHappens(const Drop& drop, int draw1to100);

// Reads a leading integer the way the tables do: optional sign, digits,
// anything after ignored, no digits is 0.
int leadingInt(std::string_view text);

// Hovering kinds drift inside a band: they bounce off x 70 and 650 and off
// the band's edges. Steps are negated before moving.
struct Hover {
    eng::Vec2 pos;
    eng::Vec2 step;
};
Hover hoverStep(Hover h, float lower, float upper);
// Height at which a hovering kind stops entering and starts hovering.
constexpr float kHoverStartY = 850.0f;

// The zigzag kind turns at x 100 and, above y 620, every frame.
struct Zigzag {
    eng::Vec2 pos;
    int stepX = 1;
    int stepY = 0;
};
Zigzag zigzagStep(Zigzag z);

// Below these heights a descending enemy has left the field.
constexpr float kDescentExitY = -150.0f;
constexpr float kBomberExitY = -100.0f;

// Which class the factory builds for an id.
enum class Kind { None, Plain, Bee, E3006, E3010, E3011, E3012, E3018, E3019 };
Kind kindFor(int enemyId);

}  // namespace enemies
