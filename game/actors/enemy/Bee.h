#pragma once
// The bee (3004): hovers at y 800..900 and stings downwards at the end of
// each attack. Killing it earns neither score nor a kill.

#include "game/actors/enemy/HoverEnemy.h"

class Bee : public HoverEnemy {
public:
    bool initWithId(int enemyId) override;
    void enemyDie() override;

protected:
    void shoot() override;

private:
    void sting();
};
