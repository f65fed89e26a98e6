/*
 * Fills the function slots of the shared FightServices object with lambdas that reach the save
 * record and the sound service. Each lambda looks its singleton up when it is called, not when it
 * is connected.
 */
#include "game/app/FightWiring.h"

#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightServices.h"

void connectFightServices() {
    FightServices& services = fightServices();
    services.itemValue = [](int id) { return UserDataManager::getInstance().getItemDataById(id); };
    services.addShieldStock = [](int n) { UserDataManager::getInstance().setShieldNum(n); };
    services.addSkillItems = [](int n) { UserDataManager::getInstance().setSkillNum(n); };
    services.addRelifeItems = [](int n) { UserDataManager::getInstance().addRelifeItemNum(n); };
    services.playEffect = [](const std::string& file) {
        // Without a sound service the effect is simply skipped.
        if (GameSound* sound = GameSound::getInstance()) sound->playEffect(file, false);
    };
}
