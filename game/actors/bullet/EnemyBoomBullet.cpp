/*
 * Moves a bomb by the inherited velocity and sets it off on the first frame at or below the burst
 * height. The field is given the blast and asked to drop the bomb from its list before the burst
 * animation plays.
 */
#include "game/actors/bullet/EnemyBoomBullet.h"

#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/BulletRules.h"

std::shared_ptr<EnemyBoomBullet> EnemyBoomBullet::create(int kind, int level) {
    auto bomb = eng::make<EnemyBoomBullet>();
    if (!bomb->initWithKind(kind, level)) return nullptr;
    return bomb;
}

void EnemyBoomBullet::update(float) {
    setPosition(getPosition() + moveSpeed_);
    if (getPositionY() > bullets::kEnemyBombBurstY) return;
    stopMove();
    flying_ = false;
    if (FightField* layer = field()) {
        layer->bossBulletBoom(getPosition(), bullets::kBombBlast);
        layer->removeBulletFromArr(this);
    }
    playBoomEffect();
}

void EnemyBoomBullet::playBoomEffect() {
    stopMove();
    flying_ = false;
    burstThenRemove("effect/boom_effect_%d.png", 6, false);
}
