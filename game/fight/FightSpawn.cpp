// Turning wave rows of the level script into actors on the field.

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/boss/LittleBoss.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/item/CoinFormation.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightLayer.h"
#include "game/fight/FightRules.h"
#include "game/fight/FightServices.h"

namespace {
// Far smaller than a 0.2 step, so the margin absorbs rounding without cutting a real step.
constexpr float kSpeedCrumb = 1e-3f;
}

// Releases at most one row per call, testing the clock before dt is added. With productEnemyEnable
// off the clock stands still too, so the rows after a little boss keep their spacing.
void FightLayer::putEnemy(float dt) {
    if (!productEnemyEnable) return;
    const int rows = static_cast<int>(waveTimes.size());
    if (waveIndex < rows) {
        if (elapsedTime >= waveTimes[static_cast<size_t>(waveIndex)]) {
            // The index must move on only after the release, because getDrop2Pos, getEnemyZorder
            // and the create methods read waveIndex as the current row.
            releaseWave(waveIndex);
            ++waveIndex;
        }
        elapsedTime += dt;
    } else if (waveIndex == rows) {
        // Moving past rows makes this branch run once, so the win check is scheduled a single
        // time.
        ++waveIndex;
        schedule([this](float e) { checkGameWin(e); }, 1.0f, "checkGameWin");
    }
}

// Starts the row's scroll change, then fills five slots by id range. An id outside the ranges,
// such as 0 or -1, leaves its slot empty.
void FightLayer::releaseWave(int row) {
    const size_t r = static_cast<size_t>(row);
    const int change = waveSpeedChange[r];
    if (change > 0) {
        speedDelta = static_cast<float>(change);
        schedule([this](float e) { addSpeed(e); }, 0.0f, "addSpeed");
    } else if (change < 0) {
        speedDelta = static_cast<float>(change);
        schedule([this](float e) { slowDownSpeed(e); }, 0.0f, "slowDownSpeed");
    }

    const auto& ids = waveIds[r];
    // Drawn once for the row: asking per slot would roll again each time and could give the drop
    // to several enemies or none.
    const int drop2Slot = getDrop2Pos();
    // With -1 in the first slot the five places are x = 10, 150, 290, 430, 570; otherwise 80, 220,
    // 360, 500, 640.
    const float start = fightrules::slotStartX(ids[0]);
    bool firstPostSeen = false;
    bool stoneWarning = false;
    for (int i = 0; i < fightrules::kSlots; ++i) {
        const float x = start + static_cast<float>(i) * fightrules::kSlotStep;
        const int id = ids[static_cast<size_t>(i)];
        if (id >= 3000 && id <= 3099) {
            auto enemy = EnemyFactory::createEnemy(id);
            if (!enemy) continue;
            enemy->setPosition({x, fightrules::kEnterY});
            if (i == drop2Slot) enemy->setDrop2Data(waveDrop2[r]);
            enemy->setEnemyMoveSpeed(static_cast<int>(waveSpeed[r]));
            enemy->setEnemyAmendHp(waveHpAdd[r]);
            bool faster = row > 0 && waveSpeed[r] > waveSpeed[r - 1];
            addEnemy(enemy, getEnemyZorder(id, faster));
            if (id == 3019) stoneWarning = true;
        } else if (id >= 3100 && id <= 3999) {
            createLittleBoss(id);
        } else if (id >= 4001 && id <= 4999) {
            createBoss(id);
        } else if (id >= 5000 && id <= 5099) {
            // Marks the row's first 5006 so that it is not joined to one left over from an earlier
            // row.
            bool firstPost = id == 5006 && !firstPostSeen;
            if (id == 5006) firstPostSeen = true;
            createObstacle(id, i, start, fightrules::kSlotStep, firstPost);
        } else if (id >= 5101 && id <= 5199) {
            auto blade = Winnower::create(id);
            if (!blade) {
                eng::logOnce(script.source + ": blade " + std::to_string(id) +
                             " has no blade shapes; its slot stays empty");
                continue;
            }
            blade->setRotateSpeed(static_cast<int>(waveSpeed[r]));
            blade->setPosition({360, fightrules::kEnterY});
            addWinnower(blade);
        } else if (id >= 6000 && id <= 6999) {
            createItem(id, i);
        } else if (id >= 8001 && id <= 8999) {
            coinFormation->createCoinFormation(id, {x, fightrules::kEnterY});
        }
    }
    if (stoneWarning) fightSound("sound/stone_warning.mp3");
}

int FightLayer::getEnemyZorder(int id, bool faster) const { return fightrules::enemyZOrder(id, faster, waveIndex); }

// Returns the slot picked to carry the drop, or -1 unless the text has a bar as its fifth
// character. Ids {0, 3001, 0, 3002, 0} leave slots 1 and 3 to choose from at random.
int FightLayer::getDrop2Pos() const {
    const size_t r = static_cast<size_t>(waveIndex);
    const std::string& text = waveDrop2[r];
    if (text.size() <= 4 || text[4] != '|') return -1;
    std::vector<int> filled;
    for (int i = 0; i < fightrules::kSlots; ++i) {
        if (waveIds[r][static_cast<size_t>(i)] != 0) filled.push_back(i);
    }
    if (filled.empty()) return -1;
    if (filled.size() == 1) return filled[0];
    return filled[static_cast<size_t>(eng::randomInt(0, static_cast<int>(filled.size()) - 1))];
}

