#pragma once
// The bosses' timed bomb: drifts on its velocity and bursts after its time
// runs out, hurting the heroine within 150 x 150. Shot down, it dies like
// any enemy; off the left, right or bottom edge it vanishes unburst.

#include "game/actors/enemy/Enemy.h"

class Enemy3014 : public Enemy {
public:
    // The area its burst hurts, centred where it bursts.
    static constexpr eng::Size kBlast{150, 150};

    static std::shared_ptr<Enemy3014> create();

    void setBoomTime(float seconds) { boomTime = seconds; }
    float getBoomTime() const { return boomTime; }
    // Its velocity (px per frame); starts the countdown and the drift.
    void setMoveSpeed(eng::Vec2 v);
    eng::Vec2 getVelocity() const { return velocity; }
    bool hasBurst() const { return burst; }

    void update(float dt) override;

private:
    void burstNow();

    eng::Vec2 velocity;
    float boomTime = 0.0f;
    bool burst = false;
};
