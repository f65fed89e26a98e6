#pragma once
// The development tools plugged into the program: the monkey and recorded
// runs between the platform and the game, scene dumps (--dump-ui), the run
// report (--report) and the screen pilot (--autoplay, a headless --level
// run). The game offers the seams (AppRunner::Tools, FightScene's run
// observer and player factory); only the program's main calls this.

#include "game/app/AppRunner.h"
#include "game/app/CommandLine.h"

namespace devtools {

// Call after configureStart, which installs the first scene the pilot
// watches.
void install(AppRunner& app, const CommandLine& options);

}  // namespace devtools
