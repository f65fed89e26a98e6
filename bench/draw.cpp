// Drawing N rotated 64 px sprites through the scene graph against the same
// N quads sent straight to SDL, both on the headless software renderer with
// linear filtering, in one run; prints the ratio of the medians of the
// repetitions' CPU times for each N (target: within 1.3 x). BM_FightFrames/40 draws
// every frame of level 40 and of its win screen at 720 x 1280 and reports the
// frame draw times' median, 99th percentile and maximum (target: none over
// 4 x the median).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/app/FightWiring.h"
#include "game/core/GameInfo.h"
#include "game/devtools/autoplay/ScreenPilot.h"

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
    // The engine's pages are filtered linearly; set it here too rather than
    // inherit whatever hint an earlier case left.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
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

// Every case runs at least 0.5 s (the 5,000-sprite frames too) and is
// repeated; the ratios use the medians.
#define DRAW_CASE(fn)                                                                                      \
    BENCHMARK(fn)->Arg(500)->Arg(2000)->Arg(5000)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true) \
        ->Unit(benchmark::kMillisecond)
DRAW_CASE(SceneGraph);
DRAW_CASE(SceneGraphMesh);
DRAW_CASE(RawSdl);

// A burst of light like the win effect's: 16 soft wedges fading to the rim,
// a picture in a 2048 px wide page drawn 1.6 times larger, `side` px on the
// screen, turned a degree further each frame, additive, over a full-screen
// picture. pixels:1 draws it straight into the frame (the software
// renderer's way for big turned pictures), pixels:0 through SDL's rotation.
eng::Image burstPage(int side, eng::Rect& region) {
    eng::Image img(2048, 1600);
    const int x0 = 600, y0 = 300;
    region = eng::Rect(x0, y0, side, side);
    const float m = side / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float dx = x + 0.5f - m, dy = y + 0.5f - m, r = std::sqrt(dx * dx + dy * dy) / m;
            float a = std::fmod(std::atan2(dy, dx) + 7.0f * eng::kPi, eng::kPi / 8.0f) / (eng::kPi / 8.0f);
            bool in = r < 1.0f && std::fabs(a - 0.5f) < 0.25f;
            img.setPixel(x0 + x, y0 + y, {255, 255, 255, static_cast<uint8_t>(in ? 180.0f * (1.0f - r) : 0.0f)});
        }
    return img;
}

