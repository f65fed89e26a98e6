// One fixed frame of 50 skeleton figures of 20 bones each: animation step,
// pose, world transforms and drawing (into a renderer that only counts).
// Target: under 2 ms per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteSource.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Drawing calls only add to two totals, so the measured time is the stepping, posing and visiting
// of the scene and not any real drawing.
class CountingRenderer : public eng::Renderer {
public:
    void clear(eng::Color4B) override {}
    void drawQuad(const eng::Texture&, const eng::Rect&, const eng::Affine& m, eng::Size, eng::Color4B, eng::BlendMode,
                  bool) override {
        ++quads;
        // Together with DoNotOptimize after the loop, this makes the computed transforms an
        // observable result, so the compiler cannot drop the work behind them.
        sink += m.tx;
    }
    void drawTriangles(const eng::Texture*, std::span<const eng::Vertex> v, std::span<const uint16_t>, eng::BlendMode,
                       bool) override {
        // Four vertices count as one quad, so a mesh of 80 vertices adds 20; the integer division
        // drops a remainder.
        quads += static_cast<long>(v.size() / 4);
    }
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}
    long quads = 0;
    float sink = 0;
};

// A tail of 20 bones, each with a picture, swinging and stretching.
std::string figureJson(int bones) {
    // Four JSON fragments grow side by side and are joined at the end. The root bone b0 is written
    // here because it alone has no parent.
    std::string b = R"({"bones": [{"name": "b0"})", slots = "[", skin = "{", anim = "{";
    // Starts at 1 because each bone names the one before it as its parent. With 20 bones this
    // gives a single chain, b0 to b19, in which the last has 19 ancestors.
    for (int i = 1; i < bones; ++i)
        b += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 12})";
    for (int i = 0; i < bones; ++i) {
        std::string n = std::to_string(i);
        // The comma goes before every entry but the first, since JSON allows none after the last.
        if (i) slots += ",", skin += ",", anim += ",";
        slots += R"({"name": "s)" + n + R"(", "bone": "b)" + n + R"(", "attachment": "part"})";
        skin += R"("s)" + n + R"(": {"part": {"region": "part"}})";
        // The rotation and scale keys hold the same values at 0 and 1 s, so those two tracks join
        // up when the animation loops.
        anim += R"("b)" + n + R"(": {"rotate": [{"time": 0, "angle": -8}, {"time": 0.5, "angle": 8}, {"time": 1, "angle": -8}],
                 "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 1}],
                 "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1.1, "y": 0.9}, {"time": 1, "x": 1, "y": 1}]})";
    }
    return b + "], \"slots\": " + slots + "], \"skins\": {\"default\": " + skin +
           "}}, \"animations\": {\"fly\": {\"bones\": " + anim + "}, \"events\": [{\"time\": 0.5, \"name\": \"shot\"}]}}}";
}

void skeletonFrame(benchmark::State& state) {
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    eng::setSpriteSource({[](const std::string& f) { return std::make_shared<eng::Texture>(f, 512, 512); }, nullptr});
    auto atlas = eng::Atlas::parse(R"({"pages": [{"file": "spine/bench.png", "regions": {"part": {"rect": [0, 0, 24, 16]}}}]})",
                                   "spine/bench.atlas");
    // Parsed once, outside the timed loop; all 50 figures are created from this same data.
    auto data = eng::SkeletonData::parse(figureJson(20), atlas, "spine/bench.json");
    auto scene = eng::Scene::create();
    director.runWithScene(scene);
    int events = 0;
    for (int i = 0; i < 50; ++i) {
        auto fig = eng::SkeletonAnimation::createWithData(data);
        // Ten columns by five rows: figure 37 lands at x = 60 + 7 * 60 = 480 and y = 200 + 3 * 200
        // = 800.
        fig->setPosition(static_cast<float>(60 + (i % 10) * 60), static_cast<float>(200 + (i / 10) * 200));
        fig->setAnimation(0, "fly", true);
        // Speeds run from 0.80 to 1.29, so the figures drift apart instead of all passing the same
        // keys in the same frame.
        fig->setTimeScale(0.8f + 0.01f * static_cast<float>(i));
        // The listener holds a reference to a local counter, so no figure may be stepped once this
        // function has returned.
        fig->setEventListener([&events](std::string_view, std::string_view, int) { ++events; });
        scene->addChild(fig);
    }
    CountingRenderer r;
    eng::Scheduler& scheduler = eng::Scheduler::getInstance();
    for (auto _ : state) {
        // Stepping comes before the visit, so each drawn frame shows the state just advanced.
        scheduler.step(eng::Director::kFrameTime);
        scene->visit(r);
    }
    benchmark::DoNotOptimize(r.sink);
    benchmark::DoNotOptimize(events);
    // The renderer lives through all iterations, so its total is divided by their number to give
    // one frame's count.
    state.counters["quads/frame"] = static_cast<double>(r.quads) / static_cast<double>(state.iterations());
    director.reset();
    eng::setSpriteSource({});
}

}  // namespace

BENCHMARK(skeletonFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