void FightLayer::createObstacle(int id, int slot, float start, float step, bool firstPost) {
    auto obstacle = ObstacleFactory::createObstacle(id);
    if (!obstacle) return;
    const float x = start + static_cast<float>(slot) * step;
    obstacle->setPosition({x, fightrules::kEnterY});
    addChild(obstacle, 5000 - waveIndex);
    // Joins 5006 posts that follow each other: the later one hands its x to the one before, so
    // this must run before push_back. Posts in slots 0 and 2 from start 80 pass 360 to the first.
    if (id == 5006 && !firstPost && !obstacles.empty() && obstacles.back()->getObstacleId() == 5006) {
        const size_t r = static_cast<size_t>(waveIndex);
        obstacles.back()->setLighting(static_cast<int>(x), waveHpAdd[r], waveSpeed[r]);
    }
    if (id == 5007) obstacle->setRole(princess);
    obstacles.push_back(obstacle);
}

void FightLayer::createLittleBoss(int id) {
    eng::NotificationCenter::getInstance().post(ev::kLittleBossAppear);
    // Halts putEnemy, and with it the script clock, until something sets the flag again.
    productEnemyEnable = false;
    auto boss = LittleBoss::create(id);
    if (!boss) {
        // An id without a little boss must not stall the script for good.
        productEnemyEnable = true;
        return;
    }
    const size_t r = static_cast<size_t>(waveIndex);
    enemies.push_back(boss);
    boss->setPosition({360, fightrules::kEnterY});
    addChild(boss, 0);
    boss->initLittleBossData(id);
    boss->setEnemyAmendHp(waveHpAdd[r]);
    boss->setDrop2Data(waveDrop2[r]);
}

// Parks the boss at its entry height and plays the warning; the warning's end callback then moves
// the front boss in.
void FightLayer::createBoss(int id) {
    auto boss = BossFactory::createBoss(id);
    if (!boss) return;
    boss->setPosition({360, fightrules::kBossEnterY});
    bosses.push_back(boss);
    addChild(boss, 6500);
    if (levelId == 0) boss->setIsGuide();
    fightSound("sound/boss_appear.mp3");
    eng::Node* host = eng::Director::getInstance().getRunningScene();
    if (!host) host = this;
    std::weak_ptr<eng::Node> self = ptr();
    // The callback is built before playOnce returns the figure, so it gets this shared holder,
    // filled in afterwards. The weak pointer inside keeps the callback from owning the figure.
    auto warning = std::make_shared<std::weak_ptr<eng::Node>>();
    // Without its art the warning plays as a single pass, so the boss still
    // comes in (a stand-in loop would never finish its first pass).
    auto warningData = GameSkeletonCache::getInstance()->getWarningData();
    const bool loop = warningData != nullptr;
    auto figure = fighteffects::playOnce(host, warningData, "animation", {360, 640}, 9999, loop, [self, warning] {
        auto layer = std::static_pointer_cast<FightLayer>(self.lock());
        if (!layer) return;
        if (auto w = warning->lock()) {
            // Removal waits 0.1 s so the figure is not taken away within its own callback.
            w->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create()));
        }
        if (!layer->bosses.empty()) layer->bosses.front()->moveBossIn();
    });
    *warning = figure;
}

// Works from the slot alone, without the shift of slotStartX: 6011 in slot 2 stands at 360, and a
// 6012 pair there at 325 and 395, centred on the same point.
void FightLayer::createItem(int id, int slot) {
    const float base = static_cast<float>(slot) * fightrules::kSlotStep;
    if (id == 6011) {
        auto item = Item::create(6011);
        item->setPosition({base + 80, fightrules::kEnterY});
        item->setIsDrop(false);
        addItem(item, 5501);
    } else if (id == 6012) {
        for (float dx : {45.0f, 115.0f}) {
            auto item = Item::create(6012);
            item->setPosition({base + dx, fightrules::kEnterY});
            item->setIsDrop(false);
            addItem(item, 5500);
        }
    }
}

// Moves 0.2 per call from speedDelta to the scroll speed, so a change of 3 takes 15 calls before
// it unschedules itself.
void FightLayer::addSpeed(float) {
    speedDelta -= 0.2f;
    g_GameInfo.scrollSpeed += 0.2f;
    // Float steps of 0.2 leave a crumb behind; without the margin a change
    // of +5 would take a 26th step.
    if (speedDelta <= kSpeedCrumb) unschedule("addSpeed");
}

// Mirror of addSpeed: speedDelta starts negative and climbs to zero, five calls for -1.
void FightLayer::slowDownSpeed(float) {
    speedDelta += 0.2f;
    g_GameInfo.scrollSpeed -= 0.2f;
    if (speedDelta >= -kSpeedCrumb) unschedule("slowDownSpeed");
}
