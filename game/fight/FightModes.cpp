// The fight's modes: the start after the opening sprint, the skill, the
// shock wave, petrification, revival, the tutorial's stop and resume, and
// the effect of every pickup.

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/NodeSnapshot.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/actors/ActorFigure.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightLayer.h"
#include "game/fight/FightServices.h"

// The completion callback has to exist before playOnce returns the figure, so it reaches the
// figure through a shared holder that is filled afterwards. Both links are weak: a pending
// callback keeps neither the layer nor the figure alive, and does nothing for whichever is gone.
void FightLayer::openSprintOver() {
    std::weak_ptr<eng::Node> self = ptr();
    auto holder = std::make_shared<std::weak_ptr<eng::Node>>();
    auto go = fighteffects::playOnce(this, GameSkeletonCache::getInstance()->getReadyGoData(), "go", {360, 640}, 99999,
                                     false, [self, holder] {
        if (auto figure = holder->lock()) {
            // The figure stays for another 0.1 s and then removes itself by its own action; the
            // fight does not wait for that.
            figure->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create()));
        }
        if (auto layer = std::static_pointer_cast<FightLayer>(self.lock())) layer->startFight();
    });
    *holder = go;
    fightSound("sound/ready_go.mp3");
}

// Until this runs there is no per-frame step and drags are ignored, so nothing spawns or collides
// during the "go" figure.
void FightLayer::startFight() {
    scheduleUpdate();
    touchEnabled = true;
    princess->startShoot();
    for (auto& pet : pets) pet->startAttack();
    eng::NotificationCenter::getInstance().post(ev::kFightStart);
}

// --- skill ------------------------------------------------------------------

void FightLayer::useSkill() {
    // A second call while the animation still plays is dropped; the completion listener sets the
    // flag again.
    if (!skillReady) return;
    skillReady = false;
    skillAnimation->setVisible(true);
    fighteffects::playFigure(skillAnimation.get(), "skill", false, "");
    // The sweep repeats every frame until the animation completes, so a foe that comes on screen
    // halfway through is hit as well.
    schedule([this](float dt) { checkSkillHitEnemy(dt); }, 0.0f, "checkSkillHitEnemy");
    // One listener for the figure's whole life: the pass that ends a skill.
    if (!skillListening) {
        skillListening = true;
        actorfigure::onComplete(*skillAnimation, [this](std::string_view) {
            // The listener stays attached between skills, so a completion that arrives while no
            // skill is running must change nothing.
            if (skillReady) return;
            skillReady = true;
            unschedule("checkSkillHitEnemy");
            skillAnimation->setVisible(false);
        });
    }
}

// Clears enemies, obstacles, enemy bullets and blades in one pass. The list of bosses and the
// heroine's own bullets are not walked. Each walk goes over a snapshot because the calls inside it
// take actors out of the real lists.
void FightLayer::checkSkillHitEnemy(float) {
    const eng::NodeSnapshot foes(enemies);
    for (size_t i = foes.size(); i-- > 0;) {
        Enemy* e = foes[i];
        // Only what is below the top edge counts: an enemy at y 1279 is hit, one at 1280 is spared
        // until it comes lower.
        if (e->getPositionY() >= 1280) continue;
        // This id skips the damage path: it is told to die directly and then leaves the list here,
        // so the next frame's sweep does not find it again.
        if (e->getEnemyId() == 3019) {
            e->enemyDie();
            removeEnemyFromArr(e);
        } else {
            e->beHit(99999, true);
        }
    }
    const eng::NodeSnapshot blocks(obstacles);
    for (size_t i = blocks.size(); i-- > 0;) {
        Obstacle* o = blocks[i];
        if (o->getPositionY() >= 1280) continue;
        // Leaving the list comes first, so an obstacle that is still playing its destruction is
        // not destroyed again by the next frame's sweep. The blades below follow the same order.
        removeObstacleFromArr(o);
        o->beDestory();
    }
    const eng::NodeSnapshot shots(enemyBullets);
    for (size_t i = shots.size(); i-- > 0;) {
        if (shots[i]->getPositionY() < 1280) removeBullet(shots[i]);
    }
    const eng::NodeSnapshot blades(winnowers);
    for (size_t i = blades.size(); i-- > 0;) {
        Winnower* w = blades[i];
        if (w->getPositionY() >= 1280) continue;
        takeOutWinnower(w);
        w->playBoom();
    }
}

// --- shock wave ---------------------------------------------------------------

