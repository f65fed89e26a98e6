#include "game/actors/obstacle/Winnower.h"

// Blades join the field once their layout is built; until then a blade row
// places nothing.
std::shared_ptr<Winnower> Winnower::create(int) { return nullptr; }
