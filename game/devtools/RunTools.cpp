#include "game/devtools/RunTools.h"

#include <cxxabi.h>

#include <cstdlib>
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
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"

namespace runtools {
namespace {

nlohmann::json& extraFields() {
    static nlohmann::json extra = nlohmann::json::object();
    return extra;
}

void writeJson(const std::string& path, const nlohmann::json& value) {
    std::ofstream out(path, std::ios::trunc);
    out << value.dump(2) << "\n";
    if (!out) eng::log("velmora: cannot write ", path);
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

void finish(const CommandLine& options) {
    if (options.reportPath.empty()) return;
    // The fight may have written its numbers already; keep them.
    nlohmann::json report = nlohmann::json::object();
    if (auto text = eng::FileUtils::readFile(options.reportPath)) {
        nlohmann::json old = nlohmann::json::parse(*text, nullptr, false);
        if (old.is_object()) report = std::move(old);
    }
    nlohmann::json now = currentReport();
    for (auto& [key, value] : now.items()) report[key] = value;
    writeJson(options.reportPath, report);
}

}  // namespace runtools
