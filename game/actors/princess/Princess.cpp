/*
 * Runs the heroine's shooting and her timed power-ups. Named timers on her node call the volley
 * methods, which take their shots from princessrules and pass each through fire to the fight
 * layer. A power-up stores its remaining seconds, sets its flag or timer, adds its effects and
 * schedules a countdown that undoes it all. Several of them swap or retime the ordinary shooting
 * timer, so its key ties them together. The rocket also changes the global scroll speed and puts
 * it back at the end.
 */
#include "game/actors/princess/Princess.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightServices.h"

namespace {

// These names identify the timers, and some also serve as state: isScheduled on kRampage, kGod or
// kRocket tells whether that power-up is running. Starting and stopping must therefore use the
// same key.
constexpr const char* kShoot = "shootBullet";
constexpr const char* kCandy = "shootMagicCandyBullet";
constexpr const char* kExtra = "shootExtraBullet";
constexpr const char* kRampage = "shootRampageBullet";
constexpr const char* kGod = "godCountdown";
constexpr const char* kRocket = "rocketCountdown";
constexpr const char* kMagnet = "magnetCountdown";
constexpr const char* kMagicShield = "magicShieldCountdown";
constexpr const char* kMagicCandy = "magicCandyCountdown";
constexpr int kShieldSpinTag = 71;
constexpr float kMagnetAuraGather = 1.2f;  // a ring's life in particles/magnet_1.plist

}  // namespace

std::shared_ptr<Princess> Princess::create(const Setup& setup) { return eng::make<Princess>(setup); }

Princess::Princess(const Setup& s) : setup(s), roleId(s.roleId) {
    initPrincessData();
    buildLook();
}

Princess::~Princess() = default;

// The handlers capture this, so they are registered for just as long as she is in the scene;
// onExit removes them all by the same owner pointer.
void Princess::onEnter() {
    eng::Node::onEnter();
    auto& nc = eng::NotificationCenter::getInstance();
    nc.addObserver(this, ev::kUseShield, [this](const eng::Payload&) { useShield(); });
    nc.addObserver(this, ev::kUseRampage, [this](const eng::Payload&) { rolePampage(); });
}

void Princess::onExit() {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Node::onExit();
}

// Takes the level numbers from princessrules and clears the power-up flags and clocks. It does not
// unschedule timers or remove effects, so it suits a heroine with no power-up running.
void Princess::initPrincessData() {
    roleLv = setup.roleLv;
    princessrules::Numbers n = princessrules::numbersFor(roleId, roleLv, setup.attack, setup.equId, setup.equValue);
    bulletLv = n.bulletLv;
    roleAttack = n.attack;
    shootInterval = n.shootInterval;
    hasExtraBullet = n.hasExtraBullet;
    extraBulletAttack = n.extraBulletAttack;
    godMode = shieldOn = magnetOn = roleDie = magicShieldOn = magicCandyOn = false;
    godTime = rocketTime = magnetTime = rampageTime = magicShieldTime = magicCandyTime = 0.0f;
    shockWavePending = false;
    // The pickup reach without a magnet; addPetDetectDis adds to it, while a running magnet
    // replaces the sum with 600.
    detectItemDis = 100;
    // Heroine 1003 starts with a revival available; for the others it has to be granted through
    // setRelifeEnable.
    relifeAvailable = roleId == 1003;
    roleObb = MyOBB();
}

void Princess::buildLook() {
    skeleton = fighteffects::makeFigure(GameSkeletonCache::getInstance()->getRoleSkeletonDataById(roleId), "fly", true);
    addChild(skeleton);
    shieldPicture = eng::Sprite::create("fight_layer/shield.png");
    shieldPicture->setPosition({0, 15});
    // The picture stays in place for her whole life and is merely shown or hidden, so the shield
    // methods can use it without a null check.
    shieldPicture->setVisible(false);
    addChild(shieldPicture);
    roleSize = {100, 100};
}

// Swaps the id and the figure but keeps the attack, bullet level and interval worked out by
// initPrincessData.
void Princess::setRoleSkin(int id) {
    roleId = id;
    if (skeleton) skeleton->removeFromParent();
    skeleton = fighteffects::makeFigure(GameSkeletonCache::getInstance()->getRoleSkeletonDataById(roleId), "fly", true);
    addChild(skeleton);
}

