/*
 * Runs little bosses from script rows through their entry, their sway, their shot tables and their
 * death. Such a boss enters as an ordinary enemy that reports itself dead until it reaches its
 * hold line, and the level script stands still until it is killed. Tests of shot patterns call
 * shootBullet() directly and look at the bullets added since, while tests of timing count frames
 * until new bullets appear. Kind 3107 serves where a boss is needed that doesn't shoot unasked,
 * and kind 3108 delays its shots until its attack swing lets go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/actors/boss/LittleBoss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/item/Item.h"
#include "game/actors/princess/Princess.h"
#include "support/FightFixture.h"

namespace {

class LittleBossTest : public fighttest::FightFixture {
protected:
    // Gives the first little boss among the enemies, or null if there is none. The layer keeps
    // ownership.
    LittleBoss* littleBoss() const {
        for (const auto& e : layer->getEnemies())
            if (auto* b = dynamic_cast<LittleBoss*>(e.get())) return b;
        return nullptr;
    }
    // A field with little boss `id` (lots of hit points) already at its
    // hold line; the heroine neither shoots nor can be hurt.
    LittleBoss& arrived(int id) {
        // The fourth value of the row is the kind and the seventh its hit points.
        auto& f = build({"0,0,0," + std::to_string(id) + ",0,0,100000,0,0,0"});
        f.getPrincess()->stopShoot();
        f.getPrincess()->getGodItem();
        frames(1);
        LittleBoss* boss = littleBoss();
        EXPECT_NE(boss, nullptr);
        // isEnemyDie() stays true during the entry, so this waits for the moment the boss becomes
        // a target, for 200 frames at most.
        for (int i = 0; i < 200 && boss->isEnemyDie(); ++i) frames(1);
        return *boss;
    }
    // Relies on new bullets being added at the end and none being removed since `before` was read,
    // so no frames should run in between.
    std::vector<Bullet*> shotsAfter(size_t before) const {
        std::vector<Bullet*> out;
        const auto& all = layer->getEnemyBullets();
        for (size_t i = before; i < all.size(); ++i) out.push_back(all[i].get());
        return out;
    }
};

TEST_F(LittleBossTest, ItHoldsTheScriptUntilItDiesAndIsUntargetableOnTheWayIn) {
    watch(ev::kLittleBossAppear);
    watch(ev::kLittleBossDie);
    // The second row, due at 0.5 seconds, brings an item; its absence later shows that the script
    // is waiting.
    auto& f = build({"0,0,0,3101,0,0,5,0,0,0", "0.5,6011,0,0,0,0,0,0,0,0"});
    f.getPrincess()->stopShoot();
    frames(1);
    LittleBoss* boss = littleBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(posted["littleBossAppear"], 1);
    EXPECT_FALSE(f.getProductEnemyEnable());
    EXPECT_TRUE(boss->isEnemyDie());  // not a target while it enters
    const int full = boss->getHp();
    // A shot right on it passes through while it is on its way in.
    auto shot = Bullet::create(1001, 1);
    shot->setPosition(boss->getPosition());
    f.addPrincessBullet(shot);
    frames(1);
    EXPECT_EQ(boss->getHp(), full);
    // Read after the boss has appeared. The following 119 frames are almost two seconds, far more
    // than the second row needs, so an unchanged clock means it was truly halted.
    const float clock = f.getElapsedTime();
    frames(119);
    EXPECT_TRUE(f.getItems().empty());  // the next row waits
    EXPECT_FLOAT_EQ(f.getElapsedTime(), clock);  // and the script clock stands still
    EXPECT_FLOAT_EQ(boss->getPositionY(), 900.0f);
    EXPECT_FALSE(boss->isEnemyDie());

    boss->beHit(boss->getHp() + 1000, false);
    EXPECT_EQ(posted["littleBossDie"], 1);
    EXPECT_TRUE(f.getProductEnemyEnable());
    // Half a second is 30 frames, so 40 are enough for the waiting row to come out.
    frames(40);
    EXPECT_FALSE(f.getItems().empty());  // release goes on where it stopped
}

TEST_F(LittleBossTest, ItsShotTableRepeatsAfterFiveShots) {
    const int shots[5] = {1, 1, 3, 5, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LittleBoss::skillFor(3104, i).shot, shots[i]);
    // Index 5 wraps round to entry 0 instead of running past the table.
    EXPECT_EQ(LittleBoss::skillFor(3104, 5).shot, 1);
    EXPECT_FLOAT_EQ(LittleBoss::skillFor(3102, 0).delay, 1.3f);
    // A kind without a table gives shot number 0.
    EXPECT_EQ(LittleBoss::skillFor(3099, 0).shot, 0);

    auto& f = build({"0,0,0,3101,0,0,0,0,0,0"});
    f.getPrincess()->stopShoot();
    f.getPrincess()->getGodItem();
    frames(1);
    LittleBoss* boss = littleBoss();
    ASSERT_NE(boss, nullptr);
    // 60 frames for the entry, 600 for five shots and 30 to spare make 690. A sixth shot would
    // need 120 more after the fifth, so the index is caught while it is back at 0.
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
    // Four seconds, twice the usual delay between table shots, so a boss with a table would have
    // fired by now.
    frames(240);
    EXPECT_TRUE(f.getEnemyBullets().empty());  // nothing on its own
    // Ten hits of one point can't kill a boss with 5000, so each answers with its shot and none is
    // lost to its death.
    for (int i = 0; i < 10; ++i) boss->beHit(1, false);
    EXPECT_EQ(f.getEnemyBullets().size(), 10u);
}

}  // namespace

namespace {

TEST_F(LittleBossTest, ItSwaysBetweenOneHundredAnd620) {
    LittleBoss& boss = arrived(3107);  // 3107 never shoots by itself
    const float x = boss.getPositionX();
    frames(1);
    EXPECT_FLOAT_EQ(boss.getPositionX(), x + 1.0f);
    float lo = 1e9f, hi = -1e9f;
    // The stretch from 100 to 620 is 520 wide and a round trip takes about 1040 frames at one
    // pixel each, so 1200 frames reach both ends from any start. The limits below allow one step
    // beyond each end.
    for (int i = 0; i < 1200; ++i) {
        frames(1);
        lo = std::min(lo, boss.getPositionX());
        hi = std::max(hi, boss.getPositionX());
        ASSERT_FLOAT_EQ(boss.getPositionY(), 900.0f);
    }
    EXPECT_GE(lo, 99.0f);
    EXPECT_LT(lo, 101.0f);
    EXPECT_LE(hi, 621.0f);
    EXPECT_GT(hi, 619.0f);
}

TEST_F(LittleBossTest, ShotNumbersMakeAnAimedShotAPairOrAFan) {
    LittleBoss& boss = arrived(3107);
    // To the right of the boss and far below it, so the signs of the aimed shot's speed are known
    // beforehand.
    layer->getPrincess()->setPosition({boss.getPositionX() + 300, 200});
    boss.stopMove();  // hold it still
    // Stays valid for the whole test, because the boss is stopped and no frames run.
    const eng::Vec2 at = boss.getPosition();

    size_t before = layer->getEnemyBullets().size();
    boss.shootBullet(1);
    auto one = shotsAfter(before);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->getBulletId(), 3107);
    EXPECT_FLOAT_EQ(one[0]->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(one[0]->getPositionY(), at.y - 100);
    eng::Vec2 v = one[0]->getBulletMoveSpeed();
    // The length of the speed vector: aiming changes the direction but not the speed of 15.
    EXPECT_NEAR(std::sqrt(v.dot(v)), 15.0f, 1e-3f);
    EXPECT_GT(v.x, 0.0f);  // towards her, to the right and down
    EXPECT_LT(v.y, 0.0f);

    before = layer->getEnemyBullets().size();
    boss.shootBullet(2);
    auto two = shotsAfter(before);
    ASSERT_EQ(two.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        // The pair starts 40 to either side of the boss and flies straight down, whatever the
        // heroine's position.
        EXPECT_FLOAT_EQ(two[k]->getPositionX(), at.x - 40 + 80.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(two[k]->getBulletMoveSpeed().x, 0.0f);
        EXPECT_FLOAT_EQ(two[k]->getBulletMoveSpeed().y, -15.0f);
    }

    struct Fan {
        int n;
        std::vector<float> angles;
    };
    // Fans are listed in the order the bullets are added, from the largest angle to the smallest.
    for (const Fan& fan : {Fan{3, {15, 0, -15}}, Fan{4, {30, 10, -10, -30}}, Fan{5, {30, 15, 0, -15, -30}}}) {
        before = layer->getEnemyBullets().size();
        boss.shootBullet(fan.n);
        auto shots = shotsAfter(before);
        ASSERT_EQ(shots.size(), fan.angles.size()) << fan.n;
        for (size_t k = 0; k < shots.size(); ++k) {
            const float a = fan.angles[k];
            EXPECT_FLOAT_EQ(shots[k]->getRotation(), a) << fan.n;
            // Angle 0 points straight down, which is -90 degrees, and positive angles lean left.
            // For 15 the heading is -105 degrees, so the speed is about (-3.9, -14.5) and the
            // start lies about (-25.9, -96.6) from the boss.
            const float h = eng::degToRad(-90.0f - a);
            EXPECT_NEAR(shots[k]->getBulletMoveSpeed().x, 15.0f * std::cos(h), 1e-3f) << fan.n << " " << k;
            EXPECT_NEAR(shots[k]->getBulletMoveSpeed().y, 15.0f * std::sin(h), 1e-3f) << fan.n << " " << k;
            // 100 px out from the boss along the shot's own heading.
            EXPECT_NEAR(shots[k]->getPositionX() - at.x, 100.0f * std::cos(h), 1e-2f) << fan.n << " " << k;
            EXPECT_NEAR(shots[k]->getPositionY() - at.y, 100.0f * std::sin(h), 1e-2f) << fan.n << " " << k;
        }
    }
}

TEST_F(LittleBossTest, ItFiresItsTableInOrderAtItsDelays) {
    LittleBoss& boss = arrived(3102);  // (2, 1.3), (1, 2), (5, 2), (5, 2), (3, 2)
    const int expected[6] = {2, 1, 5, 5, 3, 2};
    // The delays in frames: 1.3 * 60 = 78 and 2 * 60 = 120. The sixth entry repeats the first,
    // which shows the table starting over.
    const int delays[6] = {78, 120, 120, 120, 120, 78};
    for (int i = 0; i < 6; ++i) {
        const size_t before = layer->getEnemyBullets().size();
        int waited = 0;
        // The limit of 400 frames lets a boss that stops firing fail the check below instead of
        // hanging the test.
        while (layer->getEnemyBullets().size() == before && waited < 400) {
            frames(1);
            ++waited;
        }
        // One frame either way is allowed, since summed frame times may reach the delay a frame
        // early or late.
        EXPECT_NEAR(waited, delays[i], 1) << "shot " << i;
        EXPECT_EQ(layer->getEnemyBullets().size() - before, static_cast<size_t>(expected[i])) << "shot " << i;
        // Cleared after each volley so that old bullets leaving the field can't disturb the next
        // count.
        layer->removeAllEnemyBullet();
    }
    // Six shots out of a table of five leave entry 1 as the next.
    EXPECT_EQ(boss.getSkillIndex(), 1);
}

TEST_F(LittleBossTest, Kind3108ShootsOnItsAttackFromWhereTheSwingBegan) {
    watch(ev::kLittleBossDie);
    LittleBoss& boss = arrived(3108);
    layer->removeAllEnemyBullet();
    // The place where the swing begins. The bullets are expected around it and not around where
    // the boss stands when they appear.
    const eng::Vec2 at = boss.getPosition();
    boss.shootBullet(2);
    EXPECT_TRUE(boss.isAttackPending());
    EXPECT_TRUE(layer->getEnemyBullets().empty());  // not before the swing lets go
    int waited = 0;
    while (layer->getEnemyBullets().empty() && waited < 60) {
        frames(1);
        ++waited;
    }
    ASSERT_EQ(layer->getEnemyBullets().size(), 2u);
    EXPECT_NE(boss.getPositionX(), at.x);  // it kept swaying meanwhile
    // The usual pair, 40 to either side and 100 below, measured from the stored place even though
    // the boss has moved on.
    EXPECT_FLOAT_EQ(layer->getEnemyBullets()[0]->getPositionX(), at.x - 40);
    EXPECT_FLOAT_EQ(layer->getEnemyBullets()[1]->getPositionX(), at.x + 40);
    EXPECT_FLOAT_EQ(layer->getEnemyBullets()[0]->getPositionY(), at.y - 100);

    // Killed mid-swing, it lets nothing go.
    layer->removeAllEnemyBullet();
    boss.shootBullet(1);
    boss.beHit(boss.getHp() + 1, false);
    EXPECT_EQ(posted["littleBossDie"], 1);
    // The kill itself has to cancel the pending attack, before another frame runs.
    EXPECT_FALSE(boss.isAttackPending());
    // As long as the first swing was given to let go, so a shot that survived the kill would have
    // appeared.
    frames(60);
    EXPECT_TRUE(layer->getEnemyBullets().empty());
}

}  // namespace
