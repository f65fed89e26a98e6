/*
 * Makes the boss for an id and hands it over only when it is fully set up.
 */
#include "game/actors/boss/Boss.h"
#include "game/actors/boss/Boss4001.h"
#include "game/actors/boss/Boss4002.h"
#include "game/actors/boss/Boss4003.h"
#include "game/actors/boss/Boss4004.h"
#include "game/actors/boss/Boss4005.h"

namespace BossFactory {

std::shared_ptr<Boss> createBoss(int id) {
    std::shared_ptr<Boss> boss;
    switch (id) {
    case 4001: boss = eng::make<Boss4001>(); break;
    case 4002: boss = eng::make<Boss4002>(); break;
    case 4003: boss = eng::make<Boss4003>(); break;
    case 4004: boss = eng::make<Boss4004>(); break;
    case 4005: boss = eng::make<Boss4005>(); break;
    default: return nullptr;
    }
    // The call is virtual, so it runs the set-up of the class chosen above. An unknown id and a
    // failed set-up both give null.
    if (!boss->initWithId(id)) return nullptr;
    return boss;
}

}  // namespace BossFactory
