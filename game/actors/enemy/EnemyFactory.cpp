/*
 * Turns an enemy id into a ready enemy: kindFor picks the class, then build makes it and runs
 * initWithId with the same id, so the caller gets either an initialised enemy or null.
 */
#include "game/actors/enemy/EnemyFactory.h"

#include "game/actors/enemy/Bee.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/Enemy3006.h"
#include "game/actors/enemy/Enemy3010.h"
#include "game/actors/enemy/Enemy3011.h"
#include "game/actors/enemy/Enemy3012.h"
#include "game/actors/enemy/Enemy3018.h"
#include "game/actors/enemy/Enemy3019.h"
#include "game/actors/enemy/EnemyRules.h"

namespace {

template <class T>
std::shared_ptr<Enemy> build(int id) {
    auto enemy = eng::make<T>();
    // A failed init releases the half-built enemy here, so the caller sees the same null as for an
    // id without a class and needs just one check.
    if (!enemy->initWithId(id)) return nullptr;
    return enemy;
}

}  // namespace

std::shared_ptr<Enemy> EnemyFactory::createEnemy(int id) {
    switch (enemies::kindFor(id)) {
        case enemies::Kind::Plain: return build<Enemy>(id);
        case enemies::Kind::Bee: return build<Bee>(id);
        case enemies::Kind::E3006: return build<Enemy3006>(id);
        case enemies::Kind::E3010: return build<Enemy3010>(id);
        case enemies::Kind::E3011: return build<Enemy3011>(id);
        case enemies::Kind::E3012: return build<Enemy3012>(id);
        case enemies::Kind::E3018: return build<Enemy3018>(id);
        case enemies::Kind::E3019: return build<Enemy3019>(id);
        case enemies::Kind::None: break;
    }
    return nullptr;
}
