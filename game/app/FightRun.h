#pragma once
// The numbers of one fight, which the fight scene keeps for whoever watches
// the run (the report of --report), and the art a fight needs when it is
// started without the loading screen.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/fight/FightLayer.h"

class FightScene;

struct FightRunResult {
    std::string result = "none";  // "win", "lose" or "none"
    int stars = 0;
    int killCount = 0;
    int totalEnemyNum = 0;
    int runCoin = 0;
    int runDiamond = 0;
    int runScore = 0;
    int rampages = 0;             // rampages used from the HUD
    double simMsPerFrame = 0.0;  // mean time of one simulation step
    double peakRssMb = 0.0;
    uint64_t frames = 0;
};

// The run's numbers as they stand now in g_GameInfo and the scene's fight
// layer (stars count only for a won run).
FightRunResult collectFightResult(const FightScene& scene);
// Peak resident memory of the process in MB.
double peakRssMb();

// Mean wall time of the fixed steps taken while a fight is being fought
// (from the fight scene's first frame to its outcome), over the process.
namespace fightclock {
void frameStarted(bool fighting);
double meanMs();
void reset();
}  // namespace fightclock

// Loads the sprite sheets and skeletons a fight draws with, as the home
// screen's loading layer would have before any fight.
void preloadFightArt();
// The sprite sheets alone, in the loading layer's order.
void preloadFightSheets();
// The skeletons' page pictures, which the loading layer decodes too. Only a
// run that draws needs them before the fight: otherwise the first frame that
// shows a figure of a page decodes it (spine/common.png, 2048 x 1580, made
// one frame early in a fight take 40 to 90 ms). Only the pages level
// `levelId` can draw: the egg's page belongs to the pet screens and the
// bosses' to a level that calls one; either is decoded when a screen first
// draws it.
void preloadFightSkeletonPages(int levelId);
// The menus' own pictures (the home screen's background, the map's and the
// prepare screen's pictures, the pet screens' egg) that nothing holds any
// more: a fight draws none of them, so they go when it starts (5.8 MB after
// the first start's home screen and a map); the menus load them again when
// they next show them.
// Answers how many went.
size_t releaseMenuPages();
