// Enemies released by a script and shot by the heroine in a running fight:
// the whole path from wave row to score, kills, explosions and drops.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "game/actors/enemy/Enemy.h"
#include "game/core/GameInfo.h"
#include "support/FightFixture.h"
#include "support/ActorFightFixture.h"

namespace {

class EnemyWave : public fighttest::FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        eng::seedRandom(3);
        watch(ev::kKillEnemy);
        watch(ev::kEnemyDie);
    }
};

TEST_F(EnemyWave, TheHeroineShootsDownTheEnemyAboveHerAndTheOthersFlyPast) {
    // Five plain enemies; only the middle one flies into her line of fire.
    build({"0.1,3001,3001,3001,3001,3001,0,2,6000|100|1,0"});
    for (int i = 0; i < 60 * 8; ++i) frames(1);
    EXPECT_EQ(posted["killEnemy"], 1);
    EXPECT_EQ(g_GameInfo.runScore, 10);
    // Four left below the field, one after its explosion.
    EXPECT_EQ(posted["enemyDie"], 5);
    EXPECT_TRUE(layer->getEnemies().empty());
    EXPECT_EQ(layer->getOutcome(), FightLayer::Outcome::Won);
}

TEST_F(EnemyWave, ASplittingTwinCountsTwoKills) {
    build({"0.1,0,0,3008,0,0,0,1,0,0"});
    for (int i = 0; i < 60 * 8; ++i) frames(1);
    EXPECT_EQ(posted["killEnemy"], 2);
    EXPECT_EQ(g_GameInfo.runScore, 40);
}

}  // namespace
