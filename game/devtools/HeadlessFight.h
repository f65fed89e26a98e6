#pragma once
// A headless fight run to its end, for tools, tests and benchmarks.

#include <cstdint>

#include "game/app/FightRun.h"

// What a player has by `level`, as the level notes assume and the
// play-through test and the fight benchmark fly it: heroine 1001, her level
// rising every five levels (with her shot damage of data/princess.csv at
// that level), and from level 1 the lightning pet 2001, its level rising
// every four; the tutorial (level 0) with the heroine at level 1 alone.
FightLoadout loadoutByLevel(int level);

// Runs a headless fight of `levelId` with `loadout` to its result screen (or
// `maxFrames` steps), stepping the director as fast as it goes, with the
// built-in player flying when `autoplay`. The saved record is touched as a
// played level touches it (the result screen banks and saves).
FightRunResult runHeadlessFight(int levelId, const FightLoadout& loadout, bool autoplay, uint64_t maxFrames);
