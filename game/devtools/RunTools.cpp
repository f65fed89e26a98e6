#include "game/devtools/RunTools.h"

#include <cxxabi.h>

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/app/HomeScene.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"

namespace runtools {
namespace {

nlohmann::json& extraFields() {
    static nlohmann::json extra = nlohmann::json::object();
    return extra;
}

// False, with the reason logged, when the file did not reach the disk whole:
// a full disk or a size limit shows only when the stream is flushed.
bool writeJson(const std::string& path, const nlohmann::json& value) {
    errno = 0;
    std::ofstream out(path, std::ios::trunc);
    out << value.dump(2) << "\n";
    out.close();
    if (out.fail()) {
        eng::log("velmora: cannot write the report ", path, errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

std::function<void(nlohmann::json&)>& filler() {
    static std::function<void(nlohmann::json&)> f;
    return f;
}

}  // namespace

void setReportFiller(std::function<void(nlohmann::json&)> f) { filler() = std::move(f); }

std::string className(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : mangled;
    return out;
}

namespace {

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The process's start on the monotonic clock, in seconds; a clock read at
// first use where the kernel does not tell.
double processStartOnMonotonicClock() {
#if defined(__linux__)
    // Field 22 of /proc/self/stat is the start time in clock ticks since
    // boot; the command name (field 2) may hold spaces, so count from its ')'.
    if (auto stat = eng::FileUtils::readFile("/proc/self/stat")) {
        const size_t close = stat->rfind(')');
        if (close != std::string::npos) {
            const char* at = stat->c_str() + close + 1;
            for (int field = 3; field < 22 && *at; ++field) {  // past fields 3..21
                while (*at == ' ') ++at;
                while (*at && *at != ' ') ++at;
            }
            char* end = nullptr;
            const double ticks = std::strtod(at, &end);
            const long perSecond = sysconf(_SC_CLK_TCK);
            if (end != at && perSecond > 0) {
                const double sinceBoot = seconds(CLOCK_BOOTTIME) - ticks / static_cast<double>(perSecond);
                return seconds(CLOCK_MONOTONIC) - sinceBoot;
            }
        }
    }
#endif
    return seconds(CLOCK_MONOTONIC);
}

}  // namespace

double secondsSinceProcessStart() {
    static const double start = processStartOnMonotonicClock();
    return seconds(CLOCK_MONOTONIC) - start;
}

void watchStartUp() {
    secondsSinceProcessStart();  // reads the start time now, before the first frame
    auto shown = std::make_shared<int>(0);  // 1 once the first frame is in, 2 once the play button is
    // A frame's hooks run once the frame before has been drawn and shown.
    eng::Director::getInstance().addFrameHook([shown] {
        if (*shown == 2) return;
        eng::Director& director = eng::Director::getInstance();
        const auto ms = [] { return std::round(secondsSinceProcessStart() * 10000.0) / 10.0; };
        if (*shown == 0 && director.getTotalFrames() >= 1) {
            addToReport("firstFrameMs", ms());
            *shown = 1;
        }
        if (g_GameInfo.homeReady && dynamic_cast<HomeScene*>(director.getRunningScene())) {
            addToReport("playButtonFrame", director.getTotalFrames());
            addToReport("playButtonMs", ms());
            *shown = 2;
        }
    });
}

void addFightReport(nlohmann::json& report, const FightRunResult& run) {
    report["result"] = run.result;
    report["stars"] = run.stars;
    report["killCount"] = run.killCount;
    report["totalEnemyNum"] = run.totalEnemyNum;
    report["runCoin"] = run.runCoin;
    report["runDiamond"] = run.runDiamond;
    report["runScore"] = run.runScore;
    report["rampages"] = run.rampages;
    report["simMsPerFrame"] = run.simMsPerFrame;
    report["peakRssMb"] = run.peakRssMb;
}

void addToReport(const std::string& key, nlohmann::json value) { extraFields()[key] = std::move(value); }

nlohmann::json currentReport() {
    nlohmann::json report = nlohmann::json::object();
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    report["scene"] = scene ? className(*scene) : "";
    report["frames"] = director.getTotalFrames();
    report["paused"] = director.isPaused();
    report["levelId"] = g_GameInfo.levelId;
    report["guideStage"] = UserDataManager::getInstance().getGuideStage();
    for (auto& [key, value] : extraFields().items()) report[key] = value;
    // A fight cut off before its end (--frames) reports how far it got.
    if (auto* fight = dynamic_cast<FightScene*>(scene); fight && !report.contains("result"))
        addFightReport(report, collectFightResult(*fight));
    if (filler()) filler()(report);
    return report;
}

void install(const CommandLine& options) {
    if (!options.reportPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(options.reportPath, ec);
    }
}

bool finish(const CommandLine& options) {
    if (options.reportPath.empty()) return true;
    // The fight may have written its numbers already; keep them.
    nlohmann::json report = nlohmann::json::object();
    if (auto text = eng::FileUtils::readFile(options.reportPath)) {
        nlohmann::json old = nlohmann::json::parse(*text, nullptr, false);
        if (old.is_object()) report = std::move(old);
    }
    nlohmann::json now = currentReport();
    for (auto& [key, value] : now.items()) report[key] = value;
    return writeJson(options.reportPath, report);
}

}  // namespace runtools
