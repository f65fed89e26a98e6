/*
 * Takes GameSound's starting switches from the user data, so GameSound.cpp needs no knowledge of
 * UserDataManager.
 */
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"

GameSoundFlags gameSoundInitialFlags() {
    const UserDataManager& data = UserDataManager::getInstance();
    return {data.isMusicOn(), data.isEffectOn()};
}
