#pragma once
// Builds the enemy class that belongs to a type id.

#include <memory>

class Enemy;

class EnemyFactory {
public:
    // Null for ids no enemy class takes (3013 and 3014 are launched by
    // other opponents, never placed by the script).
    static std::shared_ptr<Enemy> createEnemy(int enemyId);
};
