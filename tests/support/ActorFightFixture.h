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
#include "game/fight/FightTestSupport.h"

namespace actortest {

// A folder of this test's own (tests run in parallel processes, and each
// may write the save file).
inline std::filesystem::path scratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "velmora_actor_" + std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / name;
}

class ActorFightFixture : public fighttest::FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        // The enemy table comes from the save manager, which must never
        // touch a real player's folder.
        auto dir = actortest::scratchDir();
        std::filesystem::create_directories(dir);
        eng::FileUtils::getInstance().setWritablePath(dir.string());
        eng::seedRandom(7);
        // Not started: the heroine neither shoots nor collides, so only the
        // actors under test act.
        build({"100,0,0,0,0,0,0,0,0,0"}, FightLoadout{}, false);
        watch(ev::kKillEnemy);
        watch(ev::kEnemyDie);
    }
    void TearDown() override {
        FightFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(scratchDir(), ignored);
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
