// Drawing N rotated 64 px sprites through the scene graph against the same
// N quads sent straight to SDL, both on the headless software renderer, in
// one run; prints the ratio for each N (target: within 1.3 x).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSide = 64;

struct Placement {
    float x, y, angle;
};

// The same scattered, turned sprites for both sides.
std::vector<Placement> placements(int n) {
    std::vector<Placement> out;
    uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < n; ++i) out.push_back({next() * 720.0f, next() * 1280.0f, next() * 360.0f});
    return out;
}

eng::Image spritePicture() {
    eng::Image img(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int dx = x - kSide / 2, dy = y - kSide / 2;
            bool in = dx * dx + dy * dy < (kSide / 2) * (kSide / 2);
            img.setPixel(x, y, {static_cast<uint8_t>(4 * x), static_cast<uint8_t>(4 * y), 200,
                                static_cast<uint8_t>(in ? 255 : 0)});
        }
    return img;
}

void drawScene(benchmark::State& state, eng::PlatformOptions::QuadDrawing path) {
    const int n = static_cast<int>(state.range(0));
    eng::PlatformOptions o;
    o.headless = true;
    o.quadDrawing = path;
    auto platform = eng::createPlatform(o);
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    eng::TexturePtr tex = eng::TextureCache::getInstance().addImage("bench/sprite", spritePicture());
    auto scene = eng::Scene::create();
    for (const Placement& p : placements(n)) {
        auto s = eng::Sprite::createWithTexture(tex);
        s->setPosition(p.x, p.y);
        s->setRotation(p.angle);
        scene->addChild(s);
    }
    eng::Renderer& r = platform->renderer();
    for (auto _ : state) {
        platform->beginFrame();
        r.clear({0, 0, 0, 255});
        scene->visit(r);
        platform->endFrame();  // flushes SDL's batch: the pixels are really drawn
    }
    scene.reset();
    tex.reset();
    eng::TextureCache::getInstance().removeAllTextures();
}

void SceneGraph(benchmark::State& state) { drawScene(state, eng::PlatformOptions::QuadDrawing::Copy); }
// The same scene with every quad sent as two triangles, to keep measuring
// which path suits the software renderer.
void SceneGraphMesh(benchmark::State& state) { drawScene(state, eng::PlatformOptions::QuadDrawing::Mesh); }

void RawSdl(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    eng::Image img = spritePicture();
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), kSide, kSide, 32, kSide * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, conv);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<Placement> ps = placements(n);
    const SDL_Rect src{0, 0, kSide, kSide};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Placement& p : ps) {
            SDL_FRect dst{p.x - kSide / 2.0f, 1280.0f - p.y - kSide / 2.0f, kSide, kSide};
            SDL_RenderCopyExF(r, tex, &src, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(conv);
    SDL_FreeSurface(pic);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

BENCHMARK(SceneGraph)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneGraphMesh)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSdl)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per frame so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int n : {500, 2000, 5000}) {
        auto sg = reporter.times.find("SceneGraph/" + std::to_string(n));
        auto raw = reporter.times.find("RawSdl/" + std::to_string(n));
        if (sg == reporter.times.end() || raw == reporter.times.end() || raw->second <= 0) continue;
        double ratio = sg->second / raw->second;
        std::printf("N = %4d: scene graph %.3f ms, raw SDL %.3f ms, ratio %.2f (target within 1.30)%s\n", n,
                    sg->second, raw->second, ratio, ratio <= 1.3 ? "" : "  <- over target");
        if (auto mesh = reporter.times.find("SceneGraphMesh/" + std::to_string(n)); mesh != reporter.times.end())
            std::printf("          as meshes %.3f ms (%.2f x the copy path)\n", mesh->second, mesh->second / sg->second);
    }
    benchmark::Shutdown();
    return 0;
}
