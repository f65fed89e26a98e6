// Enemies on a headless field: building from the table, descent, hits,
// death, the split of 3008, drops and the kinds' own scoring rules.

#include <gtest/gtest.h>

#include "game/actors/enemy/Enemy3010.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/core/GameInfo.h"
#include "support/ActorFightFixture.h"

namespace {

using actortest::ActorFightFixture;

// Adds nothing of its own: spawn, frames, framesUntil, layer, posted and sounds all come from the
// fixture. posted counts events by name and sounds counts plays by file.
class EnemyLife : public ActorFightFixture {};

TEST_F(EnemyLife, BuildsFromTheTableRow) {
    auto plain = EnemyFactory::createEnemy(3001);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getModelId(), 3001);
    EXPECT_EQ(plain->getHp(), 30);
    EXPECT_EQ(plain->getScore(), 10);
    EXPECT_FALSE(plain->isEnemyDie());
    EXPECT_FLOAT_EQ(plain->getScale(), 1.0f);
    EXPECT_FALSE(plain->isHpBarShown());
    EXPECT_EQ(plain->getCloneTimes(), 0);
    EXPECT_EQ(plain->getDrop().itemId, 6000);
    EXPECT_EQ(plain->getDrop().chance, 30);

    auto twin = EnemyFactory::createEnemy(3008);
    ASSERT_TRUE(twin);
    // Clone times is the number of splits still left, so 3008 starts with one and a plain enemy
    // with none.
    EXPECT_EQ(twin->getCloneTimes(), 1);

    // The little bosses start untargetable and larger.
    auto little = EnemyFactory::createEnemy(3101);
    ASSERT_TRUE(little);
    // The die flag also serves as the untargetable mark, so a true value straight after creation
    // does not mean the enemy was killed.
    EXPECT_TRUE(little->isEnemyDie());
    EXPECT_FLOAT_EQ(little->getScale(), 1.4f);

    // The factory refuses 3013 to 3015 even though Enemy::create accepts them in the next test.
    // Unknown ids give an empty pointer, so a caller has to check the result.
    for (int id : {3013, 3014, 3015, 3000, 4001, 0}) EXPECT_FALSE(EnemyFactory::createEnemy(id)) << id;
}

TEST_F(EnemyLife, EveryFlyingKindWearsASkeletonTheGameShips) {
    // Looks outside 3001..3016 have no skeleton: the enemy would fly unseen.
    for (int id : {3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012, 3013, 3014, 3015, 3016,
                   3017, 3018, 3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108}) {
        // Goes round the factory so that ids without a factory kind are covered too. For 3017,
        // 3018 and the 31xx ids the model id has to differ from the enemy id to stay in range.
        auto e = Enemy::create(id);
        ASSERT_TRUE(e) << id;
        EXPECT_GE(e->getModelId(), 3001) << id;
        EXPECT_LE(e->getModelId(), 3016) << id;
    }
}

TEST_F(EnemyLife, ExtraHitPointsAndHalving) {
    auto e = EnemyFactory::createEnemy(3001);
    // The extra points are added to current and maximum alike: 30 + 15 = 45.
    e->setEnemyAmendHp(15);
    EXPECT_EQ(e->getHp(), 45);
    EXPECT_FLOAT_EQ(e->getMaxHp(), 45.0f);
    // Setting the clone times to 0 has a side effect: it halves both hit point values, rounding
    // down, so 45 becomes 22. The split relies on this. The value 3 below leaves them alone.
    e->setCloneTimes(0);
    EXPECT_EQ(e->getHp(), 22);
    EXPECT_FLOAT_EQ(e->getMaxHp(), 22.0f);
    e->setCloneTimes(3);
    EXPECT_EQ(e->getHp(), 22);
}

TEST_F(EnemyLife, DescendsAndLeavesBelowTheField) {
    g_GameInfo.scrollSpeed = 8;
    auto e = spawn(3001, {360, 10}, 2);
    frames(1);
    // Own speed and scroll add up: 2 + 8 = 10 px a frame, so one frame takes it from 10 to 0.
    EXPECT_FLOAT_EQ(e->getPositionY(), 0);
    EXPECT_EQ(e->getEnemyMoveSpeedY(), 10);
    // 150 px below the bottom it leaves without score.
    framesUntil([&] { return !inEnemies(e.get()); });
    EXPECT_LE(e->getPositionY(), -150);
    // Steps of 10 from 0 land exactly on -150. The bound leaves room for one step more, to -160.
    EXPECT_GT(e->getPositionY(), -161);
    EXPECT_FALSE(onScreen(*e));
    // enemyDie is posted for every way of leaving, while killEnemy and the score belong to being
    // shot.
    EXPECT_EQ(posted["enemyDie"], 1);
    EXPECT_EQ(posted["killEnemy"], 0);
    EXPECT_EQ(g_GameInfo.runScore, 0);
}

