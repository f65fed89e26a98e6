#pragma once
// The 3006's missile: a small enemy flying a straight line at the heroine.
// It can be shot down like any enemy; it has no health bar.

#include "game/actors/enemy/Enemy.h"

class Enemy3013 : public Enemy {
public:
    static std::shared_ptr<Enemy3013> create();
    bool initWithId(int enemyId) override;

    // Its velocity (px per frame); starts the flight.
    void setVelocity(eng::Vec2 v);
    eng::Vec2 getVelocity() const { return velocity; }
    void update(float dt) override;

private:
    eng::Vec2 velocity;
};
