/*
 * Builds one fight from a level script and a loadout, and steps it to its outcome. Each frame
 * update moves the heroine and pets, lets putEnemy run, and then makes the collision tests.
 * Enemies, shots, items, obstacles, blades and bosses live both in a list, which the tests walk,
 * and in the scene tree, which shows them. The add and remove methods keep the two in step, while
 * those ending in Arr touch the list alone. A win goes through checkGameWin and moveRoleOut to
 * finish, a loss through declareLost, and finish accepts only the first result.
 */
#include "game/fight/FightLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/NodeSnapshot.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/CoinFormation.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightFx.h"
#include "game/fight/FightRules.h"

namespace {

// The names tie schedule, unschedule and isScheduled together, so all of them must use the same
// constant.
constexpr const char* kWinCheck = "checkGameWin";
constexpr const char* kMoveRoleOut = "moveRoleOut";

// Takes `actor` out of `list` (by identity); true when it was there. During
// a pass the list's reference is dropped when the pass ends, like the
// screen's, so the actor stays valid to the end of the call that asked (it
// may be its own step) and of any walk over the list.
template <class T>
bool takeOut(std::vector<std::shared_ptr<T>>& list, const T* actor) {
    auto it = std::find_if(list.begin(), list.end(), [actor](const auto& p) { return p.get() == actor; });
    if (it == list.end()) return false;
    // Moved out before the erase, so the erase drops an empty pointer and not what may be the last
    // reference.
    eng::releaseAfterPass(std::move(*it));
    list.erase(it);
    return true;
}

// Takes an actor out of its list (`leaveList`) and off the screen. Whether it
// is on screen is read first: outside a pass the list may have held the last
// reference of an actor already off the screen.
template <class Leave>
void offScreen(eng::Node* node, Leave leaveList) {
    const bool shown = node && node->getParent();
    leaveList();
    if (shown) node->removeFromParent();
}

// For nodes whose list is already dealt with. A null node or one without a parent is ignored.
void offScreen(eng::Node* node) {
    if (node && node->getParent()) node->removeFromParent();
}

}  // namespace

std::shared_ptr<FightLayer> FightLayer::create(int levelId, const FightLoadout& loadout) {
    return createWithScript(levelId, LevelScript::load(levelId), loadout);
}

// Takes a ready script, so a fight can be built without loading one by level id; create ends up
// here too.
std::shared_ptr<FightLayer> FightLayer::createWithScript(int levelId, LevelScript script, const FightLoadout& loadout) {
    auto layer = eng::make<FightLayer>();
    layer->init(levelId, std::move(script), loadout);
    return layer;
}

FightLayer::FightLayer() = default;

FightLayer::~FightLayer() = default;