// --- shooting ---------------------------------------------------------------

void Princess::fire(const princessrules::Shot& shot) {
    // Without a fight layer to take the bullet, none is created. The bullet is fully set up before
    // the layer receives it.
    FightField* layer = FightField::of(this);
    if (!layer) return;
    auto bullet = Bullet::create(shot.kind, shot.level);
    if (!bullet) return;
    bullet->setBulletAttack(shot.damage);
    bullet->setBoomNum(shot.boomFrames);
    bullet->setRotation(shot.rotation);
    bullet->setPosition(shot.pos);
    bullet->setBulletMoveSpeed(shot.velocity);
    layer->addPrincessBullet(bullet);
}

void Princess::startShoot() {
    schedule([this](float dt) { shootBullet(dt); }, shootInterval, kShoot);
    // The extra volley has its own fixed one-second timer, independent of shootInterval and of
    // which main volley is running.
    if (hasExtraBullet) schedule([this](float dt) { shootExtraBullet(dt); }, 1.0f, kExtra);
}

// A rampage takes the ordinary timer's place, so one of the two is stopped here. Ending a rampage
// this way must also clear its backdrop and animation, because its own countdown will not run
// again.
void Princess::stopShoot() {
    if (isScheduled(kShoot)) {
        unschedule(kShoot);
    } else if (isScheduled(kRampage)) {
        unschedule(kRampage);
        stopRampageEffect();
    }
    if (hasExtraBullet) unschedule(kExtra);
}

// The extra volley does not count as shooting here.
bool Princess::isShooting() const {
    return isScheduled(kShoot) || isScheduled(kCandy) || isScheduled(kRampage);
}

bool Princess::isRampageOn() const { return isScheduled(kRampage); }

void Princess::shootBullet(float) {
    // The volley is worked out anew at each tick, so the shots leave from where she is now.
    for (const auto& shot : princessrules::ordinaryVolley(roleId, bulletLv, roleAttack, getPosition())) fire(shot);
}

void Princess::shootMagicCandyBullet(float) {
    for (const auto& shot : princessrules::magicCandyVolley(roleId, bulletLv, roleAttack, getPosition())) fire(shot);
}

void Princess::shootExtraBullet(float) {
    for (const auto& shot : princessrules::extraVolley(extraBulletAttack, getPosition())) fire(shot);
}

void Princess::shootRampageBullet(float dt) {
    // The shooting timer is also the rampage's clock. With 5 seconds and ticks of 0.08, 62 shots
    // leave 0.04 seconds, and the 63rd tick fires nothing and returns to the ordinary volley.
    rampageTime -= dt;
    if (rampageTime <= 0) {
        stopRampageEffect();
        unschedule(kRampage);
        schedule([this](float e) { shootBullet(e); }, shootInterval, kShoot);
        return;
    }
    fire(princessrules::rampageShot(roleId, roleAttack, getPosition()));
}

// --- movement ---------------------------------------------------------------

void Princess::stopMove() {
    pause();
    // The figure is a separate node with its own animation, so it is paused and resumed along with
    // her.
    if (skeleton) skeleton->pause();
}

void Princess::startMove() {
    resume();
    if (skeleton) skeleton->resume();
}

// --- boxes ------------------------------------------------------------------

eng::Rect Princess::getRoleRect() {
    eng::Vec2 p = getPosition();
    // Centred on her position and following roleSize: at (300, 200) it is the 100 square from
    // (250, 150), and during a rocket the 200 square from (200, 100).
    roleRect = {p.x - roleSize.width / 2, p.y - roleSize.height / 2, roleSize.width, roleSize.height};
    return roleRect;
}

eng::Rect Princess::getMagicRect() {
    eng::Vec2 p = getPosition();
    // A fixed 400 square around her, which the rocket's larger roleSize does not affect.
    magicRect = {p.x - 200, p.y - 200, 400, 400};
    return magicRect;
}

