// The characters' pictures outside their skeletons: nothing beyond the
// icons (Icons.cpp) and gallery pictures (Ui.cpp) yet; their skeleton
// pages come from the skeleton family.

#include "Families.h"

namespace assetgen {

void drawHeroines(Assets&) {}
void drawPets(Assets&) {}
void drawEnemies(Assets&) {}
void drawBosses(Assets&) {}

}  // namespace assetgen
