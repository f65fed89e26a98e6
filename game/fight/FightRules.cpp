/*
 * Holds the arithmetic for placing slots, steering the heroine and ordering enemies; each function
 * works from its arguments and constants alone, with no state kept.
 */
#include "game/fight/FightRules.h"

#include <algorithm>

namespace fightrules {

float slotStartX(int firstId) { return firstId == -1 ? 10.0f : 80.0f; }

float slotX(int firstId, int slot) { return slotStartX(firstId) + slot * kSlotStep; }

float moveFactorFor(int moveRatio) {
    if (moveRatio == 1) return 1.0f;
    if (moveRatio == 0) return 0.75f;
    return 1.25f;
}

eng::Vec2 dragPrincess(eng::Vec2 pos, eng::Vec2 fingerDelta, float moveFactor) {
    eng::Vec2 p{pos.x + fingerDelta.x * moveFactor, pos.y + fingerDelta.y * moveFactor};
    p.x = std::clamp(p.x, 70.0f, 650.0f);
    p.y = std::clamp(p.y, 70.0f, 1200.0f);
    return p;
}

int enemyZOrder(int id, bool faster, int waveIndex) {
    if (id == 3019) return 10001;
    if (id == 3005) return 10000;
    if (id == 3004 || id == 3006 || id == 3011 || faster) return 6000;
    // A waveIndex of 3 gives 5997, so later ordinary rows draw beneath earlier ones.
    return 6000 - waveIndex;
}

}  // namespace fightrules