const std::array<eng::Vec2, 4>& Princess::getRoleObbData() {
    float w = roleSize.width / 2, h = roleSize.height / 2;
    // Her own space is centred on her position (no content size), so the
    // parent's transform takes the local corners straight to the field.
    const eng::Vec2 local[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    // The corners go around the box in order. The result is a reference to a member, so the next
    // call overwrites what an earlier caller still holds.
    for (size_t i = 0; i < 4; ++i) obbCorners[i] = convertToWorldSpace(local[i]);
    return obbCorners;
}

// --- power-ups --------------------------------------------------------------

void Princess::removeChildren(std::vector<std::shared_ptr<eng::Node>>& nodes) {
    // Detaches the nodes from the scene and then drops her own references, so a second call on the
    // same list does nothing.
    for (auto& n : nodes) n->removeFromParent();
    nodes.clear();
}

void Princess::useShield() {
    // Protection starts at once, although the shield picture appears half a second later, when the
    // particles go.
    shieldOn = true;
    removeChildren(shieldParticles);
    for (int i = 1; i <= 3; ++i) {
        auto p = fighteffects::makeParticles("particles/shield_" + std::to_string(i) + ".plist");
        addChild(p);
        shieldParticles.push_back(p);
    }
    // A second use within the half second, or during the spin, would otherwise leave the earlier
    // sequence or rotation running beside the new one.
    shieldPicture->stopAllActions();
    shieldPicture->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
            removeChildren(shieldParticles);
            shieldPicture->setVisible(true);
            auto spin = eng::RepeatForever::create(eng::RotateBy::create(1.0f, 720.0f));
            spin->setTag(kShieldSpinTag);
            shieldPicture->runAction(std::move(spin));
        })));
}

void Princess::getShield() {
    // A shield picked up while one is on goes into the stock instead. The stock hook may be unset,
    // but the event is posted either way.
    if (shieldOn) {
        if (auto& add = fightServices().addShieldStock) add(1);
        eng::NotificationCenter::getInstance().post(ev::kBuyShield);
        return;
    }
    shieldOn = true;
    shieldPicture->setVisible(true);
}

void Princess::shieldBroken() {
    shieldOn = false;
    shieldPicture->setVisible(false);
    // Also cancels a useShield sequence still in its half-second delay, which would otherwise show
    // the shield again after it broke.
    shieldPicture->stopAllActions();
    removeChildren(shieldParticles);
    // One holder carries all three particle systems, so a single delayed RemoveSelf clears them
    // together.
    auto holder = eng::make<eng::Node>();
    for (int i = 1; i <= 3; ++i) holder->addChild(fighteffects::makeParticles("particles/unlock_" + std::to_string(i) + ".plist"));
    addChild(holder);
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::RemoveSelf::create()));
    fightSound("sound/shield_broken.mp3");
}

void Princess::getGodItem() {
    godMode = true;
    // Another pickup sets the clock back to 3 seconds rather than adding to it, and the check
    // below keeps the effects from being added twice.
    godTime = 3.0f;
    if (isScheduled(kGod)) return;
    for (int i = 1; i <= 3; ++i) {
        auto p = fighteffects::makeParticles("particles/god_effect_" + std::to_string(i) + ".plist");
        p->setPosition({0, 15});
        addChild(p);
        godEffects.push_back(p);
    }
    schedule([this](float dt) { godCountdown(dt); }, 1.0f, kGod);
}

void Princess::godCountdown(float dt) {
    // Runs once a second, so 3 seconds go 2, 1, 0 and invulnerability ends on the third tick.
    godTime -= dt;
    if (godTime <= 0) {
        godMode = false;
        removeChildren(godEffects);
        unschedule(kGod);
    }
}

