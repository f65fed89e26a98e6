#pragma once
// A headless fight with an empty script for tests of single actors: the
// actor is placed by hand, the frames are stepped by hand, and what the
// fight layer's lists hold afterwards tells what the actor did.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/resources/FileUtils.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Item.h"
#include "support/FightFixture.h"

namespace actortest {

class ActorFightFixture : public fighttest::FightFixture {
protected:
    void SetUp() override {
        // The enemy table comes from the save manager, which writes only
        // into the fixture's own folder.
        FightFixture::SetUp();
        eng::seedRandom(7);
        // Not started: the heroine neither shoots nor collides, so only the
        // actors under test act.
        build({"100,0,0,0,0,0,0,0,0,0"}, FightLoadout{}, false);
        watch(ev::kKillEnemy);
        watch(ev::kEnemyDie);
    }

    // An enemy from the factory, on the field at `at` with `speed`.
    template <class T = Enemy>
    std::shared_ptr<T> spawn(int id, eng::Vec2 at, int speed = 0);

    bool inEnemies(const Enemy* e) const { return contains(layer->getEnemies(), e); }
    bool inPrincessBullets(const Bullet* b) const { return contains(layer->getPrincessBullets(), b); }
    bool inEnemyBullets(const Bullet* b) const { return contains(layer->getEnemyBullets(), b); }
    static bool onScreen(const eng::Node& n) { return n.getParent() != nullptr; }

    // Enemy bullets of one kind now in the fight layer's list.
    std::vector<std::shared_ptr<Bullet>> enemyBulletsOf(int kind) const {
        std::vector<std::shared_ptr<Bullet>> out;
        for (const auto& b : layer->getEnemyBullets())
            if (b->getBulletId() == kind) out.push_back(b);
        return out;
    }

    // Distinct enemy bullets of `kind` seen over the next `n` frames.
    int shotsDuring(int kind, int n) {
        std::set<const Bullet*> seen;
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (const auto& b : enemyBulletsOf(kind)) seen.insert(b.get());
        }
        return static_cast<int>(seen.size());
    }

    // Frames until `done` holds (at most `limit`); the number taken.
    template <class F>
    int framesUntil(F done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }

private:
    template <class L, class T>
    static bool contains(const L& list, const T* x) {
        return std::any_of(list.begin(), list.end(), [x](const auto& p) { return p.get() == x; });
    }
};

}  // namespace actortest

#include "game/actors/enemy/EnemyFactory.h"

template <class T>
std::shared_ptr<T> actortest::ActorFightFixture::spawn(int id, eng::Vec2 at, int speed) {
    auto enemy = std::dynamic_pointer_cast<T>(EnemyFactory::createEnemy(id));
    if (!enemy) return nullptr;
    enemy->setPosition(at);
    layer->addEnemy(enemy);
    enemy->setEnemyMoveSpeed(speed);
    return enemy;
}
