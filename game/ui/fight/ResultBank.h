#pragma once
// Banking shared by the win and lose screens.

#include "engine/scene/Node.h"

namespace resultbank {
// With equipment 8005 worn in the run (g_GameInfo.equId, the loadout's) the
// run's diamonds are multiplied by its value and the badge is shown; then
// the run's diamonds, coins and kills join the saved totals (the kills feed
// the total-kills achievement).
void bankRun(eng::Node* bonusBadge);
}  // namespace resultbank