// The order matters: the loadout and level id are stored first because the build steps read them,
// initData empties the lists before they are filled, and buildPets needs the heroine that
// buildPrincess makes.
bool FightLayer::init(int level, LevelScript levelScript, const FightLoadout& choice) {
    levelId = level;
    loadout = choice;
    g_GameInfo.levelId = level;
    initData(std::move(levelScript));
    registerNotification();
    buildPrincess();
    buildPets();

    coinFormation = CoinFormation::create();
    addChild(coinFormation);

    // Above the enemies, shots and pets, below the heroine and the pickups.
    fx = FightFx::create();
    addChild(fx, 8500);

    shockWaveSprite = eng::Sprite::create("bullet/sprint_up.png");
    shockWaveSprite->setVisible(false);
    shockWaveSprite->setPosition({360, 0});
    shockWaveSprite->setScale(2.0f);
    addChild(shockWaveSprite, 7000);
    // A strip across the full width, from the bottom edge up to y 260.
    shockWaveRect = {0, 0, 720, 260};

    skillAnimation = fighteffects::makeFigure(GameSkeletonCache::getInstance()->getSKillData(), "skill", false);
    skillAnimation->setPosition({360, 640});
    skillAnimation->setVisible(false);
    addChild(skillAnimation, 999999);

    auto touch = eng::TouchListener::create();
    touch->onTouchBegan = [](const eng::Touch&) { return true; };
    // Only the finger's movement is used, never its position, so a drag may start anywhere on the
    // screen. movePrincess drops it while control is off.
    touch->onTouchMoved = [this](const eng::Touch& t) { movePrincess(t.getDelta()); };
    addTouchListener(touch);

    auto keys = eng::KeyListener::create();
    // Gives each arrow key its own bit, so several can be held at once. Other keys give 0, which
    // leaves the mask as it is on both press and release.
    auto flightBit = [](eng::KeyCode k) -> unsigned {
        switch (k) {
            case eng::KeyCode::Left: return 1u;
            case eng::KeyCode::Right: return 2u;
            case eng::KeyCode::Up: return 4u;
            case eng::KeyCode::Down: return 8u;
            default: return 0u;
        }
    };
    keys->onKeyPressed = [this, flightBit](eng::KeyCode k) { heldFlightKeys |= flightBit(k); };
    keys->onKeyReleased = [this, flightBit](eng::KeyCode k) { heldFlightKeys &= ~flightBit(k); };
    addKeyListener(keys);
    return true;
}

// Brings the layer to its starting state and spreads the script over the wave lists and
// g_GameInfo. It empties the lists but takes no nodes off the screen, so it is meant to run before
// the actors are built.
void FightLayer::initData(LevelScript levelScript) {
    script = std::move(levelScript);
    waveIds.clear();
    waveTimes.clear();
    waveHpAdd.clear();
    waveSpeed.clear();
    waveDrop2.clear();
    waveSpeedChange.clear();
    enemies.clear();
    princessBullets.clear();
    enemyBullets.clear();
    items.clear();
    obstacles.clear();
    winnowers.clear();
    bosses.clear();
    elapsedTime = 0;
    waveIndex = 0;
    // Dragging and key flight both stay off until this is set elsewhere.
    touchEnabled = false;
    winEffectShown = false;
    skillReady = true;
    productEnemyEnable = true;
    moveFactor = fightrules::moveFactorFor(loadout.moveRatio);

    // The six wave lists run in parallel: row i of the script stands at index i in each, so they
    // must grow together.
    for (const WaveRow& row : script.rows) {
        waveTimes.push_back(row.time);
        waveIds.push_back(row.ids);
        waveHpAdd.push_back(row.hpAdd);
        waveSpeed.push_back(row.speed);
        waveDrop2.push_back(row.drop2);
        waveSpeedChange.push_back(row.speedChange);
    }
    totalEnemyNum = script.totalEnemyNum;
    littleBossTime = script.littleBossTime;
    g_GameInfo.scrollSpeed = script.scrollSpeed;
    g_GameInfo.starRatio1 = script.starRatio1;
    g_GameInfo.starRatio2 = script.starRatio2;
    g_GameInfo.starRatio3 = script.starRatio3;
}

// The handlers ignore the payload and just call the layer's methods. Each captures this layer,
// which is also given as the observer.
void FightLayer::registerNotification() {
    auto& nc = eng::NotificationCenter::getInstance();
    nc.addObserver(this, ev::kRoleRelife, [this](const eng::Payload&) { roleRelife(); });
    nc.addObserver(this, ev::kUseSkill, [this](const eng::Payload&) { useSkill(); });
    nc.addObserver(this, ev::kGuideStop, [this](const eng::Payload&) { guideStop(); });
    nc.addObserver(this, ev::kGuideStopOver, [this](const eng::Payload&) { guideStopOver(); });
    nc.addObserver(this, ev::kOpenSprintOver, [this](const eng::Payload&) { openSprintOver(); });
}