void FightLayer::shootShockWave() {
    float startY = princess->getPositionY();
    // A wave still in flight is cut off here. Left running, its closing callback would stop the
    // hit check and hide the sprite in the middle of the new wave.
    shockWaveSprite->stopAllActions();
    shockWaveSprite->setPosition({360, startY});
    shockWaveSprite->setVisible(true);
    // The wave climbs at 1000 pixels a second from the heroine's height: from y 200 it needs 1.08
    // s to reach 1280. The lower bound keeps the duration from going negative if she is above
    // 1280.
    float seconds = std::max(0.0f, (1280.0f - startY) / 1000.0f);
    shockWaveSprite->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, {360, 1280}),
                                                     eng::CallFunc::create([this] {
                                                         unschedule("checkShockWaveHitEnemy");
                                                         shockWaveSprite->setVisible(false);
                                                     })));
    schedule([this](float dt) { checkShockWaveHitEnemy(dt); }, 0.0f, "checkShockWaveHitEnemy");
    fightSound("sound/shock_wave.mp3");
}

void FightLayer::checkShockWaveHitEnemy(float) {
    // The band spans the full width, from 100 below the sprite's position to 160 above it: at y
    // 500 it covers 400 to 660. It is recomputed each frame before any test uses it.
    shockWaveRect = {0, shockWaveSprite->getPositionY() - 100, 720, 260};
    const eng::NodeSnapshot foes(enemies);
    for (size_t i = foes.size(); i-- > 0;) {
        // Overlap decides here, not the actor's position as in the skill, and no enemy id is
        // treated apart.
        if (foes[i]->getEnemyRect().intersectsRect(shockWaveRect)) foes[i]->beHit(99999, true);
    }
    const eng::NodeSnapshot blocks(obstacles);
    for (size_t i = blocks.size(); i-- > 0;) {
        Obstacle* o = blocks[i];
        if (!o->getObstacleRect().intersectsRect(shockWaveRect)) continue;
        removeObstacleFromArr(o);
        o->beDestory();
    }
    const eng::NodeSnapshot shots(enemyBullets);
    for (size_t i = shots.size(); i-- > 0;) {
        if (shots[i]->getBulletRect().intersectsRect(shockWaveRect)) removeBullet(shots[i]);
    }
    const eng::NodeSnapshot blades(winnowers);
    for (size_t i = blades.size(); i-- > 0;) {
        Winnower* w = blades[i];
        if (!w->getWinnowerRect().intersectsRect(shockWaveRect)) continue;
        takeOutWinnower(w);
        w->playBoom();
    }
}

bool FightLayer::isShockWaveRunning() const { return isScheduled("checkShockWaveHitEnemy"); }

// --- petrification ------------------------------------------------------------

void FightLayer::rolePetrying() {
    touchEnabled = false;
    princess->petrifying();
    for (auto& pet : pets) pet->petrifying();
    // A slow-down left from an earlier petrification ends early, and doubling gives back what it
    // halved. From a factor of 1 the sequence is 0.5, back to 1, then 0.5 again, so repeated hits
    // never stack to 0.25.
    if (isScheduled("countPetryingMoveTime")) {
        unschedule("countPetryingMoveTime");
        moveFactor *= 2.0f;
    }
}

void FightLayer::rolePetryingOver() {
    touchEnabled = true;
    princess->cancelPetrifying();
    for (auto& pet : pets) pet->cancelPetrifying();
    // The countdown always restarts at 3 seconds, but the factor is halved only when no countdown
    // is running, so each halving is matched by one doubling.
    petrifyMoveTime = 3.0f;
    if (!isScheduled("countPetryingMoveTime")) {
        moveFactor *= 0.5f;
        schedule([this](float dt) { countPetryingMoveTime(dt); }, 1.0f, "countPetryingMoveTime");
    }
}

bool FightLayer::isPetrifySlowDownRunning() const { return isScheduled("countPetryingMoveTime"); }

void FightLayer::countPetryingMoveTime(float dt) {
    // Called about once a second with the time passed, so 3.0 runs out on the third tick, or the
    // fourth if the ticks add up to slightly less.
    petrifyMoveTime -= dt;
    if (petrifyMoveTime <= 0) {
        // Multiplying rather than assigning 1 preserves whatever factor the movement setting gave.
        moveFactor *= 2.0f;
        unschedule("countPetryingMoveTime");
    }
}

// --- halts and revival ----------------------------------------------------------

void FightLayer::stopMoveEnemy() {
    // These loops walk the real lists, not snapshots, so stopMove of an actor must not add or
    // remove entries. The same holds for startMove below.
    for (auto& e : enemies) e->stopMove();
    for (auto& o : obstacles) o->stopMove();
    for (auto& w : winnowers) w->stopMove();
    for (auto& b : enemyBullets) b->stopMove();
    for (auto& i : items) i->stopMove();
}

