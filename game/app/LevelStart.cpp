#include "game/app/LevelStart.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/app/AppDelegate.h"
#include "game/app/AppRunner.h"
#include "game/app/CommandLine.h"
#include "game/app/FightRun.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/app/Loadout.h"
#include "game/data/GameHelp.h"
#include "game/data/UserDataManager.h"
#include "game/fight/LevelScript.h"
#include "game/ui/SaveFailTip.h"

bool configureStart(AppRunner& app, const CommandLine& options, std::string& error) {
    LoadoutOverride choice;
    if (!parseLoadout(options.loadout, choice, error)) {
        error = "--loadout: " + error;
        return false;
    }
    const std::optional<int> level = options.level;
    app.setFirstScene([=](const CommandLine&) -> eng::ScenePtr {
        eng::Director& director = eng::Director::getInstance();
        director.setBackgroundHandlers(app::applicationDidEnterBackground, app::applicationWillEnterForeground);
        director.setFocusLostHandler(app::applicationLostFocus);
        setSessionLoadout(choice);
        SaveFailTip::install();

        eng::ScenePtr first;
        if (level) {
            // A level without a wave would be won at once: the run stops
            // before anything is loaded or saved.
            if (!LevelScript::playable(*level)) {
                eng::log("velmora: --level ", *level, ": ", LevelScript::fileName(*level),
                         " has no wave to play (missing, empty or only a header)");
                return nullptr;
            }
            // What start-up and the loading screen would have done first.
            UserDataManager::startUp();
            GameHelp::refreshFreeLottery();
            g_GameInfo.homeReady = false;
            preloadFightArt();
            if (!options.headless) preloadFightSkeletonPages(*level);
            // What the prepare screen's Play sets before the fight is built.
            g_GameInfo.levelId = *level;
            first = FightScene::create();
        } else {
            first = app::applicationDidFinishLaunching();
        }
        return first;
    });
    return true;
}
