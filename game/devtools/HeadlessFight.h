#pragma once
// A headless fight run to its end, for tools, tests and benchmarks.

#include <cstdint>

#include "game/app/FightRun.h"

// Runs a headless fight of `levelId` with `loadout` to its result screen (or
// `maxFrames` steps), stepping the director as fast as it goes, with the
// built-in player flying when `autoplay`. The saved record is touched as a
// played level touches it (the result screen banks and saves).
FightRunResult runHeadlessFight(int levelId, const FightLoadout& loadout, bool autoplay, uint64_t maxFrames);
