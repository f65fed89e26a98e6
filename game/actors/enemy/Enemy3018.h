#pragma once
// The gunner (3018): comes in fast (its entry adds to the descent until
// y 1100), then keeps descending and fires a spinning aimed shot every
// shootInterval. Freezing it stops only the descent: the entry and the gun
// keep going.

#include "game/actors/enemy/Enemy.h"

class Enemy3018 : public Enemy {
public:
    bool initWithId(int enemyId) override;
    int beHit(int damage, bool withSound) override;

    bool isEntering() const { return isScheduled(kEntryKey); }
    bool isShooting() const { return isScheduled(kShootKey); }

    static constexpr const char* kEntryKey = "enemyEntry";
    static constexpr const char* kShootKey = "enemyShoot";

private:
    void entryStep();
    void shoot();
};
