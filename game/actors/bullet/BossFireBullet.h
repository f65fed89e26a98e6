#pragma once
// A boss's fireball: a large straight shot trailing flames.

#include "game/actors/bullet/Bullet.h"

class BossFireBullet : public Bullet {
public:
    static std::shared_ptr<BossFireBullet> create();
    bool init();

    // The base velocity (px per frame); starts the flight.
    void setMoveSpeed(eng::Vec2 velocity);
    void update(float dt) override;

private:
    eng::Vec2 velocity_;
};
