/*
 * Builds a companion from its saved level and equipment and drives its attack timer. The
 * constructor works out the numbers first and then the figure; startAttack later uses the stored
 * interval, and each tick passes the pet to the fight layer. Pet 2002 has no attack timer and
 * works through its wind box instead.
 */
#include "game/actors/pet/Pet.h"

#include <cmath>

#include "game/actors/ActorArt.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/UserDataManager.h"

namespace {
constexpr const char* kAttack = "attack";
constexpr uint8_t kIceWindOpacity = 180;
}

std::shared_ptr<Pet> Pet::create(const Setup& setup) {
    if (setup.petId < 2001 || setup.petId > 2005) return nullptr;
    return eng::make<Pet>(setup);
}

std::shared_ptr<Pet> Pet::create(int id) {
    auto& save = UserDataManager::getInstance();
    Setup s;
    s.petId = id;
    s.petLv = save.getPetLv(id);
    s.equId = save.getFightEquId();
    s.equValue = s.equId ? save.getEqumentNum(s.equId) : 0.0f;
    return create(s);
}

Pet::Pet(const Setup& s) : setup(s), petId(s.petId), petSkinId(s.petId) {
    initPetData();
    buildLook(petId);
}

// The same value raises attack and shortens the interval: 10 attack, 2 s and 0.3 give 13 attack
// and 1.4 s.
Pet::Numbers Pet::withPetEquipment(int attack, float interval, float v) {
    // In double and with a hair of margin: 1 + 0.3 as a float is a shade
    // under 1.3, and 10 x that must still make 13, not 12.
    const double strong = static_cast<double>(attack) * (1.0 + static_cast<double>(v));
    return {static_cast<int>(std::floor(strong + 1e-4)), interval * (1.0f - v)};
}

// Integer division gives one step per three levels: 1 to 3 make 1, 4 to 6 make 2. Pet 2003 at
// level 4 gets 3.
int Pet::bulletLvFor(int id, int lv) { return (lv - 1) / 3 + 1 + (id == 2003 ? 1 : 0); }

// Starts again from the tables and the setup on each call, so repeated calls do not stack the
// equipment bonus.
void Pet::initPetData() {
    auto& tables = UserDataManager::getInstance();
    petLv = setup.petLv;
    petBulletLv = bulletLvFor(petId, petLv);
    // Level 1 has the bare base attack: base 10 with growth 2 makes 18 at level 5.
    petAttack = tables.getPetBaseAttack(petId) + tables.getPetAttackGrow(petId) * (petLv - 1);
    attackInterval = tables.getPetAttackInterval(petId);
    if (setup.equId == 8004) {
        Numbers n = withPetEquipment(petAttack, attackInterval, setup.equValue);
        petAttack = n.attack;
        attackInterval = n.interval;
    }
    // A table without a usable interval must not fire every frame.
    if (attackInterval <= 0.05f) attackInterval = 1.0f;
}

void Pet::buildLook(int id) {
    if (skeleton) skeleton->removeFromParent();
    skeleton = actorfigure::make(GameSkeletonCache::getInstance()->getPetSkeletonDataById(id), "animation", true);
    addChild(skeleton);
}

// Changes the look alone; petId stays, and with it the numbers and the kind of attack.
void Pet::setPetSkin(int skinId) {
    buildLook(skinId);
    petSkinId = skinId;
    if (skinId == 2002) addIceWind();
}

// Here the identity changes too, so startAttack follows the new id, but the level numbers stay
// until initPetData runs.
void Pet::setPetSkinAndId(int id) {
    petId = id;
    buildLook(id);
}

void Pet::startAttack() {
    if (petId == 2002) return;
    schedule([this](float dt) { attack(dt); }, attackInterval, kAttack);
}

void Pet::stopAttack() {
    if (petId == 2002) return;
    unschedule(kAttack);
}

bool Pet::isAttacking() const { return isScheduled(kAttack); }

void Pet::attack(float) {
    // Outside a fight there is no layer, and the tick does nothing.
    if (FightField* layer = FightField::of(this)) layer->petAttack(this);
}

void Pet::addIceWind() {
    if (iceWind) iceWind->removeFromParent();
    // Each level adds 3 percent: level 10 gives 1.3, hence a wind box of 260 by 390.
    const float s = 1.0f + static_cast<float>(petLv) * 0.03f;
    auto picture = actorart::picture("bullet/bullet_2002_0.png");
    picture->setAnchorPoint({0.5f, 0.0f});
    picture->setPosition({0, -20});
    picture->setScale(s);
    // Translucent: it stands in front of the heroine and the field all the time.
    picture->setOpacity(kIceWindOpacity);
    actorart::playFrames(*picture, "bullet/bullet_2002_%d.png", 0, 3, 1.0f / 24.0f, true);
    iceWind = picture;
    addChild(iceWind, -1);
    windSize = {200.0f * s, 300.0f * s};
}

eng::Rect Pet::getWindRect() {
    eng::Vec2 p = getPosition();
    // The box is centred on the pet sideways and rises from its position: at (300, 200) with 260
    // by 390 it starts at (170, 200).
    windRect = {p.x - windSize.width / 2, p.y, windSize.width, windSize.height};
    return windRect;
}

void Pet::petrifying() {
    if (skeleton) {
        skeleton->setGrey(true);
        skeleton->pause();
    }
    // For pet 2002 this does nothing, since it has no timer to stop.
    stopAttack();
}

void Pet::cancelPetrifying() {
    if (skeleton) {
        skeleton->setGrey(false);
        skeleton->resume();
    }
    startAttack();
}
