#include "game/actors/boss/Boss.h"

// Bosses join the field once their kinds are built; until then a boss row
// places nothing and the level ends when the rest of the field is clear.
std::shared_ptr<Boss> BossFactory::createBoss(int) { return nullptr; }
