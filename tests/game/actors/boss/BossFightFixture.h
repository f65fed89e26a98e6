#pragma once
// A headless fight holding one boss placed by hand, with helpers to bring
// it in, to move its skill table on and to watch what it fires.

#include <set>

#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/GhostBullet.h"
#include "game/fight/FightLayer.h"
#include "support/ActorFightFixture.h"

namespace bosstest {

class BossFightFixture : public actortest::ActorFightFixture {
protected:
    void SetUp() override {
        ActorFightFixture::SetUp();
        watch(ev::kGuideStop);
        watch(ev::kShowBossDieGuide);
        watch(ev::kShowFightOverTalk);
    }

    template <class T = Boss>
    std::shared_ptr<T> place(int id, eng::Vec2 at = {360, 1480}, bool guide = false) {
        auto boss = std::dynamic_pointer_cast<T>(BossFactory::createBoss(id));
        if (!boss) return nullptr;
        boss->setPosition(at);
        layer->addBoss(static_cast<int>(layer->getBosses().size()), boss);
        if (guide) boss->setIsGuide();
        return boss;
    }

    // Brings the boss in and returns the frames the entry took.
    int enter(Boss& boss) {
        boss.moveBossIn();
        return framesUntil([&] { return boss.isHitEnable(); }, 200);
    }

    // Moves the table on by `n` finished skills without playing them.
    static void skipSkills(Boss& boss, int n) {
        for (int i = 0; i < n; ++i) boss.resetBossSkillData();
    }

    int ghostsSeen() const { return static_cast<int>(ghosts.size()); }
    // Records the ghosts now on the field.
    void noteGhosts() {
        for (const auto& b : layer->getEnemyBullets())
            if (dynamic_cast<GhostBullet*>(b.get())) ghosts.insert(b.get());
    }
    void framesNotingGhosts(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            noteGhosts();
        }
    }

    std::set<const Bullet*> ghosts;
};

}  // namespace bosstest