void Princess::getRocket(float seconds) {
    rocketTime = seconds;
    // A rocket taken during another just resets the time. Going on would save the boosted speed 12
    // as the speed to return to, and the field would never slow down.
    if (isScheduled(kRocket)) return;

    auto glow = eng::Sprite::create("effect/sprint_up.png");
    glow->setPosition({0, 70});
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.072f), eng::ScaleTo::create(0.1f, 1.0f))));
    rocketEffects.push_back(glow);

    auto streakA = eng::Sprite::create("effect/sprint_down.png");
    streakA->setPosition({0, 140});
    streakA->setScale(0.663f);
    streakA->setOpacity(0);
    // The callback holds a plain pointer because a shared one would make the sprite own itself
    // through its action. The action runs on this same sprite, so the pointer is valid whenever
    // the callback is called.
    eng::Node* a = streakA.get();
    streakA->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 0.996f),
                           eng::MoveBy::create(0.3f, {0, -160})),
        eng::Spawn::create(eng::FadeOut::create(0.3f), eng::ScaleTo::create(0.3f, 1.15f),
                           eng::MoveBy::create(0.3f, {0, -120})),
        eng::CallFunc::create([a] {
            // The two legs move the streak down by 160 and 120, so adding 280 brings it back to
            // its starting height for the next round.
            a->setPositionY(a->getPositionY() + 280);
            a->setScale(0.663f);
        }))));
    rocketEffects.push_back(streakA);

    auto streakB = eng::Sprite::create("effect/sprint_down.png");
    streakB->setPosition({0, 0});
    streakB->setScale(0.996f);
    eng::Node* b = streakB.get();
    // The same loop entered at its second leg, so the two streaks alternate. The jump back up
    // falls between the legs: 0, -120, then 160, and down to 0 again.
    streakB->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 1.15f),
                           eng::MoveBy::create(0.3f, {0, -120})),
        eng::CallFunc::create([b] {
            b->setScale(0.663f);
            b->setOpacity(0);
            b->setPositionY(b->getPositionY() + 280);
        }),
        eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 0.996f),
                           eng::MoveBy::create(0.3f, {0, -160})))));
    rocketEffects.push_back(streakB);

    for (int i = 1; i <= 3; ++i) rocketEffects.push_back(fighteffects::makeParticles("particles/sprint_" + std::to_string(i) + ".plist"));
    for (auto& e : rocketEffects) addChild(e);

    // Must be read before the next line overwrites it; rocketCountdown restores this value.
    savedScrollSpeed = g_GameInfo.scrollSpeed;
    g_GameInfo.scrollSpeed = 12.0f;
    godMode = true;
    // Keeps the closing shock wave to one per rocket, though the countdown may pass the one-second
    // mark on several ticks.
    shockWavePending = true;
    roleSize = {200, 200};
    schedule([this](float dt) { rocketCountdown(dt); }, 1.0f, kRocket);
}

void Princess::rocketCountdown(float dt) {
    rocketTime -= dt;
    // With 5 seconds and one-second ticks, the wave goes off on the fourth tick, when 1 second is
    // left, and the rocket ends on the fifth.
    if (rocketTime <= 1 && shockWavePending) {
        shockWavePending = false;
        if (FightField* layer = FightField::of(this)) layer->shootShockWave();
    }
    if (rocketTime <= 0) {
        removeChildren(rocketEffects);
        // Undoes what getRocket changed: scroll speed, invulnerability and the doubled box.
        g_GameInfo.scrollSpeed = savedScrollSpeed;
        unschedule(kRocket);
        godMode = false;
        roleSize = {100, 100};
    }
}

void Princess::getMagnet(float seconds) {
    magnetTime = seconds;
    // A second magnet renews the time alone; the aura, sparks and timer are already there.
    if (magnetOn) return;
    magnetOn = true;
    // The aura of growing rings is one picture of their steady sum (drawing
    // its thirty big particles cost a slow machine most of a frame); it
    // gathers over a ring's life as the rings did. The sparks stay particles.
    auto aura = eng::Sprite::createWithSpriteFrameName("effect/magnet_aura.png");
    aura->setBlendMode(eng::BlendMode::Additive);
    aura->setOpacity(0);
    aura->runAction(eng::FadeIn::create(kMagnetAuraGather));
    addChild(aura);
    magnetEffects.push_back(aura);
    auto sparks = fighteffects::makeParticles("particles/magnet_2.plist");
    addChild(sparks);
    magnetEffects.push_back(sparks);
    schedule([this](float dt) { magnetCountdown(dt); }, 1.0f, kMagnet);
}

void Princess::magnetCountdown(float dt) {
    magnetTime -= dt;
    if (magnetTime <= 0) cancelMagnet();
}

// Serves both the countdown and callers that end the magnet early; with no magnet on it does
// nothing.
void Princess::cancelMagnet() {
    if (!magnetOn) return;
    removeChildren(magnetEffects);
    unschedule(kMagnet);
    magnetOn = false;
}

