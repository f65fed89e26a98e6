// The fight's simulation cost: every level (0..40) played by the built-in
// player without drawing, and a crowded field of enemies and shots.
// Targets: a whole level at 10,000 simulated frames per second or more (the
// mean step under 0.1 ms); 300 enemies and 3,000 shots stepped in under 2 ms,
// and 1,000 enemies with 10,000 shots in at most 4 x that.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/princess/Princess.h"
#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/app/FightWiring.h"
#include "game/core/GameInfo.h"
#include "game/devtools/HeadlessFight.h"
#include "game/devtools/autoplay/ScreenPilot.h"
#include "game/fight/FightLayer.h"
#include "game/devtools/autoplay/AutoPlayer.h"

namespace {

// The fight as the program sets it up: sheets, skeletons (the figures
// animate and fire their events) and the services, with no renderer.
void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!std::getenv("BENCH_LOG")) eng::setLogSink([](std::string_view) {});
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    eng::FileUtils::getInstance().setWritablePath(std::filesystem::temp_directory_path().string());
    eng::connectResources(true);
    preloadFightArt();
    connectFightServices();
}

// CPU time of this thread: the machine may be shared, and a step waiting
// for a core is not a slower step.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The built-in player stands in for the finger; it is not part of the game,
// so its thinking is timed apart and taken out of the simulation's figure:
// the player the pilot attaches is taken off the scheduler and stepped
// from here, at the same point of the frame.
class TimedPlayer : public eng::Node {
public:
    void adopt(FightScene& scene) {
        for (const auto& child : scene.getChildren()) {
            auto p = std::dynamic_pointer_cast<AutoPlayer>(child);
            if (!p || p == player.lock()) continue;
            p->unscheduleUpdate();
            player = p;
        }
    }
    void update(float dt) override {
        auto p = player.lock();
        if (!p || !p->getParent()) return;
        const double t0 = threadSeconds();
        p->update(dt);
        seconds += threadSeconds() - t0;
    }
    std::weak_ptr<AutoPlayer> player;
    double seconds = 0;
};

struct LevelFigures {
    uint64_t frames = 0;
    double seconds = 0, playerSeconds = 0, worstStep = 0;
    std::string result;
};
std::map<int, LevelFigures> g_levels;

// One level from the opening sprint to its result screen, the whole fight
// scene (field, background, HUD, tutorial overlay) stepped without drawing,
// flown by the built-in player, which also answers the tutorial's guides.
// The heroine is kept invulnerable so that every run plays the whole script
// and its boss.
void BM_WholeLevelHeadless(benchmark::State& state) {
    setUpOnce();
    const int level = static_cast<int>(state.range(0));
    auto& director = eng::Director::getInstance();
    LevelFigures figures;
    for (auto _ : state) {
        eng::seedRandom(1);
        g_GameInfo = GameInfo{};
        g_GameInfo.levelId = level;
        auto scene = FightScene::create(loadoutByLevel(level));
        auto timed = eng::make<TimedPlayer>();
        timed->scheduleUpdate(-10);  // where the player steps in --autoplay: before the field moves
        scene->addChild(timed);
        pilot::ScreenPilot::install({.fly = true, .tapThrough = true});
        director.runWithScene(scene);
        const uint64_t limit = static_cast<uint64_t>((scene->getFightLayer()->getTotalTime() + 240.0f) * 60.0f);
        uint64_t frames = 0;
        double seconds = 0, worst = 0, lastPlayer = 0;
        while (!scene->isResultShown() && frames < limit) {
            if (Princess* p = scene->getFightLayer()->getPrincess(); p && !p->isGod()) p->getGodItem();
            timed->adopt(*scene);
            const double t0 = threadSeconds();
            director.stepOnce();
            const double step = threadSeconds() - t0 - (timed->seconds - lastPlayer);
            lastPlayer = timed->seconds;
            seconds += step;
            worst = std::max(worst, step);
            ++frames;
        }
        figures.frames += frames;
        figures.seconds += seconds;
        figures.playerSeconds += timed->seconds;
        figures.worstStep = std::max(figures.worstStep, worst);
        figures.result = collectFightResult(*scene).result;
        pilot::ScreenPilot::uninstall();
        director.reset();
    }
    const double fps = figures.seconds > 0 ? static_cast<double>(figures.frames) / figures.seconds : 0;
    state.counters["frames_per_s"] = fps;
    state.counters["step_ms"] = fps > 0 ? 1000.0 / fps : 0;
    state.counters["worst_step_ms"] = figures.worstStep * 1000.0;
    state.counters["player_per_step"] = figures.seconds > 0 ? figures.playerSeconds / figures.seconds : 0;
    state.counters["frames"] = static_cast<double>(figures.frames / state.iterations());
    state.SetLabel(figures.result);
    g_levels[level] = figures;
}
BENCHMARK(BM_WholeLevelHeadless)->DenseRange(0, 40)->Iterations(1)->Unit(benchmark::kMillisecond);

