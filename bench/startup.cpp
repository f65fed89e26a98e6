// Start-up, headless: from the program's start (platform, save record,
// tables) through the logo and the loading screen to the frame the home
// screen shows its play button. Each run is a fresh process (a fork made
// before anything is loaded), so caches never carry over from one run to
// the next. Measured for a first start (no save file yet) and for a player
// coming back (the save file exists).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/app/AppDelegate.h"
#include "game/app/AppRunner.h"
#include "game/app/CommandLine.h"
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

// One start in a child process; false if it never reached the button.
bool startInChild(const std::string& dataDir, StartUp& result) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(pipeFds[0]);
        StartUp r = startUp(dataDir);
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

}  // namespace

BENCHMARK_MAIN();
