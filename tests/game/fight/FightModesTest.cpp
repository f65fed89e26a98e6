// The fight's modes as the field meets them: the shock wave after a rocket,
// petrification by the beam, revival after a death, the skill item's stock
// and the shield against a boss; what each pickup changes.

#include <gtest/gtest.h>

#include "game/actors/boss/Boss.h"
#include "game/actors/boss/BossHazards.h"
#include "game/actors/bullet/TraceBullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/princess/Princess.h"
#include "game/app/FightWiring.h"
#include "game/core/GameEvents.h"
#include "game/data/UserDataManager.h"
#include "support/FightFixture.h"

namespace {

// The helpers act on `layer`, the field that build() sets up, so each test calls field() before
// enemyAt() or bossIn().
class FightModesTest : public fighttest::FightFixture {
protected:
    // The only row is due at 600 seconds and its slots are empty, so no scripted wave can disturb
    // a test. Her own fire is stopped too, which leaves the damage seen to whatever the test puts
    // in.
    FightLayer& field() {
        auto& f = build({"600,0,0,0,0,0,0,0,0,0"});
        f.getPrincess()->stopShoot();
        frames(40);  // she has risen to (360, 200)
        return f;
    }
    // Adds an enemy directly, past the script. The returned shared pointer keeps it alive, so a
    // test can still ask about it after the field has dropped it.
    std::shared_ptr<Enemy> enemyAt(eng::Vec2 at, int id = 3001) {
        auto e = EnemyFactory::createEnemy(id);
        e->setPosition(at);
        layer->addEnemy(e);
        return e;
    }
    // A boss can't be hit while it is coming in, so this runs frames one by one until it can be,
    // for at most 30 frames.
    std::shared_ptr<Boss> bossIn(int id = 4004) {
        auto boss = BossFactory::createBoss(id);
        boss->setPosition({360, 1000});
        layer->addBoss(0, boss);
        boss->moveBossIn();
        for (int i = 0; i < 30 && !boss->isHitEnable(); ++i) frames(1);
        return boss;
    }
};

TEST_F(FightModesTest, AShockWaveFromY280ReachesTheTopInASecondAndClearsItsBand) {
    auto& f = field();
    auto boss = bossIn();
    const int bossHp = boss->getHp();
    // Zero scroll speed keeps scrolling out of the distances that the wave test measures.
    g_GameInfo.scrollSpeed = 0;
    // The targets stand near both ends of the wave's path, at y 420 and 1150, with the obstacle
    // between them at 700, so a band that started late or stopped early would leave one standing.
    auto low = enemyAt({100, 420});
    auto high = enemyAt({600, 1150});
    auto block = ObstacleFactory::createObstacle(5001);
    block->setPosition({360, 700});
    f.addObstacle(block);
    f.getPrincess()->setPosition({360, 280});

    f.shootShockWave();
    EXPECT_EQ(sounds["sound/shock_wave.mp3"], 1);
    int took = 0;
    // The limit of 120 frames ends the loop if the wave never stops; the count would then fail the
    // check for 60 instead of hanging the run.
    while (f.isShockWaveRunning() && took < 120) {
        frames(1);
        ++took;
    }
    EXPECT_NEAR(took, 60, 1);
    // From y 280 to 1280 in 60 frames is about 17 px a frame, so the tolerance of 20 allows for
    // little more than one step.
    EXPECT_NEAR(f.getShockWaveRect().getMinY(), 1280.0f - 100.0f, 20.0f);  // the band ends at the top
    EXPECT_TRUE(low->isEnemyDie());
    EXPECT_TRUE(high->isEnemyDie());
    EXPECT_TRUE(f.getObstacles().empty());
    EXPECT_EQ(boss->getHp(), bossHp);  // bosses stand the wave
}

TEST_F(FightModesTest, CaughtAgainWithinThreeSecondsRestoresTheMoveFactorFirst) {
    auto& f = field();
    const float normal = f.getMoveFactor();

    f.rolePetrying();
    EXPECT_FALSE(f.isTouchEnabled());
    EXPECT_TRUE(f.getPrincess()->isRolePetrifying());
    // Being petrified leaves the factor alone; the halving comes only with the release below.
    EXPECT_FLOAT_EQ(f.getMoveFactor(), normal);
    f.rolePetryingOver();
    EXPECT_TRUE(f.isTouchEnabled());
    EXPECT_FLOAT_EQ(f.getMoveFactor(), normal * 0.5f);

    frames(70);  // one tick of the slow-down, then caught again
    ASSERT_TRUE(f.isPetrifySlowDownRunning());
    f.rolePetrying();
    // The second catch has to end the running slow-down and put the full factor back. Otherwise
    // the next release would halve a halved value: 1 to 0.5 to 0.25.
    EXPECT_FALSE(f.isPetrifySlowDownRunning());
    EXPECT_FLOAT_EQ(f.getMoveFactor(), normal);
    f.rolePetryingOver();
    EXPECT_FLOAT_EQ(f.getMoveFactor(), normal * 0.5f);  // never below half

    // Freed for good: half speed for about three seconds, then full.
    frames(170);
    // At 60 frames a second, 170 frames are about 2.8 seconds and the 20 after them make about
    // 3.2, so the two checks close in on the three-second end from both sides.
    EXPECT_FLOAT_EQ(f.getMoveFactor(), normal * 0.5f);
    frames(20);
    EXPECT_FLOAT_EQ(f.getMoveFactor(), normal);
    EXPECT_FALSE(f.isPetrifySlowDownRunning());
}

TEST_F(FightModesTest, TheBeamPetrifiesWhileItTouchesAndClearingItFrees) {
    auto& f = field();
    auto beam = BossLight::create();
    beam->setPosition({360, 1280});  // hanging straight down over her
    f.addChild(beam);
    f.setBossLight(beam);
    frames(1);
    EXPECT_TRUE(f.getPrincess()->isRolePetrifying());
    // At x 100 the beam hangs well to the left of her at 360, and the next frame's check lets her
    // go.
    beam->setPositionX(100);
    frames(1);
    EXPECT_FALSE(f.getPrincess()->isRolePetrifying());
    beam->setPositionX(360);
    frames(1);
    ASSERT_TRUE(f.getPrincess()->isRolePetrifying());
    // No frame runs before the checks that follow: taking the beam away must free her by itself,
    // because no later touch test would be there to do it.
    f.setBossLight(nullptr);
    EXPECT_FALSE(f.getPrincess()->isRolePetrifying());
    EXPECT_TRUE(f.isTouchEnabled());
}

TEST_F(FightModesTest, RevivalRestartsTheBossesTheDeathFroze) {
    watch(ev::kRoleDie);
    auto& f = field();
    auto boss = bossIn();
    // Lets the boss get into its usual movement before the freeze.
    frames(30);
    // The death flow: hurt, then the scene freezes the field and the bosses.
    f.roleBeHit();
    ASSERT_TRUE(f.getRoleIsDie());
    f.stopMove();
    f.stopMoveBoss();
    // Sideways movement is the sign of life here: x must hold still through 30 frozen frames and
    // differ 30 frames after the revival.
    const float x = boss->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(boss->getPositionX(), x);

    // Revival reaches the field as a notification, and the death flag must be down as soon as
    // post() returns, before another frame runs.
    eng::NotificationCenter::getInstance().post(ev::kRoleRelife);
    EXPECT_FALSE(f.getRoleIsDie());
    frames(30);
    EXPECT_NE(boss->getPositionX(), x);
}

TEST_F(FightModesTest, ABossTouchCostsTheShieldOnly) {
    auto& f = field();
    auto boss = bossIn();
    Princess* p = f.getPrincess();
    p->getShield();
    // A standing boss keeps its hit box where she is about to be placed, so the contact lasts
    // through all the frames below.
    boss->stopMove();
    p->setPosition(boss->getBossHitRoleRect().center());
    frames(1);
    EXPECT_FALSE(p->hasShield());
    // Losing the shield leaves her invulnerable for a while. Without that, the next frame of the
    // same contact would kill her, which the five further frames check.
    EXPECT_TRUE(p->isGod());
    EXPECT_FALSE(f.getRoleIsDie());
    frames(5);  // still touching it
    EXPECT_FALSE(f.getRoleIsDie());
}

TEST_F(FightModesTest, AMissileAlertsItsEnemyAndHurtsIt) {
    auto& f = field();
    auto e = enemyAt({360, 900});
    // The extra hit points let the enemy outlive the hit, so the loss can be read off as exactly
    // 13.
    e->setEnemyAmendHp(1000);
    g_GameInfo.scrollSpeed = 0;
    auto missile = TraceBullet::create();
    missile->setBulletAttack(13);
    missile->setPosition({360, 850});
    f.addPrincessBullet(missile);
    // The link goes both ways: the enemy notes that a missile is on its way, and the missile knows
    // its target. Both take raw pointers, while the shared pointers in this test keep the two
    // objects alive.
    e->setTraceBullet(missile.get());
    missile->setTarget(e.get());
    ASSERT_TRUE(e->isHasBullet());
    const int before = e->getHp();
    // Putting the missile right on its target makes the hit fall in the very next frame, whatever
    // its flight would have been.
    missile->setPosition(e->getPosition());
    frames(1);
    EXPECT_EQ(before - e->getHp(), 13);
    EXPECT_FALSE(e->isHasBullet());  // free for the next missile
    EXPECT_TRUE(f.getPrincessBullets().empty());
}

TEST_F(FightModesTest, TheSkillItemIsSavedAtOnceEvenIfTheRunIsLost) {
    UserDataManager& data = UserDataManager::getInstance();
    data.loadUserData();
    // Connects the field to the real services, so that the pickup below reaches the user data.
    connectFightServices();
    const int before = data.getSkillNum();
    auto& f = field();
    watch(ev::kBuySkill);
    f.getItem(6008);
    EXPECT_EQ(posted["buySkill"], 1);
    f.roleBeHit();
    f.declareLost();
    // Loading again replaces the counts in memory with the saved ones, so the extra charge can
    // only be seen if it was written before the run was lost.
    ASSERT_TRUE(data.loadUserData());  // what the file holds
    EXPECT_EQ(data.getSkillNum(), before + 1);
}

TEST_F(FightModesTest, EachPickupMakesExactlyItsOwnChange) {
    // Gains in units of the item's table value v (the skill item always
    // adds one charge); the power-up it starts must run for v seconds.
    enum class Power { None, Rocket, Candy, Magnet, Shield, MagicShield };
    struct Case {
        int id;
        int coins, diamonds, revives, skills;
        Power power;
        const char* sound;
        // Null means that none of the watched events may be posted.
        const char* event;
    };
    const Case cases[] = {
        {6000, 1, 0, 0, 0, Power::None, "sound/get_coin.mp3", "updateCoin"},
        {6001, 0, 1, 0, 0, Power::None, "sound/get_diamond.mp3", nullptr},
        {6002, 0, 1, 0, 0, Power::None, "sound/get_diamond.mp3", nullptr},
        {6003, 0, 1, 0, 0, Power::None, "sound/get_color_diamond.mp3", nullptr},
        {6004, 0, 0, 1, 0, Power::None, "sound/get_item.mp3", nullptr},
        {6005, 0, 0, 0, 0, Power::Rocket, "sound/get_item.mp3", nullptr},
        {6006, 0, 0, 0, 0, Power::Candy, "sound/get_item.mp3", nullptr},
        {6007, 0, 0, 0, 0, Power::Magnet, "sound/get_item.mp3", nullptr},
        {6008, 0, 0, 0, 1, Power::None, "sound/get_item.mp3", "buySkill"},
        {6009, 0, 0, 0, 0, Power::None, "sound/get_clover.mp3", "getClover"},
        {6010, 0, 0, 0, 0, Power::Shield, "sound/get_shield.mp3", nullptr},
        {6011, 1, 0, 0, 0, Power::None, "sound/get_coin.mp3", "updateCoin"},
        {6012, 1, 0, 0, 0, Power::None, "sound/get_coin.mp3", "updateCoin"},
        {6013, 0, 0, 0, 0, Power::MagicShield, "sound/get_shield.mp3", nullptr},
    };
    int revives = 0, skills = 0;
    // Local counters stand in for the saved stocks, so each case can start again from zero.
    fightServices().addRelifeItems = [&](int n) { revives += n; };
    fightServices().addSkillItems = [&](int n) { skills += n; };
    for (eng::EventName e : {ev::kUpdateCoin, ev::kBuySkill, ev::kGetClover}) watch(e);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Every case gets a new field and cleared totals, so that a power-up or coin from the case
        // before can't be counted in this one.
        if (layer) layer->removeFromParent();
        g_GameInfo = GameInfo{};
        revives = skills = 0;
        posted.clear();
        sounds.clear();
        Princess& p = *build({"600,0,0,0,0,0,0,0,0,0"}).getPrincess();
        const int v = fightItemValue(c.id);
        // With a value of 0 the products and times below would be 0 as well, and a pickup that did
        // nothing would pass.
        ASSERT_GT(v, 0);

        layer->getItem(c.id);
        EXPECT_EQ(g_GameInfo.runCoin, c.coins * v);
        EXPECT_EQ(g_GameInfo.runDiamond, c.diamonds * v);
        EXPECT_EQ(revives, c.revives * v);
        EXPECT_EQ(skills, c.skills);
        EXPECT_EQ(sounds[c.sound], 1);
        EXPECT_EQ(sounds.size(), 1u) << "one sound";
        // The size counts the watched events of all three kinds, so a pickup that also posts
        // another one's event fails here.
        EXPECT_EQ(posted.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(posted[c.event], 1) << c.event;
        }

        // For the rocket item this gives v for Power::Rocket and 0 for the rest, so each timer is
        // checked in every case. No frame has run since the pickup, so the full time must still be
        // there.
        auto seconds = [&](Power power) { return c.power == power ? static_cast<float>(v) : 0.0f; };
        EXPECT_FLOAT_EQ(p.getRocketTime(), seconds(Power::Rocket));
        EXPECT_FLOAT_EQ(p.getMagicCandyTime(), seconds(Power::Candy));
        EXPECT_FLOAT_EQ(p.getMagnetTime(), seconds(Power::Magnet));
        EXPECT_FLOAT_EQ(p.getMagicShieldTime(), seconds(Power::MagicShield));
        EXPECT_EQ(p.isGod(), c.power == Power::Rocket);
        EXPECT_EQ(p.isMagicCandyOn(), c.power == Power::Candy);
        EXPECT_EQ(p.isMagnetOn(), c.power == Power::Magnet);
        EXPECT_EQ(p.isHasMagic(), c.power == Power::MagicShield);
        // The plain shield has no timer among these checks; it shows only as this flag.
        EXPECT_EQ(p.hasShield(), c.power == Power::Shield);
    }
}

}  // namespace
