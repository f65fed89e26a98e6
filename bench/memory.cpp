// Peak memory of the program in a boss fight: each boss level is played to
// its end by the program itself (headless, built-in player, a strong
// loadout) and its report's peak resident size is read back. Level 1, an
// ordinary level with the same art loaded, is the peer: the ratio is what
// a boss fight costs on top.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/FileUtils.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoadout = "heroine=1001:10,pets=2001:10/2004:10,equ=8003:9";

struct Run {
    double peakRssMb = 0;
    std::string result;
};
std::map<int, Run> g_runs;

// Plays `level` in a child velmora; false when it could not be run.
bool playLevel(int level, const fs::path& dir, Run& run) {
    const std::string program = std::string(VELMORA_BINARY_DIR) + "/velmora";
    const std::string report = (dir / "report.json").string();
    std::vector<std::string> args = {program,     "--headless",   "--level",     std::to_string(level),
                                     "--autoplay", "--seed",       "2",           "--loadout",
                                     kLoadout,     "--data-dir",   dir.string(),  "--report",
                                     report};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    auto text = eng::FileUtils::readFile(report);
    if (!text) return false;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return false;
    run.peakRssMb = json.value("peakRssMb", 0.0);
    run.result = json.value("result", "none");
    return run.peakRssMb > 0;
}

void BM_PeakMemory(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("velmora-bench-memory-" + std::to_string(getpid()));
    Run run;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!playLevel(level, dir, run)) {
            state.SkipWithError("the program did not play the level to a report");
            break;
        }
    }
    fs::remove_all(dir);
    state.counters["peak_rss_mb"] = run.peakRssMb;
    state.SetLabel(run.result);
    g_runs[level] = run;
}
BENCHMARK(BM_PeakMemory)->Arg(1)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto base = g_runs.find(1);
    for (const auto& [level, run] : g_runs) {
        if (level == 1 || base == g_runs.end()) continue;
        std::printf("level %2d (boss): peak %.1f MB, %.2f x level 1's %.1f MB (%s)\n", level, run.peakRssMb,
                    run.peakRssMb / base->second.peakRssMb, base->second.peakRssMb,
                    run.result == "win" ? "boss beaten" : "run ended before the boss fell");
    }
    benchmark::Shutdown();
    return 0;
}
