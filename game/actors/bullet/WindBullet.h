#pragma once
// Boss 4004's wind: sweeps back and forth inside the downward half-turn a
// set number of times, then flies straight on.

#include "game/actors/bullet/Bullet.h"

class WindBullet : public Bullet {
public:
    static std::shared_ptr<WindBullet> create();
    bool init();

    void setWindBulletRotate(float degrees) { heading_ = degrees; }
    float getWindBulletRotate() const { return heading_; }
    // `turns` reversals of a `step` rad per frame sweep; starts the flight.
    void setTurnTimes(int turns, float step);
    int getTurnsLeft() const { return turnsLeft_; }

    void update(float dt) override;

private:
    int turnsLeft_ = 0;
    float heading_ = 0.0f;
};
