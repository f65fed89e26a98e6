#pragma once
// The fight's small placement and steering rules: where a script row's
// slots stand, how a drag moves the heroine, which enemy draws over which.
// Kept free of the scene graph so the spawner's arithmetic can be checked
// on its own.

#include "engine/core/Geometry.h"

namespace fightrules {

inline constexpr int kSlots = 5;
inline constexpr float kSlotStep = 140.0f;
inline constexpr float kEnterY = 1380.0f;
inline constexpr float kBossEnterY = 1480.0f;

// A row whose first slot holds -1 shifts every slot 70 px to the left.
float slotStartX(int firstId);
float slotX(int firstId, int slot);

// Finger-to-heroine factor for the saved movement setting.
float moveFactorFor(int moveRatio);
// The heroine's position after a drag, kept inside the field.
eng::Vec2 dragPrincess(eng::Vec2 pos, eng::Vec2 fingerDelta, float moveFactor);

// Draw order of a spawned enemy; `faster` when this row is quicker than the last.
int enemyZOrder(int id, bool faster, int waveIndex);

}  // namespace fightrules