void FightLayer::buildPrincess() {
    Princess::Setup setup;
    setup.roleId = loadout.princessId;
    setup.roleLv = loadout.princessLv;
    setup.attack = loadout.princessAttack;
    setup.equId = loadout.equId;
    setup.equValue = loadout.equValue;
    princess = Princess::create(setup);
    // Role 1002 enters the fight with a shield already up.
    if (setup.roleId == 1002) princess->useShield();
    princess->setPosition({360, 0});
    addChild(princess, 9000);
    if (levelId != 0) {
        princess->runAction(eng::MoveBy::create(0.5f, {0, 200}));
    } else {
        // Level 0 asks for the opening talk only when the half second of flying in is over; other
        // levels just fly in.
        princess->runAction(eng::Sequence::create(
            eng::MoveBy::create(0.5f, {0, 200}),
            eng::CallFunc::create([] { eng::NotificationCenter::getInstance().post(ev::kShowOpenTalk); })));
    }
}

void FightLayer::buildPets() {
    for (int slot = 0; slot < 2; ++slot) {
        int id = loadout.petIds[slot];
        // An id of 0 is an empty slot.
        if (id == 0) continue;
        Pet::Setup setup;
        setup.petId = id;
        setup.petLv = loadout.petLvs[slot];
        setup.equId = loadout.equId;
        setup.equValue = loadout.equValue;
        auto pet = Pet::create(setup);
        if (!pet) continue;
        pet->setPosition({slot == 0 ? 260.0f : 460.0f, -20.0f});
        // The slot is stored with the pet because its index in pets can differ: a lone pet from
        // slot 1 is pets[0] but still flies on the right.
        pet->setPetPos(slot);
        pets.push_back(pet);
        addChild(pet, 8000);
        pet->runAction(eng::MoveBy::create(0.8f, {0, 200}));
    }
    // A second pass, because pet 2005 takes its skin from its partner and both must exist by then.
    // With two pets, 1 - i is the index of the other.
    for (size_t i = 0; i < pets.size(); ++i) {
        Pet* pet = pets[i].get();
        if (pet->getPetId() == 2005) {
            if (pets.size() == 2) pet->setPetSkin(pets[1 - i]->getPetId());
            princess->addPetDetectDis(tables::petAttackRange(2005, pet->getPetLv()));
        } else if (pet->getPetId() == 2002) {
            pet->addIceWind();
        }
    }
}

// --- lists ------------------------------------------------------------------

void FightLayer::addEnemy(std::shared_ptr<Enemy> enemy) { addEnemy(std::move(enemy), 6000); }

void FightLayer::addEnemy(std::shared_ptr<Enemy> enemy, int z) {
    if (!enemy) return;
    // The list and the scene tree each hold a reference, so the enemy lives until it has left
    // both.
    enemies.push_back(enemy);
    addChild(enemy, z);
}

void FightLayer::removeEnemy(Enemy* enemy) {
    offScreen(enemy, [&] { removeEnemyFromArr(enemy); });
}

// Leaves the node on screen, for callers that still have something to show. A second call for the
// same enemy stops at takeOut, so the script rule below runs once per enemy.
void FightLayer::removeEnemyFromArr(Enemy* enemy) {
    if (!enemy || !takeOut(enemies, enemy)) return;
    // A little boss that leaves the field, however it leaves, lets the
    // script go on; otherwise a kind without its own death rule would
    // stall the level forever.
    if (enemy->getEnemyId() > 3100 && enemy->getEnemyId() < 4000 && !productEnemyEnable) {
        // Counted after the removal, for ids 3101 to 3999. With two such enemies alive, the first
        // to leave changes nothing and the second lets the script go on.
        bool another = std::any_of(enemies.begin(), enemies.end(),
                                   [](const auto& e) { return e->getEnemyId() > 3100 && e->getEnemyId() < 4000; });
        if (!another) productEnemyEnable = true;
    }
}

void FightLayer::addPrincessBullet(std::shared_ptr<Bullet> bullet) {
    if (!bullet) return;
    princessBullets.push_back(bullet);
    addChild(bullet, 7000);
}