void FightLayer::startMoveEnemy() {
    for (auto& e : enemies) e->startMove();
    for (auto& o : obstacles) o->startMove();
    for (auto& w : winnowers) w->startMove();
    for (auto& b : enemyBullets) b->startMove();
    for (auto& i : items) i->startMove();
}

// The per-frame step stays scheduled and bosses keep moving; stopMoveBoss halts those separately.
void FightLayer::stopMove() {
    stopMoveEnemy();
    princess->stopMove();
    for (auto& pet : pets) pet->stopAttack();
}

void FightLayer::stopMoveBoss() {
    for (auto& b : bosses) b->stopMove();
}

// Undoes both stopMove and stopMoveBoss, and schedules the per-frame step and enables touch again.
void FightLayer::roleRelife() {
    scheduleUpdate();
    startMoveEnemy();
    princess->startMove();
    princess->getGodItem();
    princess->setRoleIsDie(false);
    touchEnabled = true;
    for (auto& pet : pets) pet->startAttack();
    for (auto& b : bosses) b->startMove();
}

void FightLayer::guideStop() {
    unscheduleUpdate();
    stopMoveEnemy();
    princess->stopShoot();
    for (auto& pet : pets) pet->stopAttack();
    // The win check runs on its own timer, so stopping the per-frame step would not stop it.
    if (isScheduled("checkGameWin")) unschedule("checkGameWin");
}

void FightLayer::guideStopOver() {
    touchEnabled = true;
    scheduleUpdate();
    startMoveEnemy();
    princess->startShoot();
    for (auto& pet : pets) pet->startAttack();
    // The check resumes only when the wave index has gone past the row count: with 10 rows, 11 is
    // enough and 10 is not.
    if (waveIndex > static_cast<int>(waveTimes.size())) {
        schedule([this](float e) { checkGameWin(e); }, 1.0f, "checkGameWin");
    }
}

// --- pickups --------------------------------------------------------------------

void FightLayer::getItem(int id) {
    // Ids outside 6000 to 6013 are dropped before their value is looked up.
    if (id < 6000 || id > 6013) return;
    const int v = fightItemValue(id);
    auto& nc = eng::NotificationCenter::getInstance();
    switch (id) {
        case 6000:
            g_GameInfo.runCoin += v;
            nc.post(ev::kUpdateCoin);
            fightSound("sound/get_coin.mp3");
            break;
        case 6001:
        case 6002:
            princess->playGetItemEffect();
            g_GameInfo.runDiamond += v;
            fightSound("sound/get_diamond.mp3");
            break;
        case 6003:
            princess->playGetItemEffect();
            g_GameInfo.runDiamond += v;
            fightSound("sound/get_color_diamond.mp3");
            break;
        case 6004:
            princess->playGetItemEffect();
            // The service may be unset; the effect and sound still play, but nothing is credited.
            if (auto& add = fightServices().addRelifeItems) add(v);
            fightSound("sound/get_item.mp3");
            break;
        case 6005:
            princess->playGetItemEffect();
            princess->getRocket(static_cast<float>(v));
            fightSound("sound/get_item.mp3");
            break;
        case 6006:
            princess->playGetItemEffect();
            princess->getMagicCandy(static_cast<float>(v));
            fightSound("sound/get_item.mp3");
            break;
        case 6007:
            princess->playGetItemEffect();
            princess->getMagnet(static_cast<float>(v));
            fightSound("sound/get_item.mp3");
            break;
        case 6008:
            princess->playGetItemEffect();
            // Always credits one, whatever the item's value, and posts the event afterwards so
            // that listeners run after the credit.
            if (auto& add = fightServices().addSkillItems) add(1);
            nc.post(ev::kBuySkill);
            fightSound("sound/get_item.mp3");
            break;
        case 6009:
            // The pickup itself changes nothing here: the event's listeners act on it, with the
            // heroine passed along as a plain node pointer.
            nc.post(ev::kGetClover, eng::Payload(std::static_pointer_cast<eng::Node>(princess)));
            fightSound("sound/get_clover.mp3");
            break;
        case 6010:
            princess->playGetItemEffect();
            princess->getShield();
            fightSound("sound/get_shield.mp3");
            break;
        case 6011:
        case 6012:
            princess->playGetItemEffect();
            g_GameInfo.runCoin += v;
            nc.post(ev::kUpdateCoin);
            fightSound("sound/get_coin.mp3");
            break;
        case 6013:
            princess->getMagicShield(static_cast<float>(v));
            fightSound("sound/get_shield.mp3");
            break;
        default: break;
    }
}
