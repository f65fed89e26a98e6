// Pet attacks carried out by the fight layer, which alone knows the targets.

#include <cmath>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/NodeSnapshot.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/LightBullet.h"
#include "game/actors/bullet/PetBoomBullet.h"
#include "game/actors/bullet/TraceBullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/pet/Pet.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightLayer.h"
#include "game/fight/FightServices.h"

// Picks the attack by skin id. Skin 2002 has no case because checkIcePetAttack handles it by
// contact; a null pet or an unlisted id does nothing.
void FightLayer::petAttack(Pet* pet) {
    if (!pet) return;
    switch (pet->getPetSkinId()) {
        case 2001: lightPetAttack(pet); break;
        case 2003: boomPetAttack(pet); break;
        case 2004: tracePetAttack(pet); break;
        default: break;
    }
}

// Strikes up to n enemies, taken in list order rather than by distance, and turns to the bosses
// only when fewer were found. beHit lands at once, without waiting for the bolt.
void FightLayer::lightPetAttack(Pet* pet) {
    const float range = static_cast<float>(tables::petAttackRange(2001, pet->getPetLv()));
    const int n = pet->getPetBulletLv();
    const int damage = pet->getPetAttack();
    const eng::Vec2 from = pet->getPosition();
    auto inRange = [&](eng::Vec2 p) {
        // Compares squares to spare a root, and the rim counts as inside: with range 300, an
        // offset of (180, 240) gives 32400 + 57600 = 90000, which just passes.
        eng::Vec2 d = p - from;
        return d.dot(d) <= range * range;
    };
    // Choosing first and striking afterwards keeps beHit out of the walk over enemies, and the
    // shared pointers hold the targets alive meanwhile.
    std::vector<std::shared_ptr<Enemy>> picked;
    for (const auto& e : enemies) {
        if (static_cast<int>(picked.size()) >= n) break;
        int id = e->getEnemyId();
        if (e->isEnemyDie() || id == 3015 || id == 3019 || !inRange(e->getPosition()) || e->getPositionY() <= 50) continue;
        picked.push_back(e);
    }
    for (const auto& e : picked) {
        fightSound("sound/light.mp3");
        auto bolt = LightBullet::create();
        if (bolt) {
            bolt->setPosition(from);
            bolt->setEnemyTarget(pet, e.get());
            addChild(bolt, 7000);
        }
        e->beHit(damage, true);
    }
    if (static_cast<int>(picked.size()) >= n || bosses.empty()) return;
    const eng::NodeSnapshot list(bosses);
    for (const auto& b : list) {
        if (b->isBossDie() || !inRange(b->getPosition())) continue;
        fightSound("sound/light.mp3");
        auto bolt = LightBullet::create();
        if (bolt) {
            bolt->setPosition(from);
            bolt->setBossTarget(pet, b);
            addChild(bolt, 7000);
        }
        b->beHit(damage, true);
    }
}

void FightLayer::boomPetAttack(Pet* pet) {
    // The clamp keeps n - 2 inside the four rows of kY, so bullet level 1 still drops two bombs
    // and level 9 drops five.
    const int n = std::clamp(pet->getPetBulletLv(), 2, 5);
    static constexpr float kY[4][5] = {
        {-10, -10, 0, 0, 0}, {-10, 0, -10, 0, 0}, {-20, -10, -10, -20, 0}, {-20, -10, 0, -10, -20}};
    // Centres the fan on the pet: for n = 3 the offsets are -30, 0 and 30, and the angles -20, 0
    // and 20.
    const float startX = -15.0f * static_cast<float>(n - 1);
    const float startAngle = -10.0f * static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        auto bomb = PetBoomBullet::create();
        if (!bomb) continue;
        const float angle = startAngle + 20.0f * static_cast<float>(i);
        bomb->setPosition(pet->getPosition() + eng::Vec2{startX + 30.0f * static_cast<float>(i), kY[n - 2][i]});
        bomb->setRotation(angle);
        // Rotation is counted from straight up, cos and sin from the x axis. Angle 0 becomes 90
        // degrees and a speed of (0, 10); angle 20 becomes 70 degrees, about (3.4, 9.4).
        const float dir = eng::degToRad(90.0f - angle);
        bomb->setMoveSpeed({10.0f * std::cos(dir), 10.0f * std::sin(dir)});
        bomb->setBoomBulletAttack(pet->getPetAttack());
        addPrincessBullet(bomb);
    }
}

void FightLayer::tracePetAttack(Pet* pet) {
    const int n = pet->getPetBulletLv();
    const eng::Vec2 p = pet->getPosition();
    const int damage = pet->getPetAttack();
    for (int i = 0; i < n; ++i) {
        auto missile = TraceBullet::create();
        if (!missile) continue;
        missile->setPosition({p.x, p.y + 20});
        missile->setBulletAttack(damage);
        addPrincessBullet(missile);
        missile->setVisible(false);
        // The callback runs later, so it holds the layer weakly and gives up if the layer is gone.
        // p is a copy of the pet's place at firing time.
        std::weak_ptr<eng::Node> self = ptr();
        TraceBullet* raw = missile.get();
        // Missiles leave 0.1 s apart: 0, 0.1, 0.2 and so on. Each seeks its target on leaving,
        // after the earlier ones have made their claims.
        missile->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.1f * static_cast<float>(i)), eng::CallFunc::create([self, raw, p] {
                auto layer = std::static_pointer_cast<FightLayer>(self.lock());
                if (!layer) return;
                raw->setVisible(true);
                for (const auto& e : layer->enemies) {
                    if (e->isEnemyDie() || e->isHasBullet() || e->getEnemyId() == 3005 || e->getPositionY() <= p.y) continue;
                    e->setTraceBullet(raw);
                    raw->setTarget(e.get());
                    break;
                }
                raw->startTrace();
            })));
    }
}

// Full damage goes out on each call to the live foes the wind touches; no timer is kept here, so
// how often this is called matters.
void FightLayer::checkIcePetAttack() {
    for (auto& pet : pets) {
        if (pet->getPetSkinId() != 2002) continue;
        const int damage = pet->getPetAttack();
        const eng::Rect wind = pet->getWindRect();
        const eng::NodeSnapshot foes(enemies);
        for (size_t i = foes.size(); i-- > 0;) {
            if (!foes[i]->isEnemyDie() && foes[i]->getEnemyRect().intersectsRect(wind)) foes[i]->beHit(damage, true);
        }
        const eng::NodeSnapshot list(bosses);
        for (size_t i = list.size(); i-- > 0;) {
            Boss* b = list[i];
            if (!b->isBossDie() && b->isHitEnable() && b->getBossRect().intersectsRect(wind)) b->beHit(damage, true);
        }
    }
}

// Bursts a pet bomb and ignores other bullet kinds. Live enemies overlapping the blast take full
// damage; bosses are not tested here.
void FightLayer::petBulletBoom(Bullet* bullet) {
    auto* bomb = dynamic_cast<PetBoomBullet*>(bullet);
    if (!bomb) return;
    const eng::Rect blast = bomb->getBoomBulletAttackRect();
    const int damage = bomb->getBoomBulletAttack();
    const eng::NodeSnapshot foes(enemies);
    for (size_t i = foes.size(); i-- > 0;) {
        if (!foes[i]->isEnemyDie() && foes[i]->getEnemyRect().intersectsRect(blast)) foes[i]->beHit(damage, true);
    }
    removeBulletFromArr(bomb);
    bomb->playBoomEffect();
}
