// What actors ask of the field they live in, seen on a fake field: no level
// script, heroine or collision, only the requests in order with where they
// were made. A real fight only shows their effect (the heroine hurt or not),
// not the blast's centre and size or that the bomb left the list first.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/FileUtils.h"
#include "game/actors/bullet/EnemyBoomBullet.h"
#include "game/actors/bullet/PetBoomBullet.h"
#include "game/actors/enemy/Enemy3013.h"
#include "game/actors/enemy/Enemy3014.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"
#include "support/EngineFixture.h"
#include "support/FakeField.h"
#include "support/ScratchDir.h"

namespace {

class FieldRequests : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        UserDataManager::startUp();  // the enemy table
        g_GameInfo = GameInfo{};
        eng::seedRandom(7);
        field = testsupport::FakeField::create();
        scene->addChild(field);
    }
    void TearDown() override {
        field.reset();
        EngineFixture::TearDown();
    }

    // The requests made after the first `skip`.
    std::vector<std::string> callsAfter(size_t skip) const {
        return {field->calls.begin() + static_cast<long>(std::min(skip, field->calls.size())), field->calls.end()};
    }

    testsupport::ScratchDir dir{"velmora_field"};
    std::shared_ptr<testsupport::FakeField> field;
};

TEST_F(FieldRequests, BombsAskForTheirBlastWhereTheyStandThenLeaveTheList) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<eng::Node>(testsupport::FakeField&)> place;
        std::vector<std::string> asked;  // after being placed
    };
    const std::vector<Case> cases = {
        {"bomber's bomb",
         [](testsupport::FakeField& f) {
             auto bomb = EnemyBoomBullet::create(3012, 0);
             bomb->setPosition(360, 330);
             f.addEnemyBullet(bomb);
             bomb->setBulletMoveSpeed({0, -10});
             return bomb;
         },
         {"bossBulletBoom 360,300 200x200", "removeBulletFromArr 360,300"}},
        {"boss's timed bomb",
         [](testsupport::FakeField& f) {
             auto bomb = Enemy3014::create();
             bomb->setPosition(200, 640);
             f.addEnemy(bomb);
             bomb->setBoomTime(0.5f);
             bomb->setMoveSpeed({0, 0});
             return bomb;
         },
         {"bossBulletBoom 200,640 150x150", "removeEnemyFromArr 200,640"}},
        {"pet's bomb",
         [](testsupport::FakeField& f) {
             auto bomb = PetBoomBullet::create();
             bomb->setPosition(500, 770);
             f.addPrincessBullet(bomb);
             bomb->setMoveSpeed({0, 10});
             return bomb;
         },
         // The field applies the blast and has the bomb burst.
         {"petBulletBoom 500,800"}},
    };
    for (const Case& c : cases) {
        const size_t before = field->calls.size() + 1;  // the placing request
        auto bomb = c.place(*field);
        ASSERT_TRUE(bomb) << c.what;
        frames(60);
        EXPECT_EQ(callsAfter(before), c.asked) << c.what;
    }
    // The two that burst by themselves leave the screen without asking.
    frames(60);
    EXPECT_EQ(field->callsTo("removeBullet").size(), 0u);
    EXPECT_EQ(field->callsTo("removeEnemy").size(), 0u);
    EXPECT_FALSE(field->kept[0]->getParent());
    EXPECT_FALSE(field->kept[1]->getParent());
}

TEST_F(FieldRequests, LaunchersAimAtWhereverTheFieldPutsTheHeroine) {
    struct Case {
        int launcher;
        eng::Vec2 heroine;
    };
    for (const Case& c : {Case{3006, {100, 200}}, Case{3006, {650, 400}}, Case{3011, {80, 150}},
                          Case{3011, {700, 600}}}) {
        field->princessPos = c.heroine;
        auto enemy = EnemyFactory::createEnemy(c.launcher);
        ASSERT_TRUE(enemy) << c.launcher;
        enemy->setPosition(360, 860);
        field->addEnemy(enemy);
        enemy->setEnemyMoveSpeed(5);
        const size_t launched = c.launcher == 3006 ? 2 : 1;  // the missile joins the enemies
        eng::Vec2 from, v;
        for (int i = 0; i < 120 && !v.length(); ++i) {
            frames(1);
            if (c.launcher == 3006 && field->enemies.size() == launched) {
                auto missile = std::dynamic_pointer_cast<Enemy3013>(field->enemies.back());
                ASSERT_TRUE(missile);
                from = missile->getPosition();
                v = missile->getVelocity();
            } else if (c.launcher == 3011 && field->enemyBullets.size() == launched) {
                from = field->enemyBullets.back()->getPosition();
                v = field->enemyBullets.back()->getBulletMoveSpeed();
            }
        }
        ASSERT_GT(v.length(), 0.0f) << c.launcher << " never fired";
        const eng::Vec2 aim = c.heroine - from;
        EXPECT_NEAR(v.x * aim.y - v.y * aim.x, 0.0f, 1e-2f * v.length() * aim.length()) << c.launcher;
        EXPECT_GT(v.dot(aim), 0.0f) << c.launcher;
        // Clear the field for the next launcher.
        for (auto& e : field->enemies) e->removeFromParent();
        for (auto& b : field->enemyBullets) b->removeFromParent();
        field->enemies.clear();
        field->enemyBullets.clear();
    }
}

}  // namespace
