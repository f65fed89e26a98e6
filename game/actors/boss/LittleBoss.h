#pragma once
// The mid-level opponent (ids 3101..3108): while it lives no wave is
// placed. It drifts down to y 900, sways, and fires from a small table of
// its own; 3107 instead answers every hit with an aimed shot.

#include <memory>

#include "game/actors/enemy/Enemy.h"

class LittleBoss : public Enemy {
public:
    // Null for ids outside 3101..3108 or without a table row.
    static std::shared_ptr<LittleBoss> create(int id);
    bool isLittleBoss() const override { return true; }

    // Starts the entry: down with the scroll until y 900.
    void initLittleBossData(int id);
    void moveIn(float dt);
    void shootBullet(int n);
    void shootLittleBossBullet_1(int n);
    void shootLittleBossBullet_2(int n);
    int beHit(int damage, bool withSound) override;
    void update(float dt) override;

    float getHoverStepX() const { return hoverStepX; }
    int getSkillIndex() const { return skillIndex; }

    // One entry of the shot table: what to fire and after how long.
    struct Skill {
        int shot;
        float delay;
    };
    static Skill skillFor(int id, int index);

    // 3108: a volley waits for its attack animation's event.
    bool isAttackPending() const { return pending.volley != nullptr; }

private:
    using Volley = void (LittleBoss::*)(int, eng::Vec2);
    void fire(const std::shared_ptr<class Bullet>& shot);
    // 3108 fires when its attack animation lets go, from where it began.
    void afterAttack(eng::Vec2 from, Volley volley, int n);
    void releasePending();
    void volley1(int n, eng::Vec2 at);
    void volley2(int n, eng::Vec2 at);

    struct Pending {
        Volley volley = nullptr;
        int n = 0;
        eng::Vec2 from;
    };
    Pending pending;
    bool attackListening = false;

    float hoverStepX = 1.0f;
    float skillTimer = 0.0f;
    int skillIndex = 0;
};