void FightLayer::addEnemyBullet(std::shared_ptr<Bullet> bullet) {
    if (!bullet) return;
    enemyBullets.push_back(bullet);
    addChild(bullet, 7000);
}

// Joins the list only, so the shot is tested and counted while its place in the scene tree is left
// to the caller.
void FightLayer::addEnemyBulletToArr(std::shared_ptr<Bullet> bullet) {
    if (bullet) enemyBullets.push_back(std::move(bullet));
}

void FightLayer::removeBullet(Bullet* bullet) {
    offScreen(bullet, [&] { removeBulletFromArr(bullet); });
}

void FightLayer::removeBulletFromArr(Bullet* bullet) {
    if (!bullet) return;
    // The id alone picks the list: 2003 is looked for among the heroine's shots, 3012 and 5006
    // among the enemies'. A shot must therefore be added to the list its id belongs to, or it will
    // not be found here.
    if (bullet->getBulletId() < 3000) {
        takeOut(princessBullets, bullet);
    } else {
        takeOut(enemyBullets, bullet);
    }
}

void FightLayer::removeAllEnemyBullet() {
    // The list is emptied before any node goes, so code that runs during the removal already sees
    // no enemy shots. The local copy keeps them alive until the loop is done, and the clear is
    // there because a moved-from vector has no promised content.
    auto all = std::move(enemyBullets);
    enemyBullets.clear();
    for (auto& b : all) offScreen(b.get());
}

void FightLayer::addItem(std::shared_ptr<Item> item) {
    if (!item) return;
    // Items with id 6012 lie below enemies and shots; the others are drawn above the heroine.
    addItem(item, item->getItemId() == 6012 ? 5500 : 10000);
}

void FightLayer::addItem(std::shared_ptr<Item> item, int z) {
    if (!item) return;
    items.push_back(item);
    addChild(item, z);
    int id = item->getItemId();
    // In level 0 these three ids get the heroine as their target at once, without waiting for
    // detectItem to find them in reach.
    if (levelId == 0 && (id == 6008 || id == 6009 || id == 6010)) item->setTarget(princess);
}

void FightLayer::removeItem(Item* item) {
    offScreen(item, [&] { takeOut(items, item); });
}

void FightLayer::addObstacle(std::shared_ptr<Obstacle> obstacle, int z) {
    if (!obstacle) return;
    obstacles.push_back(obstacle);
    addChild(obstacle, z);
}

void FightLayer::removeObstacle(Obstacle* obstacle) {
    offScreen(obstacle, [&] { takeOut(obstacles, obstacle); });
}

void FightLayer::addWinnower(std::shared_ptr<Winnower> blade) {
    if (!blade) return;
    winnowers.push_back(blade);
    addChild(blade, 999);
}

void FightLayer::removeWinnower(Winnower* blade) {
    offScreen(blade, [&] { takeOut(winnowers, blade); });
}

void FightLayer::addBoss(int index, std::shared_ptr<Boss> boss) {
    if (!boss) return;
    // An index outside the list is pulled to its nearest end: 5 with one boss present becomes 1.
    // The place matters because setBossPos lines the bosses up from left to right in list order.
    index = std::clamp(index, 0, static_cast<int>(bosses.size()));
    bosses.insert(bosses.begin() + index, boss);
    addChild(boss, 6500);
}

void FightLayer::removeBoss(Boss* boss) {
    offScreen(boss, [&] { takeOut(bosses, boss); });
}

void FightLayer::removeBossFromArr(Boss* boss) { takeOut(bosses, boss); }

int FightLayer::getBossIndex(const Boss* boss) const {
    for (size_t i = 0; i < bosses.size(); ++i) {
        if (bosses[i].get() == boss) return static_cast<int>(i);
    }
    return -1;
}

