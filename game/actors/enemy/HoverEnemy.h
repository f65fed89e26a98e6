#pragma once
// The kinds that fly in with the scroll, then hover in a band and shoot on
// a timer (the bee, the 3006 launcher and the 3011 eye). A hovering enemy
// never leaves by itself: only a kill or the end of the level removes it.

#include "game/actors/enemy/Enemy.h"

class HoverEnemy : public Enemy {
public:
    bool initWithId(int enemyId) override;
    int beHit(int damage, bool withSound) override;
    void setEnemyMoveSpeed(int speed) override;
    void stopMove() override;
    void startMove() override;

    bool isHovering() const { return hovering; }
    eng::Vec2 getHoverStep() const { return {hoverStepX, hoverStepY}; }

    // Entry until y 850, then the hover.
    void update(float dt) override;

protected:
    // The band it hovers in.
    virtual float hoverLower() const { return 800.0f; }
    virtual float hoverUpper() const { return 900.0f; }
    // One attack; called once on arrival, then every shootInterval.
    virtual void shoot() = 0;

    void startShooting();
    void stopShooting();
    // The death without the base's score and kill count.
    void quietDeath(bool countKill);

    float hoverStepX = 0.0f;
    float hoverStepY = 0.0f;
    bool hovering = false;
};
