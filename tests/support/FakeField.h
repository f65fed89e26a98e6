/*
 * An add request is noted first, then the actor goes into the list for its kind, into `kept`, and
 * under this node as a child. The plain removals undo the list entry, where there is one, and the
 * child link; the FromArr ones drop the list entry and leave the actor on screen. Requests this
 * field has no state for, such as lights, shock waves and pet attacks, end as a line in `calls`.
 * The queries getBossIndex, getPrincessPos and getFx write no line. Tests read the public lists
 * directly and pick requests out of `calls` with callsTo.
 */
#pragma once
// A field of the test's own for actor tests (game/actors/FightField.h): no
// level script, no heroine, no collision. It puts what an actor hands it on
// screen and in plain lists, as the fight layer does, and writes every
// request down in order with its numbers, so a test sees exactly what an
// actor asked of the field, and when. The heroine is wherever the test puts
// `princessPos`. Every actor it was ever given stays alive in `kept`, so a
// test can still look at one that has left.

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/actors/FightField.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/pet/Pet.h"

namespace testsupport {

class FakeField : public eng::Node, public FightField {
public:
    static std::shared_ptr<FakeField> create() { return eng::make<FakeField>(); }

    eng::Vec2 princessPos{360, 200};
    // One line per request: its name, then its numbers ("bossBulletBoom 360,300 200x200").
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<Enemy>> enemies;
    std::vector<std::shared_ptr<Bullet>> princessBullets, enemyBullets;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::shared_ptr<Boss>> bosses;
    // Holds actors and hazards in the order they were handed over and is not trimmed by the
    // removals; one that is added twice is in here twice.
    std::vector<std::shared_ptr<eng::Node>> kept;

    // The requests whose name is `name`, in order.
    std::vector<std::string> callsTo(const std::string& name) const {
        // A name matches when the line ends after it or a space follows. So "removeEnemy" finds
        // "removeEnemy 360,300" but not "removeEnemyFromArr 360,300", which merely starts the same
        // way.
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.compare(0, name.size(), name) == 0 && (c.size() == name.size() || c[name.size()] == ' '))
                out.push_back(c);
        return out;
    }

    void addEnemy(std::shared_ptr<Enemy> enemy) override {
        // Noted before the next line moves the pointer away, after which `enemy` is empty. The
        // position in the line is therefore the one the actor had when it was handed over.
        note("addEnemy", enemy.get());
        put(enemies, std::move(enemy), 6000);
    }
    void removeEnemy(Enemy* enemy) override {
        note("removeEnemy", enemy);
        takeOut(enemies, enemy);
        // The list has let go of the enemy by now, but `kept` still owns one that came through
        // addEnemy, so the raw pointer is still valid here.
        offScreen(enemy);
    }
    void removeEnemyFromArr(Enemy* enemy) override {
        note("removeEnemyFromArr", enemy);
        takeOut(enemies, enemy);
    }

    void addPrincessBullet(std::shared_ptr<Bullet> bullet) override {
        note("addPrincessBullet", bullet.get());
        put(princessBullets, std::move(bullet), 7000);
    }
    void addEnemyBullet(std::shared_ptr<Bullet> bullet) override {
        note("addEnemyBullet", bullet.get());
        put(enemyBullets, std::move(bullet), 7000);
    }
    void removeBullet(Bullet* bullet) override {
        note("removeBullet", bullet);
        // The request does not say whose bullet it is, so both lists are searched.
        dropBullet(bullet);
        offScreen(bullet);
    }
    void removeBulletFromArr(Bullet* bullet) override {
        note("removeBulletFromArr", bullet);
        dropBullet(bullet);
    }
    void removeAllEnemyBullet() override {
        calls.push_back("removeAllEnemyBullet");
        for (auto& b : enemyBullets) offScreen(b.get());
        enemyBullets.clear();
    }

    void addItem(std::shared_ptr<Item> item) override {
        note("addItem", item.get());
        put(items, std::move(item), 10000);
    }
    void removeItem(Item* item) override {
        note("removeItem", item);
        takeOut(items, item);
        offScreen(item);
    }
    void removeObstacle(Obstacle* obstacle) override {
        note("removeObstacle", obstacle);
        offScreen(obstacle);
    }
    void removeWinnower(Winnower* blade) override {
        note("removeWinnower", blade);
        offScreen(blade);
    }

