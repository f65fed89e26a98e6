#pragma once
// Boss 4005's poison: a large straight shot trailing green mist.

#include "game/actors/bullet/Bullet.h"

class PoisonBullet : public Bullet {
public:
    static std::shared_ptr<PoisonBullet> create();
    bool init();

    // The base velocity (px per frame); starts the flight.
    void setMoveSpeed(eng::Vec2 velocity);
    void update(float dt) override;

private:
    eng::Vec2 velocity_;
};