// Shares out the 720 px width: each boss gets room in proportion to its scale, and the row as a
// whole is centred. One boss goes to x 360; two of scale 1 stand half of kBossRoom to either side
// of it.
void FightLayer::setBossPos() {
    float total = 0;
    for (auto& b : bosses) total += b->getScale() * kBossRoom;
    float left = (720.0f - total) / 2.0f;
    for (auto& b : bosses) {
        float targetX = left + b->getScale() * kBossRoom / 2;
        float dx = targetX - b->getPositionX();
        Boss* boss = b.get();
        // A boss between attacks has its update stopped for the 0.2 s move and started again after
        // it, so the two do not both steer it. One still attacking keeps its update and is only
        // shifted.
        if (boss->isAttackOver()) {
            boss->unscheduleUpdate();
            boss->runAction(eng::Sequence::create(eng::MoveBy::create(0.2f, {dx, 0}),
                                                  eng::CallFunc::create([boss] { boss->scheduleUpdate(); })));
        } else {
            boss->runAction(eng::MoveBy::create(0.2f, {dx, 0}));
        }
        left += b->getScale() * kBossRoom;
    }
}

// --- script -----------------------------------------------------------------

void FightLayer::setProductEnemyEnable(bool enable) { productEnemyEnable = enable; }

// The time of the last row, which is the script's length only if the rows are in order of time.
float FightLayer::getTotalTime() const { return waveTimes.empty() ? 0.0f : waveTimes.back(); }

int FightLayer::getHasBoss() const { return script.hasBoss(); }

int FightLayer::getBossId() const {
    // Only a script whose hasBoss is 2 gives an id. It is the third id of the last row, so that
    // row must have at least three.
    if (script.hasBoss() != 2) return 0;
    return script.rows.back().ids[2];
}

bool FightLayer::isWinCheckScheduled() const { return isScheduled(kWinCheck); }

// --- heroine ----------------------------------------------------------------

eng::Vec2 FightLayer::getPrincessPos() const { return princess ? princess->getPosition() : eng::Vec2{}; }

bool FightLayer::getRoleIsDie() const { return princess && princess->isRoleDie(); }

bool FightLayer::getPrincessRelifeEnable() const { return princess && princess->relifeEnable(); }

void FightLayer::setPrincessRelifeEnable(bool enable) {
    if (princess) princess->setRelifeEnable(enable);
}

void FightLayer::movePrincess(eng::Vec2 delta) {
    // Touch and keys both come through here, so this one flag takes away control at death and at
    // the win.
    if (!touchEnabled || !princess) return;
    princess->setPosition(fightrules::dragPrincess(princess->getPosition(), delta, moveFactor));
}

// --- the per-frame step -----------------------------------------------------

eng::Vec2 FightLayer::keyFlightDelta() const {
    // Opposite keys cancel out: left and right together give 0.
    float x = ((heldFlightKeys & 2u) ? 1.0f : 0.0f) - ((heldFlightKeys & 1u) ? 1.0f : 0.0f);
    float y = ((heldFlightKeys & 4u) ? 1.0f : 0.0f) - ((heldFlightKeys & 8u) ? 1.0f : 0.0f);
    // Leaves before the division below, whose length would be 0.
    if (x == 0 && y == 0) return {0, 0};
    // Keeps diagonal flight from being faster: with right and up held the length is about 1.414,
    // so each axis gets about 0.707 of the speed. The step is per frame and does not use dt.
    float scale = kKeyFlightSpeed / std::sqrt(x * x + y * y);
    return {x * scale, y * scale};
}

// The heroine moves first, so the pets and all tests work with this frame's position. Shots are
// tested before her body, so an enemy killed in this frame can no longer hurt her by touch.
void FightLayer::update(float dt) {
    if (heldFlightKeys) movePrincess(keyFlightDelta());
    movePets();
    putEnemy(dt);
    checkIcePetAttack();
    checkRoleBulletHitEnemy();
    checkRoleHitEnemyAndObstacle();
    checkRoleHitWinnower();
    checkEnemyBulletHitRole();
    // roleBeHit stops future updates but not the one already running, so a heroine who died in the
    // tests above must be kept from collecting items here.
    if (princess->isRoleDie()) return;
    checkRoleHitItem();
    detectItem();
}

