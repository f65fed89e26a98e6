// Any bytes as a particle file: a config that loads gives an emitter whose
// particles stay finite and bounded in number through a few seconds of
// steps, stops, restarts and a change of settings; a system built from it
// steps and draws without reading outside its buffers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/PropertyList.h"

namespace {

// Draws nothing and only checks that the indices of each triangle batch stay inside the vertices
// passed with it.
class CheckingRenderer : public eng::Renderer {
public:
    void clear(eng::Color4B) override {}
    void drawQuad(const eng::Texture&, const eng::Rect&, const eng::Affine&, eng::Size, eng::Color4B, eng::BlendMode,
                  bool) override {}
    void drawTriangles(const eng::Texture*, std::span<const eng::Vertex> vertices, std::span<const uint16_t> indices,
                       eng::BlendMode, bool) override {
        for (uint16_t i : indices)
            if (i >= vertices.size()) std::abort();
    }
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}
};

void check(const eng::ParticleEmitter& e) {
    // The clamp comes before the cast because a negative maxParticles would turn into a huge
    // size_t and the limit would never trip; -1 gives a cap of 0 instead.
    const size_t cap = static_cast<size_t>(std::max(0, e.config().maxParticles));
    if (e.particles().size() > cap) std::abort();
    for (const eng::Particle& p : e.particles())
        if (!std::isfinite(p.timeToLive)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    auto plist = eng::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "particles/fuzz.plist");
    // Input that is refused here or by the config reader below is a normal outcome, so the run
    // ends without a failure.
    if (!plist) return 0;
    auto config = eng::ParticleConfig::fromPropertyList(*plist, "particles/fuzz.plist");
    if (!config) return 0;
    auto shared = std::make_shared<const eng::ParticleConfig>(*config);
    // The finite test is needed beside the sign test, because NaN < 0 is false and would slip
    // through.
    if (!std::isfinite(shared->effectiveEmissionRate()) || shared->effectiveEmissionRate() < 0) std::abort();

    eng::ParticleEmitter emitter(shared, 7);
    // 240 steps of 1/60 s make four seconds. The calls below come after the frame's check, so
    // their effect shows from the next frame: stopped for 101 to 140, reset from 141, settings
    // replaced from 181 to the end at 239.
    for (int frame = 0; frame < 240; ++frame) {
        // The x coordinate moves by 1 each frame, from 360 to 599, so the emitter is stepped while
        // its position changes.
        emitter.update(1.0f / 60.0f, eng::Vec2{360.0f + static_cast<float>(frame), 640.0f});
        check(emitter);
        if (frame == 100) emitter.stopSystem();
        if (frame == 140) emitter.resetSystem();
        // The same config object is handed in again, so this exercises the replacement itself in
        // mid-run, not a move to different values.
        if (frame == 180) emitter.replaceConfig(shared);
    }

    // The system gets its own half second, 30 steps, and is drawn after each one so that the index
    // check covers every state it passes through.
    auto system = eng::ParticleSystem::createWithConfig(shared);
    CheckingRenderer renderer;
    for (int frame = 0; frame < 30; ++frame) {
        system->update(1.0f / 60.0f);
        system->visit(renderer);
    }
    return 0;
}
