/*
 * Aims and fires an obstacle gun. setRole starts two timers: the frame update, which scrolls the
 * block and turns the barrel, and the shot timer, which reads its direction back from the barrel's
 * rotation. Both use the barrel unchecked, so beDestory has to stop both.
 */
#include "game/actors/obstacle/Turret.h"

#include <cmath>

#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"

Turret::Turret() : Obstacle(5007) {
    picture = actorart::picture("obstacle/obstacle_5007_1.png");
    addChild(picture);
    barrel = actorart::picture("obstacle/obstacle_5007_2.png");
    addChild(barrel);
    size = {90, 90};
}

void Turret::setRole(std::shared_ptr<Princess> heroine) {
    role = heroine;
    float interval = UserDataManager::getInstance().getObstacleAttackInterval(5007);
    if (interval <= 0.05f) interval = 2.0f;  // a table without a usable interval must not fire every frame
    scheduleUpdate();
    schedule([this](float dt) { shootBullet(dt); }, interval, "shootBullet");
}

float Turret::getBarrelRotation() const { return barrel ? barrel->getRotation() : 0.0f; }

void Turret::update(float) {
    setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
    if (auto heroine = role.lock()) {
        eng::Vec2 d = heroine->getPosition() - getPosition();
        // Rotation 0 stands for straight down: a heroine directly below gives atan2 = -90 degrees,
        // and -90 + 90 = 0.
        barrel->setRotation(-90.0f - eng::radToDeg(std::atan2(d.y, d.x)));
    }
    if (getPositionY() <= -50) {
        if (FightField* layer = FightField::of(this)) {
            layer->removeObstacle(this);
        } else {
            removeFromParent();
        }
    }
}

void Turret::shootBullet(float) {
    FightField* layer = FightField::of(this);
    if (!layer) return;
    // Inverts the formula in update to get the firing angle back.
    const float a = eng::degToRad(-90.0f - barrel->getRotation());
    auto shot = Bullet::create(5007, 0);
    if (!shot) return;
    shot->setPosition(getPosition() + eng::Vec2{50.0f * std::cos(a), 50.0f * std::sin(a)});
    const float s = 2.0f * g_GameInfo.scrollSpeed;
    // The casts cut each component to whole pixels: at scroll speed 8 and -45 degrees, 16 * 0.707
    // = 11.3 becomes 11, and the vertical part -11.
    shot->setBulletMoveSpeed({static_cast<float>(static_cast<int>(s * std::cos(a))),
                              static_cast<float>(static_cast<int>(s * std::sin(a)))});
    layer->addEnemyBullet(shot);
}

void Turret::beDestory() {
    if (barrel) barrel->removeFromParent();
    barrel.reset();
    unscheduleUpdate();
    unschedule("shootBullet");
    playBoom();
}
