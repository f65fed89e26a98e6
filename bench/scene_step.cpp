// Stepping a scene of N nodes that each run an action and a timer: the cost
// of one fixed frame of the scheduler and the action runner. Target: 10,000
// nodes in under 2 ms per frame on one core.

#include <benchmark/benchmark.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

class Mover : public eng::Node {
public:
    void update(float dt) override { setPositionY(getPositionY() + dt); }
};

void sceneStep(benchmark::State& state, bool withStep) {
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    auto scene = eng::Scene::create();
    director.runWithScene(scene);
    const auto n = static_cast<int>(state.range(0));
    int ticks = 0;
    for (int i = 0; i < n; ++i) {
        auto node = eng::make<Mover>();
        node->setPosition(static_cast<float>(i % 720), static_cast<float>(i % 1280));
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.5f, {10, 0}), eng::MoveBy::create(0.5f, {-10, 0}))));
        node->schedule([&ticks](float) { ++ticks; }, 0.1f, "tick");
        if (withStep) node->scheduleUpdate();
        scene->addChild(node);
    }
    eng::Scheduler& scheduler = eng::Scheduler::getInstance();
    for (auto _ : state) scheduler.step(eng::Director::kFrameTime);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * n);
    director.reset();
}

void BM_SceneStep_ActionAndTimer(benchmark::State& state) { sceneStep(state, false); }
void BM_SceneStep_ActionTimerAndUpdate(benchmark::State& state) { sceneStep(state, true); }

}  // namespace

BENCHMARK(BM_SceneStep_ActionAndTimer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneStep_ActionTimerAndUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
