// Start-up, headless: from the program's start (platform, save record,
// tables) through the logo and the loading screen to the frame the home
// screen shows its play button. Each run is a fresh process (a fork made
// before anything is loaded), so caches never carry over from one run to
// the next. Measured for a first start (no save file yet) and for a player
// coming back (the save file exists). Its peer, BM_DecodeOnly, is what the
// start-up cannot do without: open the headless platform and decode the
// logo, the home screen's background and the loading screen's pages into
// pages on the same decoding threads; the ratio of the two is printed.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "game/app/AppDelegate.h"
#include "game/app/AppRunner.h"
#include "game/app/CommandLine.h"
#include "game/app/LoadingLayer.h"
#include "game/core/GameInfo.h"

namespace fs = std::filesystem;

namespace {

struct StartUp {
    double seconds = -1;
    double cpuSeconds = 0;  // every thread of the child, user and system
    uint64_t frames = 0;
};

double cpuSecondsSoFar() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// In the child: run the program until the play button is up.
StartUp startUp(const std::string& dataDir) {
    eng::setLogSink([](std::string_view) {});
    CommandLine o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = dataDir;
    o.assetsDir = VELMORA_ASSET_DIR;
    o.frames = 60 * 60;  // a stuck loading screen still ends the run
    StartUp out;
    const auto t0 = std::chrono::steady_clock::now();
    AppRunner app(o, "velmora");
    app.setFirstScene([&](const CommandLine&) {
        eng::Director& director = eng::Director::getInstance();
        director.addFrameHook([&] {
            if (out.seconds >= 0 || !g_GameInfo.homeReady) return;
            out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            out.cpuSeconds = cpuSecondsSoFar();
            out.frames = director.getTotalFrames();
            director.end();
        });
        return app::applicationDidFinishLaunching();
    });
    app.run();
    return out;
}

// In the child: only the pictures the start-up decodes, on the same pool.
StartUp decodeOnly(const std::string&) {
    eng::setLogSink([](std::string_view) {});
    StartUp out;
    const auto t0 = std::chrono::steady_clock::now();
    eng::PlatformOptions po;
    po.headless = true;
    auto platform = eng::createPlatform(po);
    if (!platform) return out;
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    auto& cache = eng::TextureCache::getInstance();
    int made = 0;
    auto count = [&made](eng::TexturePtr t) { made += t ? 1 : 0; };
    cache.addImageAsync("logo.png", count);
    cache.addImageAsync("bg/home_bg.jpg", count);
    for (const char* page : LoadingLayer::kTextures) cache.addImageAsync(page, count);
    cache.waitForDecodes();
    cache.processAsyncCompletions();
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out.cpuSeconds = cpuSecondsSoFar();
    out.frames = static_cast<uint64_t>(made);
    cache.removeAllTextures();
    return out;
}

// One run of `what` in a child process; false if it never got there.
bool runInChild(StartUp (*what)(const std::string&), const std::string& dataDir, StartUp& result) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(pipeFds[0]);
        StartUp r = what(dataDir);
        ssize_t written = write(pipeFds[1], &r, sizeof r);
        _exit(written == static_cast<ssize_t>(sizeof r) ? 0 : 1);
    }
    close(pipeFds[1]);
    ssize_t got = read(pipeFds[0], &result, sizeof result);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == static_cast<ssize_t>(sizeof result) && result.seconds >= 0;
}

bool startInChild(const std::string& dataDir, StartUp& result) { return runInChild(startUp, dataDir, result); }


void BM_StartUpToPlayButton(benchmark::State& state) {
    const bool returning = state.range(0) != 0;
    const fs::path dir = fs::temp_directory_path() / ("velmora-bench-startup-" + std::to_string(getpid()));
    uint64_t frames = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (returning) {
            StartUp first;  // leaves the save file behind
            if (!startInChild(dir.string(), first)) {
                state.SkipWithError("the first start never showed the play button");
                break;
            }
        }
        state.ResumeTiming();
        StartUp r;
        if (!startInChild(dir.string(), r)) {
            state.SkipWithError("the play button never showed");
            break;
        }
        state.SetIterationTime(r.seconds);
        frames = r.frames;
        cpu += r.cpuSeconds;
    }
    fs::remove_all(dir);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["cpu_ms"] = state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0;
    state.SetLabel(returning ? "save file present" : "first start");
}
BENCHMARK(BM_StartUpToPlayButton)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly(benchmark::State& state) {
    double cpu = 0;
    uint64_t pages = 0;
    for (auto _ : state) {
        StartUp r;
        if (!runInChild(decodeOnly, "", r)) {
            state.SkipWithError("the decoding child failed");
            break;
        }
        state.SetIterationTime(r.seconds);
        cpu += r.cpuSeconds;
        pages = r.frames;
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["cpu_ms"] = state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0;
}
BENCHMARK(BM_DecodeOnly)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Prints each start-up's mean wall time over the decode-only peer's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            means_[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double peer = 0;
        for (const auto& [name, ms] : means_)
            if (name.rfind("BM_DecodeOnly", 0) == 0) peer = ms;
        if (peer <= 0) return;
        for (const auto& [name, ms] : means_)
            if (name.rfind("BM_StartUpToPlayButton", 0) == 0)
                std::printf("%s: %.0f ms = %.2f x decoding alone (%.0f ms)\n", name.c_str(), ms, ms / peer, peer);
    }

private:
    std::map<std::string, double> means_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
