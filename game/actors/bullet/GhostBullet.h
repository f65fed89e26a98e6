#pragma once
// Boss 4001's ghost: no velocity of its own, it only curves on the step its
// boss gives it.

#include "game/actors/bullet/Bullet.h"

class GhostBullet : public Bullet {
public:
    static std::shared_ptr<GhostBullet> create();
    bool init();
};
