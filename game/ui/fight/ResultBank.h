#pragma once
// Banking shared by the win and lose screens.

#include "engine/scene/Node.h"

namespace resultbank {
// With equipment 8005 worn the run's diamonds rise by its value (the badge
// is shown); then the run's diamonds, coins and kills join the saved totals
// (the kills feed the total-kills achievement).
void bankRun(eng::Node* bonusBadge);
}  // namespace resultbank