TEST_F(EnemyLife, StopAndStartFreezeTheDescent) {
    auto e = spawn(3001, {360, 1000}, 2);
    e->stopMove();
    frames(10);
    EXPECT_FLOAT_EQ(e->getPositionY(), 1000);
    e->startMove();
    frames(1);
    // One frame after the restart it has moved one step, so the ten frozen frames are not made up
    // for.
    EXPECT_FLOAT_EQ(e->getPositionY(), 1000 - 2 - g_GameInfo.scrollSpeed);
}

TEST_F(EnemyLife, HitsShowTheBarAndAKillScoresOnceThenExplodes) {
    auto e = spawn(3001, {360, 1000});
    // beHit returns the hit points left: 30 - 10 = 20, which is 66.667 % on the bar.
    EXPECT_EQ(e->beHit(10, false), 20);
    EXPECT_TRUE(e->isHpBarShown());
    EXPECT_NEAR(e->getHpPercent(), 66.667f, 0.01f);
    EXPECT_TRUE(inEnemies(e.get()));

    // Excess damage stops at 0 instead of going negative. The second argument asks for the hit
    // sound, which is why two hits count one sound below.
    EXPECT_EQ(e->beHit(500, true), 0);
    EXPECT_TRUE(e->isEnemyDie());
    // It leaves the enemy list at once, while its node stays on screen for the explosion.
    EXPECT_FALSE(inEnemies(e.get()));
    EXPECT_TRUE(onScreen(*e));  // plays its death first
    EXPECT_EQ(posted["killEnemy"], 1);
    EXPECT_EQ(g_GameInfo.runScore, 10);
    EXPECT_EQ(sounds["sound/hit_monster.mp3"], 1);

    // The lift of 0.05 s, then the 7-frame explosion at 1/24 s.
    int taken = framesUntil([&] { return !onScreen(*e); });
    // At 60 frames a second the lift takes 3 frames and the explosion 7/24 s, about 17.5 frames,
    // hence 17 to 19.
    EXPECT_GE(taken, 3 + 17);
    EXPECT_LE(taken, 3 + 19);
    EXPECT_FLOAT_EQ(e->getPositionY(), 1020);
    EXPECT_EQ(posted["enemyDie"], 1);
    // The end of the explosion posts enemyDie but must not count the kill again.
    EXPECT_EQ(posted["killEnemy"], 1);
}

