/*
 * Takes a plain enemy from its table row to its removal. initWithId fills in hit points, score,
 * drop and looks, and setEnemyMoveSpeed schedules the frame step that lowers it until it leaves
 * below. beHit subtracts damage and, at zero, either splits a 3008 or starts enemyDie, which goes
 * through runDeath and playBoom to explode, where the node is removed. Enemy and homing missile
 * refer to each other, so releaseTraceBullet has to run before the enemy goes.
 */
#include "game/actors/enemy/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/actors/bullet/BulletRules.h"
#include "game/actors/bullet/TraceBullet.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/item/Item.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightFx.h"

namespace {
constexpr float kHpBarY = -60.0f;
constexpr int kSplitKind = 3008;
}  // namespace

std::shared_ptr<Enemy> Enemy::create(int enemyId) {
    auto enemy = eng::make<Enemy>();
    if (!enemy->initWithId(enemyId)) return nullptr;
    return enemy;
}

bool Enemy::readTableRow() {
    std::vector<std::string> row = UserDataManager::getInstance().getEnemyDataById(enemyId);
    if (row.empty()) {
        eng::logOnce("data/enemy.csv: no row for enemy " + std::to_string(enemyId));
        return false;
    }
    // A short row is accepted: a missing column reads as empty text, which makes shootInterval 0,
    // for instance.
    auto column = [&row](size_t i) -> std::string { return i < row.size() ? row[i] : std::string(); };
    modelId = enemies::leadingInt(column(0));
    hp = enemies::leadingInt(column(1));
    maxHp = static_cast<float>(hp);
    shootInterval = std::strtof(column(3).c_str(), nullptr);
    score = enemies::leadingInt(column(4));
    std::string dropText = column(5);
    // A random number is drawn only for drop texts that need one; the others are parsed with 0.
    int draw = enemies::needsAlternativeDraw(dropText) ? eng::randomInt(0, 100) : 0;
    dropData = enemies::parseTableDrop(dropText, draw);
    return true;
}

bool Enemy::initWithId(int id) {
    enemyId = id;
    // Ids above 3100 start with isDie set and are drawn at 1.4; 3100 itself is not among them.
    isDie = id > 3100;
    if (!readTableRow()) return false;
    cloneTimes = id == kSplitKind ? 1 : 0;
    setScale(id > 3100 ? 1.4f : 1.0f);
    body = enemies::bodyFor(id);
    traceBullet.reset();
    addSkeleton();
    // The bar comes after the table row and the scale because its height depends on modelId and
    // getScale().
    createHpBar();
    return true;
}

void Enemy::addSkeleton() {
    skeleton = actorfigure::make(GameSkeletonCache::getInstance()->getEnemySkeletonDataById(modelId), "fly", true);
    addChild(skeleton);
}

void Enemy::createHpBar() {
    auto frame = actorart::picture("fight_layer/enemy_hp_frame.png");
    // Scale 1.0 puts the bar at -60 and scale 1.4 at -84; model 3015 uses -100 whatever its scale.
    frame->setPosition(0, modelId == 3015 ? -100.0f : getScale() * kHpBarY);
    auto bar = actorart::picture("fight_layer/enemy_hp_bar.png");
    eng::Size f = frame->getContentSize();
    eng::Size b = bar->getContentSize();
    // A horizontal bar that empties towards its left end.
    bar->setAnchorPoint({0.0f, 0.5f});
    // The left end is placed so that a full bar sits centred: a frame 100 wide and a bar 90 wide
    // give x = 5.
    bar->setPosition((f.width - b.width) / 2, f.height / 2);
    frame->addChild(bar);
    frame->setVisible(false);
    addChild(frame);
    hpFrame = frame;
    hpBar = bar;
    hpPercent = 100.0f;
}

// With 30 of 120 hit points the bar is scaled to 0.25. Overkill leaves hpPercent negative, and
// only the drawn scale is held at 0. The frame, hidden at creation, appears on the first call.
void Enemy::updateHpBar() {
    if (!hpBar) return;
    hpPercent = maxHp > 0 ? static_cast<float>(hp) / maxHp * 100.0f : 0.0f;
    hpBar->setScaleX(std::fmax(hpPercent, 0.0f) / 100.0f);
    hpFrame->setVisible(true);
}

bool Enemy::isHpBarShown() const { return hpFrame && hpFrame->isVisible(); }

FightField* Enemy::field() const { return FightField::of(this); }

