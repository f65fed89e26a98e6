/*
 * Builds the blocks in the field and runs their shared life. The constructor picks picture and hit
 * box by id and starts the update, which scrolls the block down until it leaves at the bottom.
 * Destruction stops that update and plays the explosion, whose closing action removes the node
 * instead. A lightning post adds a barrier, which it hands to the field as an enemy bullet.
 */
#include "game/actors/obstacle/Obstacle.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/core/GameInfo.h"
#include "game/actors/obstacle/ObstacleLighting.h"
#include "game/actors/obstacle/Turret.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightServices.h"

// Posts and turrets have classes of their own and take no id here; a plain block needs its id to
// choose picture and size.
std::shared_ptr<Obstacle> ObstacleFactory::createObstacle(int id) {
    if (id == 5006) return eng::make<Lighting>();
    if (id == 5007) return eng::make<Turret>();
    if (id >= 5001 && id <= 5005) return eng::make<Obstacle>(id);
    return nullptr;
}

Obstacle::Obstacle(int id) : obstacleId(id) {
    // A turret is drawn as a base and a barrel of its own; every other kind
    // is one picture.
    if (id != 5007) {
        picture = eng::Sprite::create("obstacle/obstacle_" + std::to_string(id) + ".png");
        addChild(picture);
    }
    // The scale enlarges the picture but not the hit box, which getObstacleRect takes from size
    // unscaled.
    if (id != 5006 && id != 5007) setScale(1.1f);
    switch (id) {
        case 5001: size = {90, 80}; break;
        case 5002: size = {90, 70}; yOffset = -5; break;
        case 5003: size = {90, 70}; break;
        default: size = {90, 90}; break;
    }
    scheduleUpdate();
}

// Block 5002 at (360, 600) gives a box from (315, 560), 90 by 70, since 600 - 35 - 5 is 560.
eng::Rect Obstacle::getObstacleRect() {
    eng::Vec2 p = getPosition();
    rect = {p.x - size.width / 2, p.y - size.height / 2 + yOffset, size.width, size.height};
    return rect;
}

void Obstacle::update(float) {
    setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
    if (getPositionY() <= -50) {
        if (FightField* layer = FightField::of(this)) {
            layer->removeObstacle(this);
        } else {
            removeFromParent();
        }
    }
}

void Obstacle::beDestory() {
    unscheduleUpdate();
    playBoom();
}

void Obstacle::playBoom() {
    // Repeated from beDestory so that a direct call also halts the scroll and the block explodes
    // where it stands.
    unscheduleUpdate();
    if (picture) actorart::playFrames(*picture, "effect/obstacle_boom_%d.png", 0, 8, 1.0f / 24.0f, false);
    fightSound("sound/obstacle_boom.mp3");
    // The wait equals the eight frames at 24 a second, a third of a second; a shorter one would
    // cut the explosion off.
    runAction(eng::Sequence::create(eng::DelayTime::create(8.0f / 24.0f), eng::RemoveSelf::create()));
}

Lighting::Lighting() : Obstacle(5006) {}

// Set the post's position and add it to the field before calling this: the position fixes the
// span, and without a field the barrier is simply released.
void Lighting::setLighting(int otherX, int times, float offSeconds) {
    linkedX = otherX;
    linkTimes = times;
    linkOffSeconds = offSeconds;
    const int px = static_cast<int>(getPositionX());
    auto barrier = ObstacleLighting::create(otherX - px);
    if (!barrier) return;
    barrier->setObstacleLightingData(times, offSeconds);
    // The barrier is centred between the posts: with this one at 200 and the other at 500 it is
    // 300 wide and sits at x 350.
    barrier->setPosition({static_cast<float>((px + otherX) / 2), getPositionY() + ObstacleLighting::kAbovePosts});
    if (FightField* layer = FightField::of(this)) layer->addEnemyBullet(barrier);
}
