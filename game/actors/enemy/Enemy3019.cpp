/*
 * Holds a stone back behind a warning animation, then lets it fall by the inherited descent. It
 * has a picture in place of the usual figure and no health bar, so it brings its own stop, start
 * and explosion.
 */
#include "game/actors/enemy/Enemy3019.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/ActorArt.h"
#include "game/core/GameSkeletonCache.h"

namespace {
constexpr int kBoomFrames = 6;
}  // namespace

bool Enemy3019::initWithId(int id) {
    enemyId = id;
    isDie = false;
    if (!readTableRow()) return false;
    body = enemies::bodyFor(id);
    stonePicture = actorart::picture("obstacle/enemy_3019.png");
    stonePicture->setAnchorPoint({0.5f, 0.15f});
    addChild(stonePicture);
    auto effect = actorart::particles("particles/stone_effect.plist");
    effect->setPosition(0, 50);
    addChild(effect, 0, kEffectTag);

    isWarning = true;
    warningSkeleton = actorfigure::make(GameSkeletonCache::getInstance()->getEnemyWarningData(), "repeat", false);
    warningSkeleton->setPosition(0, -640);
    // "repeat" plays once and "disapper" follows; only the end of the second one releases the
    // stone.
    actorfigure::queue(*warningSkeleton, "disapper", false);
    actorfigure::onComplete(*warningSkeleton, [this](std::string_view animation) {
        if (animation == "disapper") warningOver();
    });
    addChild(warningSkeleton);
    return true;
}

void Enemy3019::warningOver() {
    isWarning = false;
    moveStarted = true;
    scheduleUpdate();
    if (warningSkeleton) {
        warningSkeleton->setVisible(false);
    }
}

// Only stores the speed: the base method would start the fall while the warning still shows.
void Enemy3019::setEnemyMoveSpeed(int speed) { moveSpeed = speed; }

// The warning has to freeze as well, because its end is what starts the fall.
void Enemy3019::stopMove() {
    if (isWarning && warningSkeleton) warningSkeleton->pause();
    pause();
}

void Enemy3019::startMove() {
    if (isWarning && warningSkeleton) warningSkeleton->resume();
    resume();
}

// The stone's own picture plays the blast, so explode is not used, but the ending is the same:
// notice first, then removal.
void Enemy3019::playBoom() {
    stonePicture->stopAllActions();
    stonePicture->setScale(1.4f);
    actorart::playFrames(*stonePicture, "effect/boom_effect_%d.png", 0, kBoomFrames, actorart::kFrameDelay, false);
    runAction(eng::Sequence::create(eng::DelayTime::create(kBoomFrames * actorart::kFrameDelay), eng::CallFunc::create([this] {
        postEnemyDie();
        removeSelfFromField();
    })));
}
