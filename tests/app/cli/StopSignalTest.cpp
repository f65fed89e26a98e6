// A run with no end of its own (the home screen waiting for a tap, a replay
// of a very long recording) ends on SIGTERM or SIGINT like a closed window:
// the loop stops, the program closes in order and exits 0, the save whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// Starts velmora with `args`, its output into `log`.
pid_t start(const std::vector<std::string>& args, const std::string& log) {
    pid_t child = ::fork();
    if (child != 0) return child;
    std::vector<std::string> all = {std::string(VELMORA_BINARY_DIR) + "/velmora"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    FILE* out = std::fopen(log.c_str(), "w");
    if (out) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(out), 2);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Waits for `child` to end (giving up, and killing it, after a minute so a
// broken build cannot hang the suite); answers its wait status or -1.
int waitFor(pid_t child) {
    for (int i = 0; i < 600; ++i) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

// Waits until the process has a handler for `signal` (a minute at most).
bool catches(pid_t pid, int signal) {
    for (int i = 0; i < 600; ++i) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("SigCgt:") && (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Waits until `log` holds `text` (or a minute passed).
bool logShows(const std::string& log, const std::string& text) {
    for (int i = 0; i < 600; ++i) {
        if (eng::FileUtils::readFile(log).value_or("").find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(StopSignals, EndARunThatWouldNotEndByItself) {
    testsupport::ScratchDir dir("signals");
    // The kept recording of level 1, stretched to a day of frames: it would
    // run for hours past its input.
    nlohmann::json rec = nlohmann::json::parse(
        eng::FileUtils::readFile(std::string(VELMORA_SOURCE_DIR) + "/tests/devtools/replays/won_level1.replay").value_or("{}"));
    rec["frames"] = 60ull * 60 * 60 * 24;
    rec["endsItself"] = false;
    const std::string longReplay = dir.write("long.replay", rec.dump());

    struct Case {
        const char* name;
        std::vector<std::string> args;
        int signal;
        std::string data;  // the save folder whose file must be whole afterwards ("" none)
    };
    const Case cases[] = {
        {"home screen, SIGTERM", {"--headless", "--data-dir", dir.file("a")}, SIGTERM, dir.file("a")},
        {"home screen, SIGINT", {"--headless", "--data-dir", dir.file("b")}, SIGINT, dir.file("b")},
        {"endless replay, SIGTERM", {"--replay", longReplay}, SIGTERM, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = dir.file(std::string("log_") + std::to_string(&c - cases));
        pid_t child = start(c.args, log);
        ASSERT_GT(child, 0);
        // A signal before the program catches it would end it the hard way.
        ASSERT_TRUE(catches(child, c.signal)) << eng::FileUtils::readFile(log).value_or("");
        ::kill(child, c.signal);
        const int status = waitFor(child);
        ASSERT_NE(status, -1) << "still running a minute after the signal\n" << eng::FileUtils::readFile(log).value_or("");
        EXPECT_TRUE(WIFEXITED(status)) << "died of the signal instead of ending the run";
        EXPECT_TRUE(logShows(log, "ended the run")) << eng::FileUtils::readFile(log).value_or("");
        if (!c.data.empty()) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(fs::file_size(fs::path(c.data) / "userData.dat"), 388u);
        }
    }
}

}  // namespace
