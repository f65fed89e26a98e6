// The built-in player on a small fight: it dodges, picks up, and as a
// person model reacts late.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/actors/bullet/Bullet.h"
#include "game/actors/item/Item.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/devtools/autoplay/Skill.h"
#include "support/FightFixture.h"

namespace {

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

// A campaign's next try of a level does not slip at the same moments: the
// fights played so far are part of the person's mistakes; the same count
// repeats them exactly.
TEST_F(AutoPlayTest, ATryAgainSlipsElsewhereAndTheSameTryRepeatsItself) {
    auto pathWith = [&](int salt) {
        auto& f = build({"60,0,0,0,0,0,0,0,0,0"});
        frames(40);
        for (float x : {160.0f, 560.0f, 260.0f}) {
            auto coin = Item::create(6001);
            coin->setPosition({x, 700});
            f.addItem(coin, 10000);
        }
        setAttemptSalt(salt);
        auto player = AutoPlayer::create(layer, autoplay::skillFor(autoplay::SkillLevel::Casual));
        setAttemptSalt(0);
        scene->addChild(player);
        std::vector<float> xs;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            xs.push_back(f.getPrincessPos().x);
        }
        scene->removeChild(player.get());
        return xs;
    };
    const std::vector<float> first = pathWith(0);
    EXPECT_EQ(pathWith(0), first);
    EXPECT_NE(pathWith(7), first);
}

}  // namespace
