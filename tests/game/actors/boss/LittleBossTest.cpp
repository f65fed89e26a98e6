#include <gtest/gtest.h>

#include "game/actors/boss/LittleBoss.h"
#include "game/actors/item/Item.h"
#include "game/actors/princess/Princess.h"
#include "game/fight/FightTestSupport.h"

namespace {

class LittleBossTest : public fighttest::FightFixture {
protected:
    LittleBoss* littleBoss() const {
        for (const auto& e : layer->getEnemies())
            if (auto* b = dynamic_cast<LittleBoss*>(e.get())) return b;
        return nullptr;
    }
};

TEST_F(LittleBossTest, ItHoldsTheScriptUntilItDiesAndIsUntargetableOnTheWayIn) {
    watch("littleBossAppear");
    watch("littleBossDie");
    auto& f = build({"0,0,0,3101,0,0,5,0,0,0", "0.5,6011,0,0,0,0,0,0,0,0"});
    f.getPrincess()->stopShoot();
    frames(1);
    LittleBoss* boss = littleBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(posted["littleBossAppear"], 1);
    EXPECT_FALSE(f.getProductEnemyEnable());
    EXPECT_TRUE(boss->isEnemyDie());  // not a target while it enters
    frames(120);
    EXPECT_TRUE(f.getItems().empty());  // the next row waits
    EXPECT_FLOAT_EQ(boss->getPositionY(), 900.0f);
    EXPECT_FALSE(boss->isEnemyDie());

    boss->beHit(boss->getHp() + 1000, false);
    EXPECT_EQ(posted["littleBossDie"], 1);
    EXPECT_TRUE(f.getProductEnemyEnable());
    frames(40);
    EXPECT_FALSE(f.getItems().empty());  // release goes on where it stopped
}

TEST_F(LittleBossTest, ItsShotTableRepeatsAfterFiveShots) {
    const int shots[5] = {1, 1, 3, 5, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LittleBoss::skillFor(3104, i).shot, shots[i]);
    EXPECT_EQ(LittleBoss::skillFor(3104, 5).shot, 1);
    EXPECT_FLOAT_EQ(LittleBoss::skillFor(3102, 0).delay, 1.3f);
    EXPECT_EQ(LittleBoss::skillFor(3099, 0).shot, 0);

    auto& f = build({"0,0,0,3101,0,0,0,0,0,0"});
    f.getPrincess()->stopShoot();
    f.getPrincess()->getGodItem();
    frames(1);
    LittleBoss* boss = littleBoss();
    ASSERT_NE(boss, nullptr);
    frames(60 + 60 * 10 + 30);  // in, then five shots two seconds apart
    EXPECT_EQ(boss->getSkillIndex(), 0);
}

TEST_F(LittleBossTest, Kind3107AnswersEveryHitWithAnAimedShot) {
    auto& f = build({"0,0,0,3107,0,0,5000,0,0,0"});
    f.getPrincess()->stopShoot();
    frames(80);
    LittleBoss* boss = littleBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_FALSE(boss->isEnemyDie());
    f.getPrincess()->getGodItem();
    frames(240);
    EXPECT_TRUE(f.getEnemyBullets().empty());  // nothing on its own
    for (int i = 0; i < 10; ++i) boss->beHit(1, false);
    EXPECT_EQ(f.getEnemyBullets().size(), 10u);
}

}  // namespace