void FightLayer::movePets() {
    eng::Vec2 h = princess->getPosition();
    for (auto& pet : pets) {
        // Slot 0 belongs 100 px to her left and slot 1 100 px to her right, both 20 px lower.
        eng::Vec2 place{h.x - 100.0f + static_cast<float>(pet->getPetPos()) * 200.0f, h.y - 20.0f};
        // Closes a fifth of the distance per frame, which makes the pets trail softly: a gap of
        // 100 becomes 80, then 64.
        pet->setPosition(pet->getPosition() * 0.8f + place * 0.2f);
    }
}

// Gives items within reach the heroine as their target. Items already detected, and those at or
// below the bottom edge, are passed over.
void FightLayer::detectItem() {
    eng::Vec2 h = princess->getPosition();
    float reach = static_cast<float>(princess->getDetectItemDis());
    for (Item* item : eng::NodeSnapshot(items)) {
        if (item->beDetected() || item->getPositionY() <= 0) continue;
        eng::Vec2 d = item->getPosition() - h;
        float d2 = d.dot(d);
        // Squares are compared, which saves the root. With a reach of 200, an item 240 across and
        // 90 up has 65700 against 40000 and stays, but with id 6012 it is drawn, since 310 squared
        // is 96100.
        if (d2 <= reach * reach || (item->getItemId() == 6012 && d2 <= 310.0f * 310.0f)) item->setTarget(princess);
    }
}

void FightLayer::checkGameWin(float) {
    // Anything still on these lists holds back the win, loose items included, so the heroine can
    // still collect them. Her own shots do not count.
    if (!enemies.empty() || !obstacles.empty() || !bosses.empty() || !enemyBullets.empty() || !winnowers.empty() ||
        !items.empty()) {
        return;
    }
    touchEnabled = false;
    // Ends the collision tests, so nothing can hurt her on the way out. From here moveRoleOut
    // alone moves her and the pets.
    unscheduleUpdate();
    princess->stopShoot();
    unschedule(kWinCheck);
    schedule([this](float dt) { moveRoleOut(dt); }, 0.0f, kMoveRoleOut);
    for (auto& pet : pets) pet->stopAttack();
}

void FightLayer::moveRoleOut(float) {
    // Follows the level's pace: a scroll speed of 4 moves her 12 px per frame.
    float step = 3.0f * g_GameInfo.scrollSpeed;
    princess->setPositionY(princess->getPositionY() + step);
    for (auto& pet : pets) pet->setPositionY(pet->getPositionY() + step);
    // She is above the middle for many frames, so the flag keeps the effect to one. The win is
    // reported when the effect completes, not when she leaves the screen.
    if (princess->getPositionY() > 640 && !winEffectShown) {
        winEffectShown = true;
        fighteffects::playOnce(this, GameSkeletonCache::getInstance()->getWinEffectData(), "animation", {360, 640},
                               9999, false, [this] { finish(Outcome::Won); });
    }
    // 100 px above the 1280 px screen, so she is well out of sight before the flight stops.
    if (princess->getPositionY() > 1380) unschedule(kMoveRoleOut);
}

void FightLayer::declareLost() { finish(Outcome::Lost); }

void FightLayer::finish(Outcome result) {
    if (outcome != Outcome::None) return;
    // Stored before the callback, so a call to finish from inside it changes nothing. The first
    // result stands: a later declareLost cannot undo a win.
    outcome = result;
    if (onOutcome) onOutcome(result);
}

// The node stays on screen, so the caller can still run its beDestory on it.
void FightLayer::removeObstacleFromArr(Obstacle* obstacle) { takeOut(obstacles, obstacle); }

void FightLayer::takeOutWinnower(Winnower* blade) { takeOut(winnowers, blade); }
