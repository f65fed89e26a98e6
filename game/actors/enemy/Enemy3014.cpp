/*
 * Runs a countdown in seconds beside a drift counted in frames. Shooting the bomb down unschedules
 * update in runDeath, which stops the countdown too.
 */
#include "game/actors/enemy/Enemy3014.h"

#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"

namespace {
constexpr int kBurstFrames = 5;
}  // namespace

std::shared_ptr<Enemy3014> Enemy3014::create() {
    auto bomb = eng::make<Enemy3014>();
    if (!bomb->initWithId(3014)) return nullptr;
    return bomb;
}

void Enemy3014::setMoveSpeed(eng::Vec2 v) {
    velocity = v;
    moveStarted = true;
    scheduleUpdate();
}

void Enemy3014::update(float dt) {
    boomTime -= dt;
    eng::Vec2 p = getPosition() + velocity;
    setPosition(p);
    // The edges are tested first, so a bomb that crosses one as its time runs out does not burst.
    if (p.x < 0 || p.x > 720 || p.y < 0) {
        leaveField();
    } else if (boomTime <= 0) {
        burstNow();
    }
}

void Enemy3014::burstNow() {
    burst = true;
    isDie = true;  // bursting, it is no longer a target
    releaseTraceBullet();
    // The notice goes out at the start of the burst, unlike in explode. The node leaves the list
    // now but stays to show the picture until removeAfter takes it away.
    postEnemyDie();
    unscheduleUpdate();
    FightField* layer = field();
    if (layer) {
        layer->bossBulletBoom(getPosition(), kBlast);
        layer->removeEnemyFromArr(this);
    }
    if (skeleton) {
        skeleton->removeFromParent();
        skeleton.reset();
    }
    auto picture = actorart::picture("effect/boss_4005_bullet_boom_0.png");
    addChild(picture);
    actorart::playFrames(*picture, "effect/boss_4005_bullet_boom_%d.png", 0, kBurstFrames, actorart::kFrameDelay, false);
    actorart::removeAfter(*this, kBurstFrames * actorart::kFrameDelay);
}
