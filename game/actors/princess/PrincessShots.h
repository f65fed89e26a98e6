#pragma once
// The heroine's numbers and volleys as plain data: which shots a volley
// makes, where and how fast. The heroine turns each shot into a bullet; the
// rules stay checkable without a scene.

#include <vector>

#include "engine/core/Geometry.h"

namespace princessrules {

// One shot of a volley.
struct Shot {
    int kind = 0;         // bullet kind (the heroine id, or 1004 for side shots)
    int level = 0;        // picture and hit-box level
    int damage = 0;
    int boomFrames = 0;   // burst frames on a hit
    eng::Vec2 velocity;   // px per frame
    eng::Vec2 pos;
    float rotation = 0.0f;  // degrees, clockwise on screen
};

// Bullet level 1..4 from the heroine level.
int bulletLvFor(int roleLv);
// Seconds between ordinary volleys; speed of her shots in px per frame.
float shootIntervalFor(int roleId, int bulletLv);
int bulletSpeedFor(int roleId, int bulletLv);
// Heroine 1003's shots burst a frame longer.
int boomFramesFor(int roleId);

// The numbers equipment changes (8001 attack, 8002 interval, 8003 side shots).
struct Numbers {
    int bulletLv = 1;
    int attack = 0;
    float shootInterval = 0.15f;
    bool hasExtraBullet = false;
    int extraBulletAttack = 0;
};
Numbers numbersFor(int roleId, int roleLv, int attack, int equId, float equValue);

std::vector<Shot> ordinaryVolley(int roleId, int bulletLv, int attack, eng::Vec2 at);
std::vector<Shot> magicCandyVolley(int roleId, int bulletLv, int attack, eng::Vec2 at);
std::vector<Shot> extraVolley(int extraAttack, eng::Vec2 at);
Shot rampageShot(int roleId, int attack, eng::Vec2 at);

}  // namespace princessrules
