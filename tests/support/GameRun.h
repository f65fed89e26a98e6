#pragma once
// The whole game run inside a test process, headless: shipped assets, a
// private save folder, no sound and no host, resources delivered one page
// a frame and nothing drawn. Tests step it frame by frame through a fake
// platform; and a save record a test can start from.

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"
#include "game/store/CallJniUtil.h"
#include "game/store/HostApp.h"

namespace testsupport {

// Sets the game up over the folder `writable`; answers the log sink to give back.
inline eng::LogSink startGameRun(const std::string& writable, uint64_t seed) {
    eng::LogSink previous = eng::setLogSink([](std::string_view) {});
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    eng::FileUtils::getInstance().setWritablePath(writable);
    eng::AssetResolver::install();
    eng::Audio::setInstance(std::make_unique<eng::NullAudio>());
    CallJniUtil::setHost(std::make_shared<NoHostApp>());
    g_GameInfo = GameInfo{};
    eng::seedRandom(seed);
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    eng::NotificationCenter::getInstance().reset();
    eng::connectResources(true);
    director.setDrawFilter([](uint64_t) { return false; });
    return previous;
}

inline void endGameRun(eng::LogSink previous) {
    eng::Director::getInstance().reset();
    eng::NotificationCenter::getInstance().reset();
    eng::TextureCache::getInstance().cancelAsync();
    eng::SpriteFrameCache::getInstance().removeAll();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::Audio::setInstance(nullptr);
    eng::setLogSink(previous);
}

// Saves, in the current writable folder, a player past every tutorial with
// levels 1..`done` completed at `stars` stars each and `done` played last.
inline void saveWithLevelsDone(int done, int stars) {
    UserDataManager& save = UserDataManager::getInstance();
    save.loadUserData();
    save.setCompleteLevel(done);
    for (int lv = 1; lv <= done; ++lv) save.setLevelStarNum(lv, stars);
    save.setFightGuideOver();
    save.setGetPetGuideOver();
    save.setPetFightGuideOver();
    save.setGuideOver();
    save.setGuideStage(5);
    save.setLastPlayLv(done);
    save.saveUserData();
}

}  // namespace testsupport
