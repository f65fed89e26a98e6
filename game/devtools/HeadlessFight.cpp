#include "game/devtools/HeadlessFight.h"

#include <chrono>

#include "engine/director/Director.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/devtools/autoplay/AutoPlayer.h"

FightRunResult runHeadlessFight(int levelId, const FightLoadout& loadout, bool autoplay, uint64_t maxFrames) {
    auto& director = eng::Director::getInstance();
    fightclock::reset();
    g_GameInfo.levelId = levelId;
    auto scene = FightScene::create(loadout);
    if (autoplay) attachAutoPlayer(*scene);
    director.runWithScene(scene);
    uint64_t frames = 0;
    double seconds = 0;
    while (!scene->isResultShown() && (maxFrames == 0 || frames < maxFrames)) {
        auto t0 = std::chrono::steady_clock::now();
        director.stepOnce();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    FightRunResult r = scene->isResultShown() ? scene->getRunResult() : collectFightResult(*scene);
    r.frames = frames;
    r.simMsPerFrame = frames ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    director.reset();
    return r;
}
