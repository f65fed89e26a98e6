#include "game/devtools/DevTools.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"
#include "game/devtools/Replay.h"
#include "game/devtools/RunTools.h"
#include "game/devtools/UiDump.h"
#include "game/devtools/autoplay/ScreenPilot.h"
#include "game/devtools/autoplay/Skill.h"
#include "game/devtools/monkey/Monkey.h"

namespace devtools {
namespace {

class LoopTools : public AppRunner::Tools {
public:
    eng::Platform* wrapInput(const CommandLine& options, eng::Platform& input, uint64_t seed,
                             std::string& error) override {
        // The monkey plays on top of any scripted input, with its own generator.
        if (options.monkey)
            monkey_ = std::make_unique<monkey::MonkeyPlatform>(
                input, seed, eng::FileUtils::getInstance().getWritablePath() + UserDataManager::kSaveFileName);
        eng::Platform& played = monkey_ ? static_cast<eng::Platform&>(*monkey_) : input;
        // A recording keeps whatever reaches the game, the monkey's input too.
        std::string replayError;
        session_ = replay::Session::create(options, played, replayError);
        if (!replayError.empty()) {
            error = replayError;
            return nullptr;
        }
        return session_ ? &session_->platform() : &played;
    }

    void started(const CommandLine& options) override {
        // Scene dumps show the state after frame F's step: taken at the start of
        // the next frame, or after the loop for the run's last frame.
        dumps_ = options.dumpUi;
        if (!dumps_.empty()) eng::Director::getInstance().addFrameHook([this] { dumpDue(false); });
        runtools::install(options);
        if (!options.reportPath.empty()) runtools::watchStartUp();
    }

    int finished(const CommandLine& options, uint64_t seed) override {
        int status = session_ ? session_->finish() : 0;
        if (monkey_) {
            monkey_->finish(options.frames);
            std::cerr << monkey_->summary() << "\n";
            if (!monkey_->fault().empty()) {
                std::cerr << "velmora: monkey (seed " << seed << ") found a fault " << monkey_->fault() << "\n";
                status = 3;
            }
        }
        dumpDue(true);
        // A run whose report did not reach the disk did not do what was asked.
        if (!runtools::finish(options) && status == 0) status = 4;
        for (const FrameShot& d : dumps_) eng::log("velmora: no scene dump ", d.path, " (the run ended first)");
        return status;
    }

    void closed() override {
        session_.reset();
        monkey_.reset();
    }

private:
    void dumpDue(bool atEnd) {
        eng::Director& director = eng::Director::getInstance();
        uint64_t done = director.getTotalFrames();
        std::erase_if(dumps_, [&](const FrameShot& d) {
            bool due = d.frame != 0 ? d.frame <= done : atEnd;
            if (due && director.getRunningScene()) writeUiDump(*director.getRunningScene(), done, d.path);
            return due;
        });
    }

    std::unique_ptr<monkey::MonkeyPlatform> monkey_;
    std::unique_ptr<replay::Session> session_;
    std::vector<FrameShot> dumps_;
};

}  // namespace

void install(AppRunner& app, const CommandLine& options) {
    app.setTools(std::make_unique<LoopTools>());
    FightScene::setRunObserver([](const FightScene& scene) {
        nlohmann::json fields = nlohmann::json::object();
        runtools::addFightReport(fields, scene.getRunResult());
        for (auto& [key, value] : fields.items()) runtools::addToReport(key, value);
        // The numbers are this level's, whatever is played after it.
        runtools::addToReport("levelId", g_GameInfo.levelId);
    });

    if (auto skill = autoplay::parseSkill(options.autoplaySkill)) autoplay::setRunSkill(*skill);
    const bool level = options.level.has_value();
    if (!options.autoplay && !(level && options.headless)) return;
    pilot::ScreenPilot::Options o;
    o.fly = options.autoplay;
    o.tapThrough = options.autoplay;
    o.endAtResult = level && options.headless;
    // The rampage is the run's own (its energy comes from the clovers picked
    // up), so every built-in player uses it. A level started by hand spends
    // no saved stock, as the balance notes measure it; the campaign player
    // uses the shield and skill buttons too.
    o.useRampage = options.autoplay;
    o.useHud = options.autoplay && !level;
    // A whole campaign lives through days of play (the free draw, the coin
    // box); a recording or a replay keeps its own pinned clock.
    o.campaignClock = options.autoplay && !level && options.recordFile.empty() && options.replayFile.empty();
    app.setFirstScene([first = app.firstScene(), o](const CommandLine& opts) -> eng::ScenePtr {
        eng::ScenePtr scene = first ? first(opts) : nullptr;
        pilot::ScreenPilot::install(o);
        return scene;
    });
}

}  // namespace devtools
