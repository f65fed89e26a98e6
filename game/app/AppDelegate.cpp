#include "game/app/AppDelegate.h"

#include "engine/director/Director.h"
#include "game/app/GameInfo.h"
#include "game/app/LoadingScene.h"
#include "game/data/GameHelp.h"
#include "game/data/UserDataManager.h"

namespace app {

eng::ScenePtr applicationDidFinishLaunching() {
    // The view, the frame interval and the design resolution belong to the
    // platform the program opened before calling here.
    UserDataManager& data = UserDataManager::getInstance();
    data.loadUserData();  // creates "userData.dat" with its defaults on a first start
    GameHelp::refreshFreeLottery();
    g_GameInfo.homeReady = false;
    return LoadingScene::create();
}

void applicationDidEnterBackground() { eng::Director::getInstance().stopAnimation(); }

void applicationWillEnterForeground() { eng::Director::getInstance().startAnimation(); }

}  // namespace app
