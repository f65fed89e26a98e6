/*
 * Carries out the moves between screens. go() builds the target scene and puts it in place of the
 * running one, except for the lose screen, which is left to the running FightScene.
 * refuseUnplayableFight() is the check to make before going to a fight, with g_GameInfo.levelId
 * already set.
 */
#include "game/core/Navigation.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/app/HomeScene.h"
#include "game/core/GameInfo.h"
#include "game/fight/LevelScript.h"
#include "game/ui/SaveFailTip.h"

namespace nav {

void go(Destination to) {
    eng::Director& director = eng::Director::getInstance();
    switch (to) {
        case Destination::Home: director.replaceScene(HomeScene::create()); break;
        case Destination::Map: director.replaceScene(ChooseLevelScene::create()); break;
        case Destination::Fight: director.replaceScene(FightScene::create()); break;
        case Destination::LoseScreen:
            // Outside a fight the cast gives null and the request does nothing.
            if (auto* fight = dynamic_cast<FightScene*>(director.getRunningScene())) fight->gameOver();
            break;
    }
}

bool refuseUnplayableFight() {
    const int level = g_GameInfo.levelId;
    if (LevelScript::playable(level)) return false;
    eng::log(LevelScript::fileName(level), ": no wave to play (the script is missing, empty or only a header); level ",
             level, " cannot start");
    SaveFailTip::show("tip_str_[13]");
    eng::Director& director = eng::Director::getInstance();
    // A map already on screen stays, and only the tip appears over it.
    if (!dynamic_cast<ChooseLevelScene*>(director.getRunningScene())) go(Destination::Map);
    return true;
}

}  // namespace nav
