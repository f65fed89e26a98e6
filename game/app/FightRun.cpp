#include "game/app/FightRun.h"

#include <sys/resource.h>

#include <chrono>

#include "engine/director/Director.h"
#include "game/actors/princess/Princess.h"
#include "game/app/FightScene.h"
#include "game/app/FightWiring.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/GameHelp.h"

double peakRssMb() {
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

FightRunResult collectFightResult(const FightScene& scene) {
    FightRunResult r;
    FightLayer* layer = scene.getFightLayer();
    switch (layer ? layer->getOutcome() : FightLayer::Outcome::None) {
        case FightLayer::Outcome::Won: r.result = "win"; break;
        case FightLayer::Outcome::Lost: r.result = "lose"; break;
        default: r.result = "none"; break;
    }
    r.killCount = g_GameInfo.killCount;
    r.totalEnemyNum = layer ? layer->getTotalEnemyNum() : 0;
    if (r.result == "win") {
        r.stars = GameHelp::getRunStars(r.killCount, r.totalEnemyNum, g_GameInfo.starRatio1, g_GameInfo.starRatio2,
                                        g_GameInfo.starRatio3);
    }
    r.runCoin = g_GameInfo.runCoin;
    r.runDiamond = g_GameInfo.runDiamond;
    r.runScore = g_GameInfo.runScore;
    if (layer && layer->getPrincess()) r.rampages = layer->getPrincess()->getRampagesUsed();
    r.simMsPerFrame = fightclock::meanMs();
    r.peakRssMb = peakRssMb();
    return r;
}

namespace fightclock {
namespace {
struct Clock {
    bool fighting = false;  // the frame before was a fighting one
    double seconds = 0;
    uint64_t steps = 0;
};
Clock& clock() {
    static Clock c;
    return c;
}
}  // namespace

// Called at the start of every frame: the steps the frame before took count
// when the fight was on through it. The director times the steps
// themselves, so a window's drawing and waiting for the display stay out.
void frameStarted(bool fighting) {
    Clock& c = clock();
    const eng::Director& director = eng::Director::getInstance();
    if (c.fighting && fighting) {
        c.seconds += director.lastFrameStepSeconds();
        c.steps += static_cast<uint64_t>(director.lastFrameSteps());
    }
    c.fighting = fighting;
}

double meanMs() {
    const Clock& c = clock();
    return c.steps ? c.seconds * 1000.0 / static_cast<double>(c.steps) : 0.0;
}

void reset() { clock() = Clock{}; }
}  // namespace fightclock

void preloadFightArt() {
    preloadFightSheets();
    GameSkeletonCache::getInstance()->initHomeLayerSkeletonData();
    GameSkeletonCache::getInstance()->initSkeletonData();
}
