#pragma once
// The bomber (3012): descends and drops one bomb once it is down to y 900.
// Killed while still carrying it, it goes up in the bomb's larger blast.

#include "game/actors/enemy/Enemy.h"

class Enemy3012 : public Enemy {
public:
    bool initWithId(int enemyId) override;
    int beHit(int damage, bool withSound) override;
    void playBoom() override;
    void update(float dt) override;

    // How far below the bomber its bomb starts falling.
    static constexpr float kBombDrop = 40.0f;

    bool getHasBomb() const { return hasBomb; }

private:
    void dropBomb();
    void releaseBomb();

    bool hasBomb = true;
};
