// The per-frame tests of the heroine, her shots and her pickups against the
// other actors. Lists are walked from the end over snapshots
// (eng::NodeSnapshot: the list as it stood), so an actor that leaves during
// the walk disturbs nothing.

#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/NodeSnapshot.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/BulletRules.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "game/fight/FightLayer.h"
#include "game/fight/HitGrid.h"

#include "game/fight/FightFx.h"

// Decides what a harmful touch does, in a fixed order: god mode ignores it, a shield is spent in
// place of her life, and a heroine already dead is left alone. Several checks of one frame can end
// here, because update goes on with its other tests after a death; the isRoleDie test keeps the
// death from being played twice.
void FightLayer::roleBeHit() {
    if (princess->isGod()) return;
    if (princess->hasShield()) {
        princess->shieldBroken();
        fx->hurt(princess->getFigure());
        return;
    }
    if (princess->isRoleDie()) return;
    touchEnabled = false;
    // Set before the posts below, so that whoever asks from here on, an observer of kRoleDie
    // included, finds her dead.
    princess->setRoleIsDie(true);
    princess->cancelMagnet();
    unscheduleUpdate();
    auto& nc = eng::NotificationCenter::getInstance();
    nc.post(ev::kRoleDie);
    nc.post(ev::kSceneShake);
    princess->playDieAnimation();
}

