// The star rating of a run, on its own so the level-script checks (and
// their fuzz target) share it without the save manager.
#include "game/data/GameHelp.h"

int GameHelp::getRunStars(int kills, int total, float ratio1, float ratio2, float ratio3) {
    auto k = static_cast<float>(kills);
    auto t = static_cast<float>(total);
    if (k >= t * ratio3) return 3;
    if (k >= t * ratio2) return 2;
    if (k >= t * ratio1) return 1;
    return 0;
}
