#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/item/Item.h"
#include "game/devtools/HeadlessFight.h"
#include "game/app/Loadout.h"
#include "support/FightFixture.h"
#include "game/devtools/autoplay/AutoPlayer.h"

namespace {

TEST(Loadout, ParsesEveryPartAndRejectsMalformedText) {
    LoadoutOverride o;
    std::string error;
    ASSERT_TRUE(parseLoadout("heroine=1002:7,pets=2001:3/2003:5,equ=8001:4", o, error)) << error;
    EXPECT_EQ(*o.heroineId, 1002);
    EXPECT_EQ(*o.heroineLv, 7);
    EXPECT_EQ((*o.pets)[0].id, 2001);
    EXPECT_EQ((*o.pets)[1].lv, 5);
    EXPECT_EQ(*o.equId, 8001);
    EXPECT_EQ(*o.equLv, 4);

    ASSERT_TRUE(parseLoadout("pets=2004", o, error));
    EXPECT_FALSE(o.heroineId.has_value());
    EXPECT_EQ((*o.pets)[0].lv, 1);
    EXPECT_EQ((*o.pets)[1].id, 0);
    ASSERT_TRUE(parseLoadout("equ=0", o, error));
    EXPECT_EQ(*o.equId, 0);
    ASSERT_TRUE(parseLoadout("", o, error));

    for (const char* bad : {"heroine=999", "heroine=1001:11", "heroine=1001:x", "pets=2001/2001", "pets=2006:1",
                            "equ=8001:13", "speed=3", "heroine", "heroine=1001,,", "pets=2001:3/2002:4/2003:1"}) {
        error.clear();
        EXPECT_FALSE(parseLoadout(bad, o, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

class AutoPlayTest : public fighttest::FightFixture {};

TEST_F(AutoPlayTest, StepsAsideFromAShotComingDown) {
    auto& f = build({"60,0,0,0,0,0,0,0,0,0"});
    frames(40);
    ASSERT_NEAR(f.getPrincessPos().y, 200.0f, 0.5f);
    auto shot = Bullet::create(3000, 0);
    shot->setPosition({360, 420});
    shot->setBulletMoveSpeed({0, -10});
    f.addEnemyBullet(shot);
    auto player = AutoPlayer::create(layer);
    scene->addChild(player);
    frames(12);
    // A point-sized shot misses her 100-pixel box once it is 50 off her middle.
    EXPECT_GT(std::fabs(f.getPrincessPos().x - shot->getPositionX()), 50.0f);
    frames(30);  // until it has flown past and off
    EXPECT_FALSE(f.getRoleIsDie());
    EXPECT_EQ(player->getHitCount(), 0);
}

// Level 14 sends two wheels close behind each other among gunners; each
// reaches past both edges of her lanes, so she must find a gap between its
// blades as it turns and falls past her. With the loadout a player has by
// then, the built-in player gets through the level.
TEST(HeadlessFight, TheBuiltInPlayerGetsThroughTheBladeWheelsOfLevel14) {
    testsupport::ScratchDir dir("velmora_fight");
    fighttest::useTestFolders(dir);
    LoadoutOverride o;
    std::string error;
    ASSERT_TRUE(parseLoadout("heroine=1001:3,pets=2001:4/2002:2,equ=8001:3", o, error)) << error;
    eng::seedRandom(1);
    const FightRunResult run = runHeadlessFight(14, resolveLoadout(o), true, 60 * 60 * 4);
    EXPECT_EQ(run.result, "win");
}

TEST_F(AutoPlayTest, GoesForAPickup) {
    auto& f = build({"60,0,0,0,0,0,0,0,0,0"});
    frames(40);
    auto coin = Item::create(6001);
    coin->setPosition({560, 260});
    f.addItem(coin, 10000);
    auto player = AutoPlayer::create(layer);
    scene->addChild(player);
    frames(40);
    EXPECT_TRUE(f.getItems().empty());
    EXPECT_GT(g_GameInfo.runDiamond, 0);
}

// A person sees a shot a reaction time after it appears: until then she
// stays where she was; then she steps aside in time all the same.
TEST_F(AutoPlayTest, ThePersonModelReactsOnlyAReactionTimeAfterAShotAppears) {
    struct Case {
        int reactionFrames;
    };
    for (const Case c : {Case{0}, Case{15}}) {
        auto& f = build({"60,0,0,0,0,0,0,0,0,0"});
        frames(40);
        autoplay::Skill skill = autoplay::skillFor(autoplay::SkillLevel::Casual);
        skill.reactionFrames = c.reactionFrames;
        skill.aimError = 0;  // a steady thumb, so only the shot moves her
        skill.lapseChance = 0;
        skill.decideEvery = 1;
        skill.lookAhead = 0;  // as far as the model sees
        auto player = AutoPlayer::create(layer, skill);
        scene->addChild(player);
        frames(20);  // settled where she likes to wait
        const eng::Vec2 before = f.getPrincessPos();
        auto shot = Bullet::create(3000, 0);
        shot->setPosition({before.x, before.y + 400});
        shot->setBulletMoveSpeed({0, -8});
        f.addEnemyBullet(shot);
        int firstMove = -1;
        for (int i = 1; i <= 45 && firstMove < 0; ++i) {
            frames(1);
            if (std::fabs(f.getPrincessPos().x - before.x) > 0.5f) firstMove = i;
        }
        SCOPED_TRACE(c.reactionFrames);
        ASSERT_GT(firstMove, 0);
        EXPECT_GT(firstMove, c.reactionFrames);
        EXPECT_LE(firstMove, c.reactionFrames + 6);
        frames(60);
        EXPECT_FALSE(f.getRoleIsDie());
        EXPECT_EQ(player->getHitCount(), 0);
        scene->removeChild(player.get());
    }
}

// Every skill flies a seed's fight the same way: the person model's
// mistakes come from a generator of its own.
TEST(HeadlessFight, PlaysALevelToItsEndTheSameWayForASeed) {
    testsupport::ScratchDir dir("velmora_fight");
    fighttest::useTestFolders(dir);
    FightLoadout loadout;
    loadout.princessId = 1001;
    loadout.princessLv = 3;
    loadout.princessAttack = 30;
    for (auto skill : {autoplay::SkillLevel::Expert, autoplay::SkillLevel::Casual, autoplay::SkillLevel::Novice}) {
    SCOPED_TRACE(autoplay::skillName(skill));
    autoplay::setRunSkill(skill);
    FightRunResult runs[2];
    for (auto& run : runs) {
        eng::seedRandom(1);
        run = runHeadlessFight(1, loadout, true, 60 * 60 * 5);
    }
    autoplay::setRunSkill(autoplay::SkillLevel::Expert);
    EXPECT_NE(runs[0].result, "none");
    EXPECT_GT(runs[0].totalEnemyNum, 0);
    EXPECT_EQ(runs[0].result, runs[1].result);
    EXPECT_EQ(runs[0].frames, runs[1].frames);
    EXPECT_EQ(runs[0].killCount, runs[1].killCount);
    EXPECT_EQ(runs[0].runCoin, runs[1].runCoin);
    EXPECT_EQ(runs[0].runScore, runs[1].runScore);
    EXPECT_LE(runs[0].stars, 3);
    }

    FightRunResult run;
    eng::seedRandom(1);
    run = runHeadlessFight(1, loadout, true, 60 * 60 * 5);
    nlohmann::json report;
    addFightReport(report, run);
    for (const char* key : {"result", "stars", "killCount", "totalEnemyNum", "runCoin", "runDiamond", "runScore",
                            "simMsPerFrame", "peakRssMb"}) {
        EXPECT_TRUE(report.contains(key)) << key;
    }
}

}  // namespace