void Enemy::setEnemyMoveSpeed(int speed) {
    moveSpeed = speed;
    moveStarted = true;
    scheduleUpdate();
}

void Enemy::update(float) {
    // The step is per frame, not per second: speed 3 with scroll 2 lowers the enemy by 5 px.
    setPositionY(getPositionY() - (static_cast<float>(moveSpeed) + g_GameInfo.scrollSpeed));
    if (getPositionY() <= enemies::kDescentExitY) leaveField();
}

void Enemy::stopMove() {
    unscheduleUpdate();
    if (skeleton) skeleton->pause();
}

void Enemy::startMove() {
    // An enemy that was never given a speed stays put, and one already moving is not scheduled
    // twice.
    if (moveStarted && !isUpdateScheduled()) scheduleUpdate();
    if (skeleton) skeleton->resume();
}

// This also refills the enemy, wiping out damage already taken: 40 of 100 with 50 extra becomes
// 150 of 150.
void Enemy::setEnemyAmendHp(int extra) {
    maxHp += static_cast<float>(extra);
    hp = static_cast<int>(maxHp);
}

void Enemy::setDrop2Data(const std::string& text) { enemies::parseSecondDrop(text, dropData); }

void Enemy::setCloneTimes(int times) {
    cloneTimes = times;
    if (times == 0) {
        // Integer halving, so 25 becomes 12. Each call with 0 halves again.
        hp = hp / 2;
        maxHp = static_cast<float>(hp);
    }
}

eng::Rect Enemy::getEnemyRect() {
    hitRect = enemies::enemyRect(getPosition(), body);
    return hitRect;
}

std::array<eng::Vec2, 4> Enemy::getEnemyRectData() const {
    float w = body.size.width / 2, h = body.size.height / 2, up = body.rectOffsetY;
    // Anticlockwise from the bottom left. A 100 x 80 body with offset 10 spans x -50 to 50 and y
    // -30 to 50 before the conversion.
    std::array<eng::Vec2, 4> corners = {eng::Vec2{-w, -h + up}, {w, -h + up}, {w, h + up}, {-w, h + up}};
    for (auto& c : corners) c = convertToWorldSpaceAR(c);
    return corners;
}

int Enemy::getEnemyMoveSpeedY() const {
    return static_cast<int>(static_cast<float>(moveSpeed) + g_GameInfo.scrollSpeed);
}

eng::Vec2 Enemy::getRotatePosition(eng::Vec2 p, eng::Vec2 centre, float angle) {
    return bullets::rotateAbout(p, centre, angle);
}

// Only a weak reference is kept, so the enemy does not keep its missile alive.
void Enemy::setTraceBullet(TraceBullet* missile) {
    if (missile) {
        traceBullet = missile->ptr();
    } else {
        traceBullet.reset();
    }
}

// Gives null once the missile is gone. The returned pointer owns nothing, so use it at once and do
// not store it.
TraceBullet* Enemy::getTraceBullet() const {
    auto node = traceBullet.lock();
    return dynamic_cast<TraceBullet*>(node.get());
}

// Cuts the link from both ends, so the missile stops steering at an enemy that is about to go.
void Enemy::releaseTraceBullet() {
    if (TraceBullet* missile = getTraceBullet()) missile->setTarget(nullptr);
    traceBullet.reset();
}

void Enemy::postEnemyDie() {
    eng::NotificationCenter::getInstance().post(ev::kEnemyDie, eng::Payload(ptr()));
}

void Enemy::removeSelfFromField() {
    if (FightField* layer = field()) {
        layer->removeEnemy(this);
    } else {
        removeFromParent();
    }
}

// The notice is posted while the enemy is still in the field, and the removal comes last.
void Enemy::leaveField() {
    unscheduleUpdate();
    releaseTraceBullet();
    postEnemyDie();
    removeSelfFromField();
}

void Enemy::leaveEnemyList() {
    if (FightField* layer = field()) layer->removeEnemyFromArr(this);
}

// The result is not held at 0: 10 hit points less 15 damage returns -5, so callers test for
// "greater than 0".
int Enemy::takeDamage(int damage, bool withSound) {
    if (withSound) actorart::playEffect("sound/hit_monster.mp3");
    hp -= damage;
    updateHpBar();
    if (FightFx* fx = fieldFx()) fx->hitFlash(skeleton.get());
    return hp;
}

FightFx* Enemy::fieldFx() const {
    FightField* layer = FightField::of(this);
    return layer ? layer->getFx() : nullptr;
}

