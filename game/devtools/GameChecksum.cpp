/*
 * Folds the state of a running game into one 64-bit number by walking plain values in a fixed
 * order. gameStateChecksum takes the run record, the random generator, the save record and the
 * scene's type, then mixes in the finished sums of the fight and the HUD, which it finds by
 * searching the scene's node tree. The order of the add calls is part of the result: moving,
 * adding or dropping one changes the sums, and those stored in replay recordings stop matching.
 */
#include "game/devtools/GameChecksum.h"

#include <cstring>
#include <typeinfo>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Clover.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightLayer.h"
#include "game/ui/fight/FightMenuLayer.h"

namespace {

// FNV-1a over the bytes of plain values: simple, and the same number for
// the same state on every build.
class Hash {
public:
    // The xor comes before the multiply, as FNV-1a wants, and the product wraps modulo 2^64. Bytes
    // are taken as they lie in memory, so pass nothing with padding: its filler bytes would enter
    // the sum.
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= b[i];
            h_ *= 1099511628211ull;
        }
    }
    // Integers and flags are widened to eight bytes before hashing, so a field that changes
    // between bool, int and int64_t keeps its contribution: true and 1 feed the same bytes.
    void add(int64_t v) { bytes(&v, sizeof v); }
    void add(uint64_t v) { bytes(&v, sizeof v); }
    void add(int v) { add(static_cast<int64_t>(v)); }
    void add(bool v) { add(static_cast<int64_t>(v)); }
    // Floats by their bits; -0 and 0 count as one.
    void add(float v) {
        // The comparison holds for -0 as well, and the assignment then leaves the bits of +0.
        // Without it two equal positions could give different sums.
        if (v == 0.0f) v = 0.0f;
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        add(static_cast<uint64_t>(bits));
    }
    void add(eng::Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(eng::Size v) {
        add(v.width);
        add(v.height);
    }
    // The closing zero is hashed too, so the end of the text counts: "ab" then "c" differs from
    // "a" then "bc".
    void add(const char* s) { bytes(s, std::strlen(s) + 1); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

template <class List, class Each>
void addList(Hash& h, const List& list, Each each) {
    // The length goes in first to mark where a list ends: an actor last in one list and the same
    // actor first in the next would otherwise feed the same position bytes. Entries are hashed in
    // list order and must not be null.
    h.add(static_cast<uint64_t>(list.size()));
    for (const auto& actor : list) {
        h.add(actor->getPosition());
        each(*actor);
    }
}

// Depth-first search that tests the node itself before its children and stops at the first match.
// A null node gives null, so callers can pass on a missing scene.
template <class T>
const T* findIn(const eng::Node* node) {
    if (!node) return nullptr;
    if (const auto* found = dynamic_cast<const T*>(node)) return found;
    for (const eng::NodePtr& child : node->getChildren())
        if (const T* found = findIn<T>(child.get())) return found;
    return nullptr;
}

}  // namespace

const FightLayer* findFightLayer(const eng::Scene* scene) { return findIn<FightLayer>(scene); }

uint64_t fightChecksum(const FightLayer* layer) {
    if (!layer) return 0;
    Hash h;
    h.add(layer->getLevelId());
    h.add(layer->getElapsedTime());
    h.add(layer->getWaveIndex());
    h.add(static_cast<int>(layer->getOutcome()));
    h.add(layer->isSkillReady());
    h.add(layer->getRoleIsDie());
    h.add(layer->isTouchEnabled());
    h.add(layer->getMoveFactor());
    h.add(layer->getProductEnemyEnable());
    h.add(layer->isWinEffectShown());
    h.add(layer->isWinCheckScheduled());
    h.add(layer->isShockWaveRunning());
    h.add(layer->isPetrifySlowDownRunning());
    h.add(layer->getPetrifyMoveTime());
    h.add(layer->getSpeedDelta());
    h.add(layer->getLittleBossTime());
    // Hashed as present or absent, since a pointer's address can differ from run to run.
    h.add(layer->getBossLight() != nullptr);
    h.add(layer->getBossFire() != nullptr);
    if (const Princess* p = layer->getPrincess()) {
        h.add(p->getPosition());
        h.add(p->getRoleId());
        h.add(p->getBulletLv());
        h.add(p->getRoleAttack());
        h.add(p->getShootInterval());
        h.add(p->isShooting());
        h.add(p->isGod());
        h.add(p->getGodTime());
        h.add(p->getRocketTime());
        h.add(p->isShockWavePending());
        h.add(p->getSavedScrollSpeed());
        h.add(p->hasShield());
        h.add(p->isMagnetOn());
        h.add(p->getMagnetTime());
        h.add(p->isHasMagic());
        h.add(p->getMagicShieldTime());
        h.add(p->isMagicCandyOn());
        h.add(p->getMagicCandyTime());
        h.add(p->isRampageOn());
        h.add(p->getRampageTime());
        h.add(p->isRolePetrifying());
        h.add(p->isRoleDie());
        h.add(p->relifeEnable());
        h.add(p->getDetectItemDis());
        h.add(p->getRoleSize());
    }
    addList(h, layer->getPets(), [&](const Pet& pet) {
        h.add(pet.getPetId());
        h.add(pet.getPetSkinId());
        h.add(pet.getPetLv());
        h.add(pet.getPetBulletLv());
        h.add(pet.getPetAttack());
        h.add(pet.getAttackInterval());
        h.add(pet.getPetPos());
        h.add(pet.isAttacking());
        h.add(pet.hasIceWind());
    });
    addList(h, layer->getEnemies(), [&](const Enemy& e) {
        h.add(e.getEnemyId());
        h.add(e.getHp());
        h.add(e.getMoveSpeed());
        h.add(e.isEnemyDie());
    });
    addList(h, layer->getBosses(), [&](const Boss& b) {
        h.add(b.getBossId());
        h.add(b.getHp());
        h.add(b.getSkillIndex());
        h.add(b.getSkillTimer());
        h.add(b.isHitEnable());
    });
    addList(h, layer->getPrincessBullets(), [&](const Bullet& b) {
        h.add(b.getBulletId());
        h.add(b.getBulletAttack());
        h.add(b.getBulletMoveSpeed());
    });
    addList(h, layer->getEnemyBullets(), [&](const Bullet& b) {
        h.add(b.getBulletId());
        h.add(b.getBulletMoveSpeed());
        h.add(b.getAttackEnable());
    });
    addList(h, layer->getItems(), [&](const Item& i) {
        h.add(i.getItemId());
        h.add(i.getIsDrop());
        h.add(i.beDetected());
        h.add(i.getFallSpeed());
    });
    addList(h, layer->getObstacles(), [&](const Obstacle& o) { h.add(o.getObstacleId()); });
    // Winnowers add their count and positions alone.
    addList(h, layer->getWinnowers(), [](const Winnower&) {});
    return h.value();
}

uint64_t hudChecksum(const FightMenuLayer* hud) {
    if (!hud) return 0;
    Hash h;
    h.add(hud->getEnergyShown());
    h.add(hud->getEnergyTarget());
    // A clover in flight pays its energy when it arrives.
    std::vector<const Clover*> clovers;
    // Clovers are looked for among the HUD's direct children, not deeper as findIn would.
    for (const eng::NodePtr& child : hud->getChildren())
        if (const auto* clover = dynamic_cast<const Clover*>(child.get())) clovers.push_back(clover);
    addList(h, clovers, [](const Clover&) {});
    return h.value();
}

uint64_t gameStateChecksum(const eng::Scene* running) {
    Hash h;
    const GameInfo& g = g_GameInfo;
    h.add(g.levelId);
    h.add(g.runDiamond);
    h.add(g.runCoin);
    h.add(g.runScore);
    h.add(g.scrollSpeed);
    h.add(g.killCount);
    h.add(g.reviveCount);
    // Seed and draw count together fix which number comes next, so a single extra draw shows up
    // here even before it has moved an actor.
    h.add(eng::gameRandom().seed());
    h.add(eng::gameRandom().drawCount());
    const save::SaveRecord& record = UserDataManager::getInstance().record();
    h.bytes(record.bytes.data(), record.bytes.size());
    h.add(running ? typeid(*running).name() : "");
    // Without a fight or a HUD the part counts as 0, which still feeds its eight bytes.
    h.add(fightChecksum(findFightLayer(running)));
    h.add(hudChecksum(findIn<FightMenuLayer>(running)));
    return h.value();
}
