#include "game/core/Navigation.h"

#include "engine/director/Director.h"
#include "game/app/ChooseLevelScene.h"
#include "game/app/FightScene.h"
#include "game/app/HomeScene.h"

namespace nav {

void go(Destination to) {
    eng::Director& director = eng::Director::getInstance();
    switch (to) {
        case Destination::Home: director.replaceScene(HomeScene::create()); break;
        case Destination::Map: director.replaceScene(ChooseLevelScene::create()); break;
        case Destination::Fight: director.replaceScene(FightScene::create()); break;
        case Destination::LoseScreen:
            if (auto* fight = dynamic_cast<FightScene*>(director.getRunningScene())) fight->gameOver();
            break;
    }
}

}  // namespace nav
