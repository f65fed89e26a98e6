#include "game/actors/pet/Pet.h"

// Pets join the fight once their kinds are built; until then a chosen pet
// simply does not fly.
std::shared_ptr<Pet> Pet::create(int, int) { return nullptr; }