void BM_TurnedPicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    eng::PlatformOptions o;
    o.headless = true;
    o.pixelQuads = state.range(1) != 0;
    auto platform = eng::createPlatform(o);
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    eng::TexturePtr bg = eng::TextureCache::getInstance().addImage("bench/bg", eng::Image(720, 1280, {40, 30, 90, 255}));
    eng::Rect region;
    eng::TexturePtr tex = eng::TextureCache::getInstance().addImage("bench/burst", burstPage(static_cast<int>(side / 1.6f), region));
    auto scene = eng::Scene::create();
    auto back = eng::Sprite::createWithTexture(bg);
    back->setPosition(360, 640);
    scene->addChild(back);
    auto burst = eng::Sprite::createWithTexture(tex, region);
    burst->setPosition(360, 640);
    burst->setScale(1.6f);
    burst->setBlendMode(eng::BlendMode::Additive);
    scene->addChild(burst);
    eng::Renderer& r = platform->renderer();
    float angle = 0.0f;
    for (auto _ : state) {
        burst->setRotation(angle += 1.0f);
        platform->beginFrame();
        r.clear({0, 0, 0, 255});
        scene->visit(r);
        platform->endFrame();
    }
    scene.reset();
    burst.reset();
    back.reset();
    tex.reset();
    bg.reset();
    eng::TextureCache::getInstance().removeAllTextures();
}
BENCHMARK(BM_TurnedPicture)
    ->ArgsProduct({{1, 128, 256, 672}, {0, 1}})
    ->ArgNames({"side", "pixels"})
    ->MinTime(0.3)
    ->Unit(benchmark::kMillisecond);

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A whole level as a player sees it: the fight scene stepped and drawn every
// frame on the headless software renderer, 720 x 1280, from the opening
// sprint to the result screen. The built-in player flies it with seed 1 and
// a loadout that wins, so each run plays and draws the same frames. The
// figures are the draw times (the scene's visit and SDL's flush, the
// thread's own CPU time) of the frames before the result; the result_
// counters are those of the win screen after it, drawn until the built-in
// player taps its next button (its stars, count-up and burst of light):
// result_over_4x_p50 counts its frames over 4 x the fight's median,
// result_over_4x_result_p50 those over 4 x its own.
void BM_FightFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    if (!std::getenv("BENCH_LOG")) eng::setLogSink([](std::string_view) {});
    eng::PlatformOptions o;
    o.headless = true;
    auto platform = eng::createPlatform(o);
    if (!platform) {
        state.SkipWithError("no headless platform");
        return;
    }
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    eng::FileUtils::getInstance().setWritablePath(std::filesystem::temp_directory_path().string());
    eng::connectResources(true);
    preloadFightArt();
    preloadFightSkeletonPages(level);
    connectFightServices();
    auto& director = eng::Director::getInstance();
    eng::Renderer& renderer = platform->renderer();
    std::vector<double> ms, resultMs;
    for (auto _ : state) {
        ms.clear();
        resultMs.clear();
        eng::seedRandom(1);
        g_GameInfo = GameInfo{};
        g_GameInfo.levelId = level;
        FightLoadout loadout;
        loadout.princessId = 1003;
        loadout.princessLv = 10;
        loadout.princessAttack = 75;
        loadout.petIds[0] = 2001;
        loadout.petIds[1] = 2004;
        loadout.petLvs[0] = loadout.petLvs[1] = 10;
        auto scene = FightScene::create(loadout);
        pilot::ScreenPilot::install({.fly = true, .tapThrough = true});
        director.runWithScene(scene);
        const uint64_t limit = static_cast<uint64_t>((scene->getFightLayer()->getTotalTime() + 240.0f) * 60.0f);
        while (ms.size() + resultMs.size() < limit) {
            const bool result = scene->isResultShown();
            director.stepOnce();
            if (director.getRunningScene() != scene.get()) break;  // the win screen's next button was tapped
            const double t0 = threadSeconds();
            platform->beginFrame();
            renderer.clear({0, 0, 0, 255});
            director.getRunningScene()->visit(renderer);
            platform->endFrame();
            (result ? resultMs : ms).push_back((threadSeconds() - t0) * 1000.0);
        }
        state.SetLabel(collectFightResult(*scene).result);
        pilot::ScreenPilot::uninstall();
        director.reset();
    }
    if (ms.empty()) return;
    if (const char* dump = std::getenv("BENCH_FRAME_TIMES")) {
        FILE* f = std::fopen(dump, "w");
        for (size_t i = 0; i < ms.size(); ++i) std::fprintf(f, "%zu %.3f\n", i, ms[i]);
        for (size_t i = 0; i < resultMs.size(); ++i) std::fprintf(f, "%zu %.3f result\n", ms.size() + i, resultMs[i]);
        std::fclose(f);
    }
    auto percentile = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    const double p50 = percentile(ms, 0.5);
    auto over4x = [p50](const std::vector<double>& v) {
        return static_cast<double>(std::count_if(v.begin(), v.end(), [p50](double t) { return t > 4 * p50; }));
    };
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.counters["over_4x_p50"] = over4x(ms);
    state.counters["result_frames"] = static_cast<double>(resultMs.size());
    if (resultMs.empty()) return;
    state.counters["result_p50_ms"] = percentile(resultMs, 0.5);
    state.counters["result_p99_ms"] = percentile(resultMs, 0.99);
    state.counters["result_max_ms"] = percentile(resultMs, 1.0);
    state.counters["result_over_4x_p50"] = over4x(resultMs);
    const double resultP50 = percentile(resultMs, 0.5);
    state.counters["result_over_4x_result_p50"] = static_cast<double>(
        std::count_if(resultMs.begin(), resultMs.end(), [resultP50](double t) { return t > 4 * resultP50; }));
}
BENCHMARK(BM_FightFrames)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);

// Keeps each case's median CPU time per frame so the ratios can be printed at
// the end (drawing is one thread's work: on a shared machine its CPU time is
// what waiting for a core does not inflate).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[name] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration && times.count(name) == 0)
                times[name] = run.GetAdjustedCPUTime();  // run without repetitions
        }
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