void Princess::getMagicShield(float seconds) {
    magicShieldTime = seconds;
    if (magicShieldOn) return;
    magicShieldOn = true;
    magicShieldLook = fighteffects::makeFigure(GameSkeletonCache::getInstance()->getMagicShieldData(), "chu", false, "xunhuan");
    addChild(magicShieldLook, -1);
    // An interval of 0 ticks each frame, so this shield ends close to its exact time, unlike the
    // countdowns that step by whole seconds.
    schedule([this](float dt) { magicShieldCountdown(dt); }, 0.0f, kMagicShield);
    // The ordinary volley comes faster while the shield lasts: an interval of 0.15 becomes 0.12
    // seconds. The countdown sets the full interval again.
    schedule([this](float dt) { shootBullet(dt); }, 0.8f * shootInterval, kShoot);
}

void Princess::magicShieldCountdown(float dt) {
    magicShieldTime -= dt;
    if (magicShieldTime > 0) return;
    magicShieldTime = 0;
    if (magicShieldLook) magicShieldLook->removeFromParent();
    magicShieldLook.reset();
    unschedule(kMagicShield);
    schedule([this](float e) { shootBullet(e); }, shootInterval, kShoot);
    magicShieldOn = false;
}

void Princess::getMagicCandy(float seconds) {
    magicCandyTime = seconds;
    if (magicCandyOn) return;
    magicCandyOn = true;
    schedule([this](float dt) { magicCandyCountdown(dt); }, 1.0f, kMagicCandy);
    // The candy volley replaces the ordinary one at the same interval; without this both would
    // fire.
    unschedule(kShoot);
    schedule([this](float dt) { shootMagicCandyBullet(dt); }, shootInterval, kCandy);
}

void Princess::magicCandyCountdown(float dt) {
    magicCandyTime -= dt;
    // Until the time is up nothing changes; after that the two candy timers go and the ordinary
    // one returns.
    if (magicCandyTime > 0) return;
    unschedule(kMagicCandy);
    unschedule(kCandy);
    schedule([this](float e) { shootBullet(e); }, shootInterval, kShoot);
    magicCandyOn = false;
}

void Princess::rolePampage() {
    // Counts the rampages started by the event; a direct call to rampage is not counted.
    ++rampagesUsed;
    rampage(5.0f);
}

void Princess::rampage(float seconds) {
    rampageTime = seconds;
    // A rampage already running just gets the new time, and its backdrop and animation are not
    // restarted.
    if (isScheduled(kRampage)) return;
    playRampageEffect();
    unschedule(kShoot);
    schedule([this](float dt) { shootRampageBullet(dt); }, 0.08f, kRampage);
}

void Princess::playRampageEffect() {
    if (rampageBackdrop) rampageBackdrop->removeFromParent();
    rampageBackdrop = fighteffects::makeFigure(GameSkeletonCache::getInstance()->getRampageBgData(), "start", false, "loop");
    // Depth -1 puts the backdrop behind her figure.
    addChild(rampageBackdrop, -1);
    fighteffects::playFigure(skeleton.get(), "start_rampage", false, "loop");
}

// Called both when the time runs out and when stopShoot cuts a rampage short, so the look is
// restored on either path.
void Princess::stopRampageEffect() {
    if (rampageBackdrop) rampageBackdrop->removeFromParent();
    rampageBackdrop.reset();
    fighteffects::playFigure(skeleton.get(), "fly", true, "");
}

void Princess::petrifying() {
    rolePetrifying = true;
    if (skeleton) {
        skeleton->setGrey(true);
        skeleton->pause();
    }
    // Her node is not paused, so power-up countdowns go on while she is stone.
    stopShoot();
}

void Princess::cancelPetrifying() {
    rolePetrifying = false;
    if (skeleton) {
        skeleton->setGrey(false);
        skeleton->resume();
    }
    // Starts the ordinary volley, so a rampage that petrifying cut short does not resume.
    startShoot();
}

// --- effects ----------------------------------------------------------------

void Princess::playGetItemEffect() {
    addChild(fighteffects::makeFrameAnimation("effect/get_item_effect_%d.png", 6, 1.0f / 24.0f, 1.0f));
}

void Princess::playDieAnimation() {
    // Plays as her child and so moves with her. It does not mark her dead; that flag is set
    // through setRoleIsDie.
    addChild(fighteffects::makeFrameAnimation("effect/role_die_%d.png", 8, 1.0f / 15.0f, 2.0f));
    fightSound("sound/role_die.mp3");
}
