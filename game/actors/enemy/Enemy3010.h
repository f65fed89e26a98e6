#pragma once
// The moth (3010): zigzags down and sheds a coin on every second sounding
// hit it survives.

#include "game/actors/enemy/Enemy.h"

class Enemy3010 : public Enemy {
public:
    int beHit(int damage, bool withSound) override;
    // Sets the zigzag steps from the speed and the scroll of this moment.
    void setEnemyMoveSpeed(int speed) override;
    void update(float dt) override;

    int getHitCount() const { return hitCount; }
    eng::Vec2 getStep() const { return {static_cast<float>(stepX), static_cast<float>(stepY)}; }

private:
    int hitCount = 0;
    int stepX = 0;
    int stepY = 0;
};
