// The fight's simulation cost: a whole level played by the built-in player
// without drawing, and a crowded field of enemies and heroine shots.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/princess/Princess.h"
#include "game/app/FightRun.h"
#include "game/app/GameInfo.h"
#include "game/fight/FightLayer.h"

namespace {

void quietLog() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::setLogSink([](std::string_view) {});
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    eng::FileUtils::getInstance().setWritablePath(std::filesystem::temp_directory_path().string());
}

// Target: at least 10,000 simulated frames per second (under 0.1 ms a frame).
void BM_WholeLevelHeadless(benchmark::State& state) {
    quietLog();
    FightLoadout loadout;
    loadout.princessLv = 5;
    loadout.princessAttack = 40;
    uint64_t frames = 0;
    for (auto _ : state) {
        eng::seedRandom(1);
        FightRunResult run = runHeadlessFight(static_cast<int>(state.range(0)), loadout, true, 60 * 60 * 5);
        frames += run.frames;
        benchmark::DoNotOptimize(run.runScore);
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelHeadless)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

// Target: 300 enemies and 3,000 heroine shots stepped in under 2 ms a frame.
void BM_CrowdedField(benchmark::State& state) {
    quietLog();
    auto& director = eng::Director::getInstance();
    director.reset();
    eng::NotificationCenter::getInstance().reset();
    g_GameInfo = GameInfo{};
    auto scene = eng::Scene::create();
    director.runWithScene(scene);
    auto layer = FightLayer::createWithScript(1, LevelScript::fromText("time,0,40|60|80\r\n", "bench"), {});
    scene->addChild(layer);
    layer->startFight();
    layer->getPrincess()->stopShoot();
    g_GameInfo.scrollSpeed = 0;  // keep the crowd on screen
    auto refill = [&] {
        while (layer->getEnemies().size() < 300) {
            auto e = EnemyFactory::createEnemy(3001);
            size_t i = layer->getEnemies().size();
            e->setPosition({40.0f + static_cast<float>(i % 20) * 32.0f, 700.0f + static_cast<float>(i / 20) * 30.0f});
            e->setEnemyAmendHp(1000000);
            layer->addEnemy(e);
        }
        while (layer->getPrincessBullets().size() < 3000) {
            auto b = Bullet::create(1001, 1);
            size_t i = layer->getPrincessBullets().size();
            b->setPosition({10.0f + static_cast<float>(i % 70) * 10.0f, 100.0f + static_cast<float>(i / 70) * 5.0f});
            b->setBulletMoveSpeed({0, 0.5f});
            b->setBulletAttack(1);
            layer->addPrincessBullet(b);
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        refill();
        state.ResumeTiming();
        director.stepOnce();
    }
    layer.reset();
    scene.reset();
    director.reset();
}
BENCHMARK(BM_CrowdedField)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