// Tests a blast around centre once against the heroine's box. A size of 200 by 100 at (300, 400)
// covers x 200 to 400 and y 350 to 450.
void FightLayer::bossBulletBoom(eng::Vec2 centre, eng::Size size) {
    if (princess->isRoleDie()) return;
    eng::Rect burst{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
    if (burst.intersectsRect(princess->getRoleRect())) roleBeHit();
}

namespace {
// Kept between frames so its buffers are reused; the fight runs on one thread.
hitgrid::HitGrid g_shotGrid;
}  // namespace

// Lets the heroine's shots meet enemies, then obstacles, then bosses. A shot that is used up
// leaves princessBullets at once, and the later stages take new snapshots of that list, so they no
// longer see it.
void FightLayer::checkRoleBulletHitEnemy() {
    if (princessBullets.empty()) return;
    // Enemies do not move while shots are tested, so their boxes are taken once.
    const eng::NodeSnapshot targets(enemies);
    // Entry i of boxes belongs to entry i of targets, so the index that lastHit returns fits both.
    // The open flag is true for a living enemy only.
    std::vector<hitgrid::Box> boxes;
    boxes.reserve(targets.size());
    for (const auto& e : targets) {
        const eng::Rect r = e->getEnemyRect();
        boxes.push_back({r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY(), !e->isEnemyDie()});
    }
    g_shotGrid.build(boxes);
    // A hit may kill more than its enemy (a bomb's burst): look again at all.
    auto refresh = [&] {
        for (size_t e = 0; e < targets.size(); ++e) boxes[e].open = !targets[e]->isEnemyDie();
    };

    const eng::NodeSnapshot shots(princessBullets);
    for (size_t s = shots.size(); s-- > 0;) {
        Bullet* shot = shots[s];
        // The last enemy in the list that the shot touches takes it.
        const int e = g_shotGrid.lastHit(boxes, shot->getRoleBulletRect());
        // A negative index means no enemy was touched; the shot stays in play for the obstacles
        // and bosses below.
        if (e < 0) continue;
        Enemy* enemy = targets[static_cast<size_t>(e)];
        // A 2003 shot is handed whole to petBulletBoom; the enemy it touched gets no direct beHit
        // from here.
        if (shot->getBulletId() == 2003) {
            petBulletBoom(shot);
        } else {
            if (shot->getBulletId() == 2004) shot->notificEnemy();
            enemy->beHit(shot->getBulletAttack(), true);
            // Taken from the list only, not from the screen: the node still has its boom effect to
            // play.
            removeBulletFromArr(shot);
            shot->playBoomEffect();
        }
        // Without this, a second shot of the same frame could be spent on an enemy that the first
        // has just killed.
        refresh();
    }

    if (!obstacles.empty()) {
        const eng::NodeSnapshot blocks(obstacles);
        for (const auto& o : blocks) {
            const eng::Rect block = o->getObstacleRect();
            // Taken anew for each obstacle, so a shot stopped by one block is gone before the next
            // is tested. With one snapshot for all, two overlapping blocks would both set off the
            // same shot.
            const eng::NodeSnapshot left(princessBullets);
            for (size_t s = left.size(); s-- > 0;) {
                Bullet* shot = left[s];
                // Shots with id 2004 pass through obstacles. The others are stopped, and the
                // obstacle takes no damage from them here.
                if (shot->getBulletId() == 2004 || !block.intersectsRect(shot->getRoleBulletRect())) continue;
                removeBulletFromArr(shot);
                shot->playBoomEffect();
            }
        }
    }

    if (!bosses.empty()) {
        const eng::NodeSnapshot list(bosses);
        for (size_t b = list.size(); b-- > 0;) {
            Boss* boss = list[b];
            if (boss->isBossDie()) continue;
            const eng::Rect box = boss->getBossRect();
            const eng::NodeSnapshot left(princessBullets);
            for (size_t s = left.size(); s-- > 0;) {
                Bullet* shot = left[s];
                if (!box.intersectsRect(shot->getRoleBulletRect())) continue;
                // Bosses treat all shot ids alike: 2003 does not go through petBulletBoom here,
                // and 2004 sends no notificEnemy.
                boss->beHit(shot->getBulletAttack(), true);
                removeBulletFromArr(shot);
                shot->playBoomEffect();
            }
        }
    }
}

// Tests the heroine's own body against enemies, then obstacles, then bosses. The first contact
// that calls roleBeHit also ends the method, so one frame costs her at most one hit from here.
void FightLayer::checkRoleHitEnemyAndObstacle() {
    const eng::Rect role = princess->getRoleRect();
    const eng::NodeSnapshot list(enemies);
    if (princess->isHasMagic()) {
        const eng::Rect magic = princess->getMagicRect();
        for (size_t i = list.size(); i-- > 0;) {
            Enemy* enemy = list[i];
            if (enemy->isEnemyDie()) continue;
            // With magic on, each living enemy in the magic box takes the heroine's attack, frame
            // after frame, and her body is not tested against enemies at all. Obstacles and bosses
            // below still are.
            if (enemy->getEnemyRect().intersectsRect(magic)) enemy->beHit(princess->getRoleAttack(), true);
        }
    } else {
        for (size_t i = list.size(); i-- > 0;) {
            Enemy* enemy = list[i];
            if (enemy->isEnemyDie() || !enemy->getEnemyRect().intersectsRect(role)) continue;
            // An enemy with id 3019 is not struck by the contact: it dies only against a shield or
            // god mode, and otherwise stays. The shield has to be asked about before roleBeHit,
            // which may spend it.
            if (enemy->getEnemyId() != 3019) {
                enemy->beHit(99999, true);
            } else if (princess->hasShield() || princess->isGod()) {
                enemy->enemyDie();
                removeEnemyFromArr(enemy);
            }
            roleBeHit();
            return;
        }
    }

    const eng::NodeSnapshot blocks(obstacles);
    for (size_t i = blocks.size(); i-- > 0;) {
        Obstacle* o = blocks[i];
        if (!o->getObstacleRect().intersectsRect(role)) continue;
        const bool post = o->getObstacleId() == 5006;
        // Remembered now because roleBeHit may spend the shield, and the choice of getGodItem
        // below depends on what she had at the moment of contact.
        const bool hadShield = princess->hasShield();
        if (!post && (princess->isGod() || hadShield)) {
            removeObstacleFromArr(o);
            o->beDestory();
        }
        roleBeHit();
        // A lightning post stays where it is: the shield it breaks buys the
        // same 3 s as a boss contact, or the next frame's touch would kill.
        if (post && hadShield) princess->getGodItem();
        return;
    }

    const eng::NodeSnapshot list2(bosses);
    for (const auto& b : list2) {
        if (b->isBossDie() || !b->getBossHitRoleRect().intersectsRect(role)) continue;
        bool hadShield = princess->hasShield();
        roleBeHit();
        // The boss stays where it is after the contact, so without this the next frame's touch
        // would find her with no shield.
        if (hadShield) princess->getGodItem();
        return;
    }
}

// Tests turned boxes instead of upright ones. The heroine's box is refilled from her current data
// first, since the corners it holds are those of the last call.
void FightLayer::checkRoleHitWinnower() {
    if (winnowers.empty()) return;
    MyOBB& role = princess->getRoleObb();
    role.setVertices(princess->getRoleObbData());
    const eng::NodeSnapshot list(winnowers);
    for (size_t i = list.size(); i-- > 0;) {
        Winnower* blade = list[i];
        for (const auto& quad : blade->getWinnowerData()) {
            // One box object per blade is reused for all its quads, so it has to be filled before
            // each test.
            blade->getWinnowerObb().setVertices(quad);
            if (!blade->getWinnowerObb().isCollidWithOBB(role)) continue;
            if (princess->isGod() || princess->hasShield()) {
                // Only god mode or a shield breaks the blade. It leaves the list at once, so later
                // frames do not test it, while its node plays the boom.
                takeOutWinnower(blade);
                blade->playBoom();
            }
            roleBeHit();
            return;
        }
    }
}

void FightLayer::checkEnemyBulletHitRole() {
    if (enemyBullets.empty()) return;
    const eng::Rect role = princess->getRoleRect();
    const eng::NodeSnapshot list(enemyBullets);
    for (size_t i = list.size(); i-- > 0;) {
        Bullet* shot = list[i];
        // A 5006 shot does harm only while its attack is enabled; until then it is passed over and
        // stays in the list.
        if (shot->getBulletId() == 5006 && !shot->getAttackEnable()) continue;
        if (!shot->getBulletRect().intersectsRect(role)) continue;
        if (shot->getBulletId() == 3012) {
            eng::NotificationCenter::getInstance().post(ev::kEnemyBulletBoom);
            // The blast is placed at the shot's position, so it has to be tested before the shot
            // is taken out.
            bossBulletBoom(shot->getPosition(), bullets::kBombBlast);
            removeBulletFromArr(shot);
            shot->playBoomEffect();
        } else {
            removeBullet(shot);
        }
        roleBeHit();
        return;
    }
}

// Unlike the harmful contacts, this does not stop at the first: all items touched in a frame are
// collected. The effect is applied before removeItem, while the item is still held by the list.
void FightLayer::checkRoleHitItem() {
    if (items.empty()) return;
    const eng::Rect role = princess->getRoleRect();
    const eng::NodeSnapshot list(items);
    for (Item* item : list) {
        if (!item->getItemRect().intersectsRect(role)) continue;
        getItem(item->getItemId());
        removeItem(item);
    }
}

// Acts only on a change: entering the light starts the petrifying, leaving it ends it, and frames
// in between do nothing. It runs on the schedule that setBossLight starts, not from update.
void FightLayer::checkBossLightHitRole(float) {
    if (!bossLight) return;
    MyOBB& role = princess->getRoleObb();
    role.setVertices(princess->getRoleObbData());
    bossLight->getLightObb().setVertices(bossLight->getLightData());
    bool hit = bossLight->getLightObb().isCollidWithOBB(role);
    if (hit && !princess->isRolePetrifying()) {
        rolePetrying();
    } else if (!hit && princess->isRolePetrifying()) {
        rolePetryingOver();
    }
}

void FightLayer::checkBossFireHitRole(float) {
    if (!bossFire) return;
    MyOBB& role = princess->getRoleObb();
    role.setVertices(princess->getRoleObbData());
    bossFire->getFireObb().setVertices(bossFire->getFireData());
    if (bossFire->getFireObb().isCollidWithOBB(role)) {
        roleBeHit();
        // One fire hits at most once: the check ends itself here, and setBossFire starts it again
        // with the next fire.
        unschedule("checkBossFireHitRole");
    }
}

// The hazard goes into the scene tree only. It joins none of the lists, so neither the tests above
// nor checkGameWin see it.
void FightLayer::addHazard(std::shared_ptr<eng::Node> hazard, int z) { addChild(std::move(hazard), z); }

void FightLayer::setBossLight(std::shared_ptr<BossLight> light) {
    bossLight = std::move(light);
    if (bossLight) {
        schedule([this](float dt) { checkBossLightHitRole(dt); }, 0.0f, "checkBossLightHitRole");
    } else {
        unschedule("checkBossLightHitRole");
        // The check that would notice her leaving the light has just been stopped, so a heroine
        // still petrified must be freed here or she would stay so.
        if (princess->isRolePetrifying()) rolePetryingOver();
    }
}

// Passing null ends the fire and its check; passing a fire starts the check again, also after an
// earlier fire has hit and stopped it.
void FightLayer::setBossFire(std::shared_ptr<BossFire> fire) {
    bossFire = std::move(fire);
    if (bossFire) {
        schedule([this](float dt) { checkBossFireHitRole(dt); }, 0.0f, "checkBossFireHitRole");
    } else {
        unschedule("checkBossFireHitRole");
    }
}
