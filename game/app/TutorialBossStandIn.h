#pragma once
// Until the tutorial overlay is in the fight scene, `owner` answers the
// tutorial boss's two hand-overs the way the overlay's talks end: 2 s after
// she reaches the middle she is sent out, and her leaving resumes the fight.

#include "engine/scene/Node.h"

namespace tutorialstandin {
void answerBossTalks(eng::Node& owner);
}
