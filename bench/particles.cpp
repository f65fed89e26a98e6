// One fixed frame of 5 particle systems holding 200 particles each: the
// simulation step and the batched drawing (into a renderer that only
// counts). Target: under 1 ms per frame.

#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/PropertyList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

// Stands in for a real renderer so that the timed frame holds the particles' own work and no
// rasterising. Every override but drawTriangles is empty.
class CountingRenderer : public eng::Renderer {
public:
    void clear(eng::Color4B) override {}
    void drawQuad(const eng::Texture&, const eng::Rect&, const eng::Affine&, eng::Size, eng::Color4B, eng::BlendMode,
                  bool) override {}
    void drawTriangles(const eng::Texture*, std::span<const eng::Vertex> v, std::span<const uint16_t>, eng::BlendMode,
                       bool) override {
        vertices += static_cast<long>(v.size());
        // Reading one coordinate of each batch ties the built vertices to a result that
        // particleFrame hands to DoNotOptimize. An empty batch has no v[0] to read.
        if (!v.empty()) sink += v[0].pos.x;
    }
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}
    long vertices = 0;
    float sink = 0;
};

// Times one scheduler step plus one scene visit per iteration; positionType goes unchanged into
// the config, so the cases differ in nothing else.
void particleFrame(benchmark::State& state, const char* positionType) {
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    auto scene = eng::Scene::create();
    director.runWithScene(scene);
    // Emission outruns the cap on purpose: 400 a second living 1.5 s would make 600, so
    // maxParticles holds each system at 200, reached after about 0.5 s.
    std::string xml = std::string("<plist><dict>") +
                      "<key>maxParticles</key><integer>200</integer><key>life</key><real>1.5</real>"
                      "<key>emissionRate</key><real>400</real><key>speed</key><real>120</real>"
                      "<key>speedVariance</key><real>40</real><key>angleVariance</key><real>180</real>"
                      "<key>gravityY</key><real>-60</real><key>radialAccel</key><real>-20</real>"
                      "<key>startSize</key><real>24</real><key>endSize</key><real>4</real>"
                      "<key>startSpin</key><real>0</real><key>endSpin</key><real>360</real>"
                      "<key>endColor</key><array><real>1</real><real>0.3</real><real>0</real><real>0</real></array>"
                      "<key>additive</key><true/><key>positionType</key><string>" +
                      positionType + "</string></dict></plist>";
    auto plist = eng::parsePropertyList(xml, "particles/bench.plist");
    // One immutable config is shared by all five systems.
    auto config = std::make_shared<const eng::ParticleConfig>(
        *eng::ParticleConfig::fromPropertyList(*plist, "particles/bench.plist"));
    std::vector<std::shared_ptr<eng::ParticleSystem>> systems;
    for (int i = 0; i < 5; ++i) {
        auto ps = eng::ParticleSystem::createWithConfig(config);
        ps->setPosition(static_cast<float>(100 + 120 * i), 640);
        scene->addChild(ps);
        systems.push_back(ps);
    }
    eng::Scheduler& scheduler = eng::Scheduler::getInstance();
    // Runs before the timed loop, so that the measured frames don't include the cheaper ones with
    // few particles.
    for (int i = 0; i < 120; ++i) scheduler.step(eng::Director::kFrameTime);  // fill up
    CountingRenderer r;
    size_t live = 0;
    for (auto _ : state) {
        scheduler.step(eng::Director::kFrameTime);
        scene->visit(r);
    }
    // Counted once after the loop; five full systems give 5 x 200 = 1000, and a lower figure means
    // that the load was lighter than intended.
    for (auto& s : systems) live += s->getParticleCount();
    benchmark::DoNotOptimize(r.sink);
    state.counters["particles"] = static_cast<double>(live);
    director.reset();
}

}  // namespace

// The second argument only names the case, shown as particleFrame/free; the string is what reaches
// positionType.
BENCHMARK_CAPTURE(particleFrame, free, "free")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(particleFrame, relative, "relative")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
