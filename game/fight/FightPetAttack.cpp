// Pet attacks carried out by the fight layer, which alone knows the targets.

#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/pet/Pet.h"
#include "game/fight/FightLayer.h"

void FightLayer::petAttack(Pet* pet) {
    if (!pet) return;
    switch (pet->getPetSkinId()) {
        case 2001: lightPetAttack(pet); break;
        case 2003: boomPetAttack(pet); break;
        case 2004: tracePetAttack(pet); break;
        default: break;
    }
}

void FightLayer::checkIcePetAttack() {
    for (auto& pet : pets) {
        if (pet->getPetSkinId() != 2002) continue;
        const int damage = pet->getPetAttack();
        const eng::Rect wind = pet->getWindRect();
        const auto foes = enemies;
        for (size_t i = foes.size(); i-- > 0;) {
            if (!foes[i]->isEnemyDie() && foes[i]->getEnemyRect().intersectsRect(wind)) foes[i]->beHit(damage, true);
        }
        const auto list = bosses;
        for (size_t i = list.size(); i-- > 0;) {
            Boss* b = list[i].get();
            if (!b->isBossDie() && b->isHitEnable() && b->getBossRect().intersectsRect(wind)) b->beHit(damage, true);
        }
    }
}

// The bomb, missile and lightning bolts arrive with the pets that throw them.
void FightLayer::lightPetAttack(Pet*) {}
void FightLayer::boomPetAttack(Pet*) {}
void FightLayer::tracePetAttack(Pet*) {}

void FightLayer::petBulletBoom(Bullet* bomb) {
    if (!bomb) return;
    const eng::Vec2 p = bomb->getPosition();
    const eng::Rect blast{p.x - 100, p.y - 100, 200, 200};
    const int damage = bomb->getBulletAttack();
    const auto foes = enemies;
    for (size_t i = foes.size(); i-- > 0;) {
        if (!foes[i]->isEnemyDie() && foes[i]->getEnemyRect().intersectsRect(blast)) foes[i]->beHit(damage, true);
    }
    removeBulletFromArr(bomb);
    bomb->playBoomEffect();
}