// 300 enemies and 3,000 heroine shots on screen, every shot tested against
// every enemy each frame (none of them can die or leave).
// A crowd of enemies (3001, given a million hit points so none dies) in
// rows from y 700 up, 20 to a row, and a stream of heroine shots below it,
// 140 to a row 5 px apart, flying up a row a frame: each frame the front row
// reaches the crowd and hits, and as many new shots join the stream's tail
// (between frames, outside the timing; `hits` counts them). The crowd and
// the stream keep their spacing whatever the counts, so a broad phase that
// scales costs about the shots' count times what one shot costs.
void BM_CrowdedField(benchmark::State& state) {
    const auto enemyCount = static_cast<size_t>(state.range(0));
    const auto shotCount = static_cast<size_t>(state.range(1));
    constexpr size_t kPerRow = 140;
    constexpr float kRow = 5.0f;
    setUpOnce();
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
    g_GameInfo.scrollSpeed = 0;  // keep the crowd where it is
    for (size_t i = 0; i < enemyCount; ++i) {
        auto e = EnemyFactory::createEnemy(3001);
        e->setPosition({40.0f + static_cast<float>(i % 20) * 32.0f, 700.0f + static_cast<float>(i / 20) * 30.0f});
        e->setEnemyAmendHp(1000000);
        layer->addEnemy(e);
    }
    auto addShots = [&](size_t count, float topY) {
        for (size_t k = 0; k < count; ++k) {
            auto b = Bullet::create(1001, 1);
            b->setPosition({10.0f + static_cast<float>(k % kPerRow) * 5.0f, topY - static_cast<float>(k / kPerRow) * kRow});
            b->setBulletMoveSpeed({0, kRow});
            b->setBulletAttack(1);
            layer->addPrincessBullet(b);
        }
    };
    addShots(shotCount, 690.0f);
    auto refill = [&] {
        const size_t missing = shotCount - std::min(shotCount, layer->getPrincessBullets().size());
        if (missing == 0) return missing;
        float tail = 690.0f;
        for (const auto& b : layer->getPrincessBullets()) tail = std::min(tail, b->getPositionY());
        addShots(missing, tail - kRow);
        return missing;
    };
    size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hits += refill();
        state.ResumeTiming();
        director.stepOnce();
    }
    hits += refill();
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    layer.reset();
    scene.reset();
    director.reset();
}
BENCHMARK(BM_CrowdedField)
    ->ArgNames({"enemies", "shots"})
    ->Args({300, 3000})
    ->Args({1000, 10000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!g_levels.empty()) {
        auto slowest = std::min_element(g_levels.begin(), g_levels.end(), [](const auto& a, const auto& b) {
            return a.second.frames * b.second.seconds < b.second.frames * a.second.seconds;
        });
        uint64_t frames = 0;
        double seconds = 0;
        for (const auto& [level, f] : g_levels) {
            frames += f.frames;
            seconds += f.seconds;
        }
        const double slowFps = static_cast<double>(slowest->second.frames) / slowest->second.seconds;
        double player = 0;
        for (const auto& [level, f] : g_levels) player += f.playerSeconds;
        std::printf("levels %zu: %.0f frames/s over all, slowest level %d at %.0f frames/s (%.4f ms a step); "
                    "target 10000%s\n",
                    g_levels.size(), static_cast<double>(frames) / seconds, slowest->first, slowFps, 1000.0 / slowFps,
                    slowFps >= 10000 ? "" : "  <- under target");
        std::printf("the built-in player thinks %.2f x as long as the simulation steps\n", player / seconds);
    }
    benchmark::Shutdown();
    return 0;
}
