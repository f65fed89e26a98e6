#pragma once
// The eye (3011): hovers at y 800..900 and fires an aimed shot on the
// event of its attack animation.

#include "game/actors/enemy/HoverEnemy.h"

class Enemy3011 : public HoverEnemy {
public:
    bool initWithId(int enemyId) override;

protected:
    void shoot() override;

private:
    void fire();
};
