#pragma once
// The playing field as the actors see it: the few things an enemy, a
// bullet, a pickup, an obstacle, a pet, a boss or the heroine asks of the
// level it lives in. The fight layer is the field of a real fight; a test
// may put an actor under a small field of its own instead
// (tests/support/FakeField.h) and watch what the actor asks for.
//
// An actor finds its field as its nearest ancestor that is one
// (`FightField::of(this)`), so an actor that is not (or no longer) on a
// field gets null and does nothing that needs one. Taking an actor out of
// a list is safe at any time, also while the field walks that list.

#include <memory>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

class Enemy;
class Bullet;
class Pet;
class Item;
class Obstacle;
class Winnower;
class Boss;
class BossLight;
class BossFire;
class FightFx;

class FightField {
public:
    // The field `actor` lives in: its nearest ancestor that is a field.
    static FightField* of(const eng::Node* actor);

    // --- enemies ------------------------------------------------------------
    // Enemies launched by others (missiles, bombs, a split's twin): a child
    // at draw order 6000 and in the enemy list.
    virtual void addEnemy(std::shared_ptr<Enemy> enemy) = 0;
    virtual void removeEnemy(Enemy* enemy) = 0;         // list and screen
    virtual void removeEnemyFromArr(Enemy* enemy) = 0;  // list only

    // --- bullets ------------------------------------------------------------
    virtual void addPrincessBullet(std::shared_ptr<Bullet> bullet) = 0;
    virtual void addEnemyBullet(std::shared_ptr<Bullet> bullet) = 0;
    virtual void removeBullet(Bullet* bullet) = 0;         // list and screen
    virtual void removeBulletFromArr(Bullet* bullet) = 0;  // list only
    virtual void removeAllEnemyBullet() = 0;

    // --- pickups, obstacles, blades -----------------------------------------
    virtual void addItem(std::shared_ptr<Item> item) = 0;
    virtual void removeItem(Item* item) = 0;
    virtual void removeObstacle(Obstacle* obstacle) = 0;
    virtual void removeWinnower(Winnower* blade) = 0;

    // --- bosses -------------------------------------------------------------
    virtual void addBoss(int index, std::shared_ptr<Boss> boss) = 0;
    virtual void removeBoss(Boss* boss) = 0;
    virtual void removeBossFromArr(Boss* boss) = 0;
    virtual int getBossIndex(const Boss* boss) const = 0;  // -1 when absent
    virtual void setBossPos() = 0;                         // side by side, centred
    // A boss's hazard picture (the beam) on the field at draw order `z`,
    // so it turns in the field's space rather than the boss's.
    virtual void addHazard(std::shared_ptr<eng::Node> hazard, int z) = 0;
    // The hazard tested against the heroine each frame; null clears.
    virtual void setBossLight(std::shared_ptr<BossLight> light) = 0;
    virtual void setBossFire(std::shared_ptr<BossFire> fire) = 0;
    // A burst of `size` centred at `centre` hurts the heroine if it overlaps her.
    virtual void bossBulletBoom(eng::Vec2 centre, eng::Size size) = 0;

    // --- the script, the heroine, pets --------------------------------------
    // Whether the script's waves are released (a little boss holds them).
    virtual void setProductEnemyEnable(bool enable) = 0;
    virtual eng::Vec2 getPrincessPos() const = 0;
    virtual void shootShockWave() = 0;
    virtual void petAttack(Pet* pet) = 0;
    virtual void petBulletBoom(Bullet* bomb) = 0;

    // The field's feedback looks (flashes, bursts); null when it has none.
    virtual FightFx* getFx() const = 0;

protected:
    virtual ~FightField() = default;
};
