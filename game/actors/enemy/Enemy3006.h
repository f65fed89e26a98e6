#pragma once
// The launcher (3006): hovers at y 750..950 and launches a 3013 missile at
// the heroine. Its kill counts but earns no score.

#include "game/actors/enemy/HoverEnemy.h"

class Enemy3006 : public HoverEnemy {
public:
    void enemyDie() override;

protected:
    float hoverLower() const override { return 750.0f; }
    float hoverUpper() const override { return 950.0f; }
    void shoot() override;
};