int Enemy::beHit(int damage, bool withSound) {
    // A 3019 loses no hit points; the hit is only heard.
    if (enemyId == 3019) {
        if (withSound) actorart::playEffect("sound/hit_monster.mp3");
        return hp;
    }
    if (takeDamage(damage, withSound) > 0) return hp;
    releaseTraceBullet();
    if (enemyId != kSplitKind || cloneTimes < 1) {
        // It leaves the list before the death plays, while the node stays in the field for the
        // lift and the explosion.
        leaveEnemyList();
        enemyDie();
        return 0;
    }
    // The first kill of a 3008 splits it into two halves 100 px apart.
    eng::Vec2 at = getPosition();
    // This enemy becomes the lower half and the twin the upper: a kill at y 900 gives 850 and 950.
    setPosition(at.x, at.y - 50);
    setScale(0.5f);
    hp = static_cast<int>(maxHp * 0.5f);
    maxHp = static_cast<float>(hp);
    cloneTimes = 0;
    updateHpBar();
    if (auto twin = EnemyFactory::createEnemy(kSplitKind)) {
        // A new 3008 starts with one split of its own; 0 takes that away and halves its hit points
        // before it joins the field.
        twin->setCloneTimes(0);
        twin->setScale(0.5f);
        twin->setEnemyMoveSpeed(moveSpeed);
        twin->setPosition(at.x, at.y + 50);
        if (FightField* layer = field()) layer->addEnemy(twin);
    }
    return hp;
}

// The frame step is stopped first so that the descent does not work against the lift. drop runs
// right after playBoom starts the explosion, while the enemy is still in the field to receive the
// pickups.
void Enemy::runDeath(bool dropAfterBoom) {
    unscheduleUpdate();
    auto boom = eng::CallFunc::create([this, dropAfterBoom] {
        playBoom();
        if (dropAfterBoom) drop();
    });
    runAction(eng::Sequence::create(eng::MoveBy::create(0.05f, {0, 20}), std::move(boom)));
}

void Enemy::enemyDie() {
    g_GameInfo.runScore += score;
    isDie = true;
    eng::NotificationCenter::getInstance().post(ev::kKillEnemy);
    if (FightFx* fx = fieldFx()) {
        // The burst follows the longer side as drawn: a 100 x 80 body at scale 1.4 gives 140.
        const float width = std::max(body.size.width, body.size.height) * getScaleX();
        fx->killBurst(getPosition(), width, isLittleBoss());
        fx->scorePop(getPosition(), score);
        if (isLittleBoss()) fx->shake(8.0f, 24);
    }
    runDeath(true);
}

// The bar and figure go at once and their pointers are cleared, so a later updateHpBar does
// nothing. The node itself stays as the picture's parent for count frames, then posts the notice
// and removes itself.
void Enemy::explode(const char* pattern, int count, float scale) {
    if (hpFrame) {
        hpFrame->removeFromParent();
        hpFrame.reset();
        hpBar.reset();
    }
    if (skeleton) {
        skeleton->removeFromParent();
        skeleton.reset();
    }
    auto picture = actorart::picture(actorart::frameName(pattern, 0));
    picture->setScale(scale);
    addChild(picture);
    actorart::playFrames(*picture, pattern, 0, count, actorart::kFrameDelay, false);
    float duration = static_cast<float>(count) * actorart::kFrameDelay;
    runAction(eng::Sequence::create(eng::DelayTime::create(duration), eng::CallFunc::create([this] {
        postEnemyDie();
        removeSelfFromField();
    })));
}

void Enemy::playBoom() { explode("effect/enemy_boom_%d.png", 7, body.boomScale); }

void Enemy::drop() {
    if (dropData.itemId == 0) return;
    // One draw decides for the whole load, not for each pickup.
    if (!enemies::dropHappens(dropData, eng::randomInt(1, 100))) return;
    FightField* layer = field();
    for (int i = 0; i < dropData.count; ++i) {
        auto item = Item::create(dropData.itemId);
        if (!item) return;
        eng::Vec2 at = getPosition();
        // A single pickup appears exactly where the enemy is; several scatter by up to 100 px on
        // both axes.
        if (dropData.count > 1) {
            int dx = eng::randomInt(-100, 100);
            int dy = eng::randomInt(-100, 100);
            at += eng::Vec2{static_cast<float>(dx), static_cast<float>(dy)};
        }
        item->setPosition(at);
        item->startMoveUp();
        if (layer) layer->addItem(item);
    }
}