    void addBoss(int index, std::shared_ptr<Boss> boss) override {
        note("addBoss", boss.get());
        // A null boss still leaves a bare "addBoss" line, as the note is written before this
        // check.
        if (!boss) return;
        // Keeps the insert position inside the list: with one boss present, index 5 becomes 1
        // (append) and -1 becomes 0 (front). The wanted index is not part of the noted line.
        index = std::clamp(index, 0, static_cast<int>(bosses.size()));
        bosses.insert(bosses.begin() + index, boss);
        kept.push_back(boss);
        addChild(boss, 6500);
    }
    void removeBoss(Boss* boss) override {
        note("removeBoss", boss);
        takeOut(bosses, boss);
        offScreen(boss);
    }
    void removeBossFromArr(Boss* boss) override {
        note("removeBossFromArr", boss);
        takeOut(bosses, boss);
    }
    int getBossIndex(const Boss* boss) const override {
        for (size_t i = 0; i < bosses.size(); ++i)
            if (bosses[i].get() == boss) return static_cast<int>(i);
        return -1;
    }
    void setBossPos() override { calls.push_back("setBossPos"); }
    void addHazard(std::shared_ptr<eng::Node> hazard, int z) override {
        calls.push_back("addHazard " + std::to_string(z));
        kept.push_back(hazard);
        addChild(hazard, z);
    }
    void setBossLight(std::shared_ptr<BossLight> light) override {
        // Records just whether a light was given or taken away; the pointer itself is not held.
        calls.push_back(light ? "setBossLight" : "setBossLight none");
    }
    void setBossFire(std::shared_ptr<BossFire> fire) override {
        calls.push_back(fire ? "setBossFire" : "setBossFire none");
    }
    void bossBulletBoom(eng::Vec2 centre, eng::Size size) override {
        std::ostringstream line;
        line << "bossBulletBoom " << centre.x << "," << centre.y << " " << size.width << "x" << size.height;
        calls.push_back(line.str());
    }

    void setProductEnemyEnable(bool enable) override {
        calls.push_back(std::string("setProductEnemyEnable ") + (enable ? "on" : "off"));
    }
    eng::Vec2 getPrincessPos() const override { return princessPos; }
    void shootShockWave() override { calls.push_back("shootShockWave"); }
    void petAttack(Pet* pet) override { note("petAttack", pet); }
    void petBulletBoom(Bullet* bomb) override { note("petBulletBoom", bomb); }
    FightFx* getFx() const override { return nullptr; }

private:
    // The request's name and, for an actor, where it stands.
    void note(const char* name, const eng::Node* actor) {
        // Default stream formatting drops trailing zeros, so an actor at (360, 300) gives
        // "addEnemy 360,300", the form a test has to compare with. A null actor gives the name
        // alone.
        std::ostringstream line;
        line << name;
        if (actor) line << " " << actor->getPositionX() << "," << actor->getPositionY();
        calls.push_back(line.str());
    }
    template <class T>
    void put(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> actor, int z) {
        if (!actor) return;
        list.push_back(actor);
        kept.push_back(actor);
        addChild(actor, z);
    }
    template <class T>
    static void takeOut(std::vector<std::shared_ptr<T>>& list, const T* actor) {
        // Drops each entry for this actor, so one that was added twice leaves at once. An actor
        // that is not in the list changes nothing.
        list.erase(std::remove_if(list.begin(), list.end(), [actor](const auto& p) { return p.get() == actor; }),
                   list.end());
    }
    void dropBullet(Bullet* bullet) {
        takeOut(princessBullets, bullet);
        takeOut(enemyBullets, bullet);
    }
    static void offScreen(eng::Node* node) {
        // A node without a parent is left alone, so a second removal of the same actor is noted
        // but has no further effect.
        if (node && node->getParent()) node->removeFromParent();
    }
};

}  // namespace testsupport
