/*
 * Picks a loadout for a level and steps one fight through the director until its result shows or
 * the frame limit is hit, then resets the director.
 */
#include "game/devtools/HeadlessFight.h"

#include <algorithm>
#include <chrono>

#include "engine/director/Director.h"
#include "game/app/FightScene.h"
#include "game/core/GameInfo.h"
#include "game/devtools/autoplay/AutoPlayer.h"

FightLoadout loadoutByLevel(int level) {
    static const int kDamage[] = {10, 13, 17, 22, 28, 35, 43, 52, 62, 75};
    FightLoadout loadout;
    loadout.princessId = 1001;
    // Level 23 gives 1 + 23 / 5 = 5 and so kDamage[4] = 28; the cap of 10 is the table's length
    // and holds from level 45 on.
    loadout.princessLv = level <= 0 ? 1 : std::min(10, 1 + level / 5);
    loadout.princessAttack = kDamage[loadout.princessLv - 1];
    if (level > 0) {
        loadout.petIds[0] = 2001;
        loadout.petLvs[0] = std::min(10, 1 + level / 4);
    }
    return loadout;
}

FightRunResult runHeadlessFight(int levelId, const FightLoadout& loadout, bool autoplay, uint64_t maxFrames) {
    auto& director = eng::Director::getInstance();
    fightclock::reset();
    g_GameInfo.levelId = levelId;
    auto scene = FightScene::create(loadout);
    if (autoplay) attachAutoPlayer(*scene);
    director.runWithScene(scene);
    uint64_t frames = 0;
    double seconds = 0;
    // A maxFrames of 0 means no limit, so the loop then ends only with the result.
    while (!scene->isResultShown() && (maxFrames == 0 || frames < maxFrames)) {
        auto t0 = std::chrono::steady_clock::now();
        director.stepOnce();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    // A fight cut off by maxFrames has no result yet, so its numbers are gathered from the scene
    // as it stands.
    FightRunResult r = scene->isResultShown() ? scene->getRunResult() : collectFightResult(*scene);
    r.frames = frames;
    r.simMsPerFrame = frames ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    director.reset();
    return r;
}