TEST_F(EnemyLife, TheTwinSplitsOnceIntoTwoHalves) {
    auto first = spawn(3008, {300, 1000}, 3);
    const int full = first->getHp();
    // The killing blow is turned into a split: the same object lives on with half its points, and
    // beHit returns that half instead of 0.
    EXPECT_EQ(first->beHit(full, true), full / 2);
    EXPECT_FALSE(first->isEnemyDie());
    EXPECT_EQ(posted["killEnemy"], 0);

    ASSERT_EQ(layer->getEnemies().size(), 2u);
    // The new half is appended, so the original stays at the front of the list.
    auto second = layer->getEnemies().back();
    ASSERT_NE(second.get(), first.get());
    EXPECT_EQ(second->getEnemyId(), 3008);
    // The halves part by 50 px each way from 1000, the original going down.
    EXPECT_FLOAT_EQ(first->getPositionY(), 950);
    EXPECT_FLOAT_EQ(second->getPositionY(), 1050);
    EXPECT_FLOAT_EQ(first->getPositionX(), second->getPositionX());
    EXPECT_FLOAT_EQ(first->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(second->getScale(), 0.5f);
    EXPECT_EQ(first->getHp(), full / 2);
    EXPECT_EQ(second->getHp(), full / 2);
    EXPECT_EQ(second->getMoveSpeed(), 3);
    EXPECT_EQ(first->getCloneTimes(), 0);
    EXPECT_EQ(second->getCloneTimes(), 0);

    // Neither half splits again.
    EXPECT_EQ(second->beHit(9999, true), 0);
    EXPECT_EQ(first->beHit(9999, true), 0);
    EXPECT_TRUE(layer->getEnemies().empty());
    EXPECT_EQ(posted["killEnemy"], 2);
}

TEST_F(EnemyLife, TheStoneIgnoresShotsButStillSoundsHit) {
    auto stone = spawn(3019, {360, 1000});
    const int hp = stone->getHp();
    // The return value is still the hit points left, here the full amount because no damage is
    // taken.
    EXPECT_EQ(stone->beHit(99999, true), hp);
    EXPECT_EQ(stone->beHit(99999, false), hp);
    EXPECT_EQ(sounds["sound/hit_monster.mp3"], 1);
    EXPECT_FALSE(stone->isEnemyDie());
    EXPECT_TRUE(inEnemies(stone.get()));
}

// kills is the number of killEnemy events expected, and scores tells whether the enemy's points
// reach the run score. The two are separate: 3006 counts as a kill but gives no points.
struct ScoringCase {
    int id;
    int kills;
    bool scores;
};

TEST_F(EnemyLife, BeeAnd3006ScoringDiffersFromTheBase) {
    const ScoringCase cases[] = {{3004, 0, false}, {3006, 1, false}, {3011, 1, true}, {3001, 1, true}};
    for (const auto& c : cases) {
        // Both totals carry over between cases, so they are cleared before each spawn.
        posted.clear();
        g_GameInfo.runScore = 0;
        auto e = spawn(c.id, {360, 1000}, 2);
        int score = e->getScore();
        EXPECT_EQ(e->beHit(99999, true), 0) << c.id;
        EXPECT_TRUE(e->isEnemyDie()) << c.id;
        EXPECT_FALSE(inEnemies(e.get())) << c.id;
        EXPECT_EQ(posted["killEnemy"], c.kills) << c.id;
        EXPECT_EQ(g_GameInfo.runScore, c.scores ? score : 0) << c.id;
        framesUntil([&] { return !onScreen(*e); });
        EXPECT_FALSE(onScreen(*e)) << c.id;
        EXPECT_EQ(posted["enemyDie"], 1) << c.id;
    }
}

TEST_F(EnemyLife, DropChanceOfAHundredDropsTheWholeCountAround) {
    auto e = spawn(3001, {360, 900});
    // The text reads item, chance, count and replaces the drop taken from the table.
    e->setDrop2Data("6002|100|3");
    e->beHit(99999, false);
    int taken = framesUntil([&] { return !layer->getItems().empty(); });
    ASSERT_GT(taken, 0);
    ASSERT_EQ(layer->getItems().size(), 3u);
    for (const auto& item : layer->getItems()) {
        EXPECT_EQ(item->getItemId(), 6002);
        EXPECT_LE(std::abs(item->getPositionX() - e->getPositionX()), 100.0f);
        EXPECT_LE(std::abs(item->getPositionY() - e->getPositionY()), 100.0f);
    }

    auto single = spawn(3001, {200, 900});
    single->setDrop2Data("6003|100|1");
    single->beHit(99999, false);
    framesUntil([&] { return layer->getItems().size() == 4; });
    // The three items from the first enemy are still there, so the fourth is this one. A count of
    // 1 lands exactly on the enemy instead of being scattered.
    ASSERT_EQ(layer->getItems().size(), 4u);
    EXPECT_EQ(layer->getItems().back()->getPosition(), single->getPosition());
}

TEST_F(EnemyLife, DropChanceOfOneNeverDrops) {
    for (int i = 0; i < 20; ++i) {
        auto e = spawn(3001, {100.0f + i * 20, 900});
        // The chance 001 reads as 1, and a draw has to be below it. Draws start at 1, so none
        // succeeds.
        e->setDrop2Data("6000|001|2");
        e->beHit(99999, false);
    }
    frames(60);
    EXPECT_TRUE(layer->getItems().empty());
}

TEST_F(EnemyLife, TheMothShedsACoinOnEverySecondSoundingHit) {
    auto moth = spawn<Enemy3010>(3010, {360, 600}, 2);
    // The extra points keep it alive through all five hits.
    moth->setEnemyAmendHp(1000);
    moth->beHit(1, true);
    EXPECT_TRUE(layer->getItems().empty());
    moth->beHit(1, false);  // silent hits (the ice wind's) do not count
    EXPECT_TRUE(layer->getItems().empty());
    moth->beHit(1, true);
    ASSERT_EQ(layer->getItems().size(), 1u);
    EXPECT_EQ(layer->getItems()[0]->getItemId(), 6000);
    EXPECT_EQ(layer->getItems()[0]->getPosition(), moth->getPosition());
    // The counter goes back to 0 with each coin, so hits three and four give the second one.
    EXPECT_EQ(moth->getHitCount(), 0);
    moth->beHit(1, true);
    moth->beHit(1, true);
    EXPECT_EQ(layer->getItems().size(), 2u);
}

TEST_F(EnemyLife, TheMothZigzagsAtTheSpeedOfItsStart) {
    g_GameInfo.scrollSpeed = 8;
    auto moth = spawn<Enemy3010>(3010, {360, 1380}, 4);
    // The downward step is fixed at spawn as 4 + 8 = 12.
    EXPECT_EQ(moth->getStep(), eng::Vec2(1, -12));
    g_GameInfo.scrollSpeed = 20;  // a later scroll change does not touch it
    frames(1);
    // The sideways step turns before the move, so +1 becomes -1 and x goes from 360 to 359.
    EXPECT_EQ(moth->getPosition(), eng::Vec2(359, 1368));
    framesUntil([&] { return !inEnemies(moth.get()); }, 400);
    EXPECT_LE(moth->getPositionY(), -100);
    EXPECT_EQ(posted["enemyDie"], 1);
}

}  // namespace
