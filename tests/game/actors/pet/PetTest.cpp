/*
 * Checks the pets' numbers and attacks inside a built fight. Tests of a strike or a throw let the
 * pet settle beside the heroine, place enemies relative to where it then stands, and call
 * petAttack() directly instead of waiting for its timer. Results are read from hit points, sound
 * counts and the heroine's bullet list. The order matters: a pet's position must be read after the
 * settling frames, or the enemies may end up outside its range.
 */
#include <gtest/gtest.h>

#include "game/actors/boss/Boss.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/TraceBullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/data/UserDataManager.h"
#include "support/FightFixture.h"

namespace {

// Both helpers return references to objects held by the layer. A reference is good only while its
// owner keeps the object, so values needed after another build() are copied out first.
class PetTest : public fighttest::FightFixture {
protected:
    // A fight with one pet in the left slot, the heroine not shooting.
    Pet& withPet(int id, int lv, int equId = 0, float equValue = 0.0f) {
        FightLoadout l;
        l.petIds[0] = id;
        l.petLvs[0] = lv;
        l.equId = equId;
        l.equValue = equValue;
        build({"600,0,0,0,0,0,0,0,0,0"}, l);
        layer->getPrincess()->stopShoot();
        // at() throws on an empty list, so a pet that was not created stops the test here.
        return *layer->getPets().at(0);
    }
    Enemy& enemyAt(eng::Vec2 at, int id = 3001) {
        // 3015 comes only from other opponents, never from the factory.
        std::shared_ptr<Enemy> e = EnemyFactory::createEnemy(id);
        if (!e) {
            e = eng::make<Enemy>();
            EXPECT_TRUE(e->initWithId(id)) << id;
        }
        e->setPosition(at);
        // Gives the target enough hit points to outlast the attacks, so that a difference in
        // getHp() equals the damage dealt.
        e->setEnemyAmendHp(100000);
        layer->addEnemy(e);
        return *e;
    }
};

TEST_F(PetTest, NumbersFromLevelAndEquipment) {
    // The bullet level depends on the pet's id as well as its level: at level 10, pet 2004 has 4
    // and pet 2003 has 5.
    EXPECT_EQ(Pet::bulletLvFor(2003, 1), 2);
    EXPECT_EQ(Pet::bulletLvFor(2004, 10), 4);
    EXPECT_EQ(Pet::bulletLvFor(2001, 4), 2);
    EXPECT_EQ(Pet::bulletLvFor(2003, 10), 5);

    Pet& plain = withPet(2001, 3);
    // The plain pet's numbers are saved before the second withPet() builds a new fight.
    const int attack = plain.getPetAttack();
    const float interval = plain.getAttackInterval();
    ASSERT_GT(attack, 0);
    Pet& strong = withPet(2001, 3, 8004, 0.2f);
    // Equipment 8004 works both ways: 0.2 raises the attack by a fifth, with the fraction cut off,
    // and shortens the interval by a fifth.
    EXPECT_EQ(strong.getPetAttack(), static_cast<int>(static_cast<float>(attack) * 1.2f));
    EXPECT_FLOAT_EQ(strong.getAttackInterval(), interval * 0.8f);

    struct Case {
        int attack;
        float interval;
        float v;
        int strongAttack;
        float strongInterval;
    };
    // The attack is multiplied by 1 + v and the interval by 1 - v: 50 and 2.0 s at 0.2 give 60 and
    // 1.6 s. A v of 0 changes neither.
    for (const Case& c : {Case{50, 2.0f, 0.2f, 60, 1.6f}, Case{10, 1.0f, 0.3f, 13, 0.7f},
                          Case{10, 1.0f, 0.7f, 17, 0.3f}, Case{33, 1.5f, 0.0f, 33, 1.5f}}) {
        Pet::Numbers n = Pet::withPetEquipment(c.attack, c.interval, c.v);
        EXPECT_EQ(n.attack, c.strongAttack) << c.attack << " x " << c.v;
        EXPECT_NEAR(n.interval, c.strongInterval, 1e-5f) << c.interval << " x " << c.v;
    }
}

TEST_F(PetTest, TheIcePetNeverTimesAnAttackAndFreezesEveryFrame) {
    Pet& ice = withPet(2002, 10);
    EXPECT_FALSE(ice.isAttacking());
    EXPECT_FLOAT_EQ(ice.getWindSize().width, 260.0f);
    EXPECT_FLOAT_EQ(ice.getWindSize().height, 390.0f);
    frames(60);  // settle beside her
    Enemy& e = enemyAt(ice.getPosition() + eng::Vec2{0, 100});
    const int before = e.getHp();
    frames(60);
    // One hit in each of the 60 frames, with no timer involved. The exact match would fail if a
    // single frame were missed or counted twice.
    EXPECT_EQ(before - e.getHp(), 60 * ice.getPetAttack());
}

TEST_F(PetTest, LightningStrikesTheFirstEnemiesInRangeAboveTheBottom) {
    Pet& light = withPet(2001, 4);  // bullet level 2
    frames(60);
    layer->getPrincess()->getGodItem();
    eng::Vec2 p = light.getPosition();
    // All three stand in range, and the second and third are equally far away, 130 units. Bullet
    // level 2 allows two strikes, so the order in which they were added decides, and the third is
    // left alone.
    Enemy& a = enemyAt(p + eng::Vec2{0, 100});
    Enemy& b = enemyAt(p + eng::Vec2{50, 120});
    Enemy& c = enemyAt(p + eng::Vec2{-50, 120});
    const int full = a.getHp();
    layer->petAttack(&light);
    EXPECT_LT(a.getHp(), full);
    EXPECT_LT(b.getHp(), full);
    EXPECT_EQ(c.getHp(), full);
    // The sound plays once for each enemy struck, so it also counts the strikes.
    EXPECT_EQ(sounds["sound/light.mp3"], 2);
}

TEST_F(PetTest, TheBombPetThrowsAFan) {
    Pet& bomber = withPet(2003, 4);  // three bombs
    frames(60);
    eng::Vec2 p = bomber.getPosition();
    layer->petAttack(&bomber);
    const auto& bombs = layer->getPrincessBullets();
    ASSERT_EQ(bombs.size(), 3u);
    // The outer bombs start 30 to the side and 10 lower than the middle one, turned 20 degrees. No
    // frame runs after the attack, so these are the starting places.
    const eng::Vec2 at[3] = {{p.x - 30, p.y - 10}, {p.x, p.y}, {p.x + 30, p.y - 10}};
    const float angles[3] = {-20, 0, 20};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(bombs[i]->getPositionX(), at[i].x, 1e-3f);
        EXPECT_NEAR(bombs[i]->getPositionY(), at[i].y, 1e-3f);
        EXPECT_FLOAT_EQ(bombs[i]->getRotation(), angles[i]);
    }
}

TEST_F(PetTest, AMimicTakesTheOtherPetsLook) {
    FightLoadout l;
    l.petIds[0] = 2005;
    l.petIds[1] = 2002;
    l.petLvs[0] = 1;
    build({"600,0,0,0,0,0,0,0,0,0"}, l);
    layer->getPrincess()->stopShoot();
    // The mimic is in the first slot and pet 2002 in the second. It keeps its own id, while its
    // skin id comes from the other pet.
    Pet& mimic = *layer->getPets().at(0);
    EXPECT_EQ(mimic.getPetId(), 2005);
    EXPECT_EQ(mimic.getPetSkinId(), 2002);
    EXPECT_TRUE(mimic.hasIceWind());
    EXPECT_TRUE(mimic.isAttacking());  // its own timer runs, and does nothing
    // The 400 comes on top of the heroine's own reach of 100.
    EXPECT_EQ(layer->getPrincess()->getDetectItemDis(), 100 + 400);

    // Its wind hurts with its own attack, every frame.
    frames(60);
    Enemy& e = enemyAt(mimic.getPosition() + eng::Vec2{0, 80});
    const int before = e.getHp();
    frames(10);
    EXPECT_EQ(before - e.getHp(), 10 * mimic.getPetAttack());
    // Its timer fires with skin 2002's rule: nothing is thrown.
    const size_t shots = layer->getPrincessBullets().size();
    layer->petAttack(&mimic);
    EXPECT_EQ(layer->getPrincessBullets().size(), shots);
}

TEST_F(PetTest, LightningFallsBackOnBossesOnlyWhenShortOfEnemies) {
    Pet& light = withPet(2001, 4);  // bullet level 2, range 310
    frames(60);
    layer->getPrincess()->getGodItem();
    const eng::Vec2 p = light.getPosition();
    auto boss = BossFactory::createBoss(4004);
    ASSERT_NE(boss, nullptr);
    // 250 above the pet is inside the range of 310, so distance is not what spares the boss in the
    // first strike.
    boss->setPosition(p + eng::Vec2{0, 250});
    layer->addBoss(0, boss);
    const int bossFull = boss->getHp();

    // Three enemies in range more than fill the two strikes of bullet level 2, leaving none for
    // the boss.
    Enemy& a = enemyAt(p + eng::Vec2{0, 100});
    enemyAt(p + eng::Vec2{40, 100});
    enemyAt(p + eng::Vec2{-40, 100});
    layer->petAttack(&light);
    EXPECT_EQ(boss->getHp(), bossFull);  // enough enemies: the boss is spared
    EXPECT_EQ(sounds["sound/light.mp3"], 2);

    // One enemy left in range: it and the boss are struck.
    const auto all = layer->getEnemies();
    // The loop walks a copy of the list, because removeEnemy() changes the layer's own list while
    // it runs.
    for (const auto& e : all)
        if (e.get() != &a) layer->removeEnemy(e.get());
    // The counts are cleared so that the 2 expected below belongs to the second attack alone.
    sounds.clear();
    const int aBefore = a.getHp();
    layer->petAttack(&light);
    EXPECT_EQ(aBefore - a.getHp(), light.getPetAttack());
    EXPECT_EQ(bossFull - boss->getHp(), light.getPetAttack());
    EXPECT_EQ(sounds["sound/light.mp3"], 2);
}

TEST_F(PetTest, LightningSparesEnemiesAtY50AndKinds3015And3019) {
    Pet& light = withPet(2001, 10);  // bullet level 4, range 450
    frames(60);
    layer->getPrincess()->getGodItem();
    // She is moved up and the pet given 30 frames to follow. An enemy at y 50 is then within the
    // range of 450, and only its height can spare it.
    layer->getPrincess()->setPosition({360, 400});
    frames(30);
    const eng::Vec2 p = light.getPosition();
    Enemy& low = enemyAt({p.x, 50});
    Enemy& ghost = enemyAt(p + eng::Vec2{0, 100}, 3015);
    Enemy& stone = enemyAt(p + eng::Vec2{50, 100}, 3019);
    // The height limit is exclusive: y 50 is spared and y 51 is struck.
    Enemy& justAbove = enemyAt({p.x - 50, 51});
    const int lowHp = low.getHp(), ghostHp = ghost.getHp(), stoneHp = stone.getHp(), aboveHp = justAbove.getHp();
    layer->petAttack(&light);
    EXPECT_EQ(low.getHp(), lowHp);
    EXPECT_EQ(ghost.getHp(), ghostHp);
    EXPECT_EQ(stone.getHp(), stoneHp);
    EXPECT_LT(justAbove.getHp(), aboveHp);
    // Bullet level 4 would allow more strikes, but only one enemy here may be hit.
    EXPECT_EQ(sounds["sound/light.mp3"], 1);
}

TEST_F(PetTest, MissilesLeaveATenthApartEachForItsOwnEnemy) {
    Pet& launcher = withPet(2004, 4);  // two missiles
    frames(60);
    // The pet's own timer is stopped, so no further missiles mix with the two studied over the
    // next frames.
    launcher.stopAttack();
    const eng::Vec2 p = launcher.getPosition();
    Enemy& below = enemyAt({p.x, p.y - 50});  // never chosen: lower than the pet
    Enemy& first = enemyAt({p.x - 100, 900});
    Enemy& second = enemyAt({p.x + 100, 1000});
    layer->petAttack(&launcher);
    const auto missiles = layer->getPrincessBullets();
    ASSERT_EQ(missiles.size(), 2u);
    // Both missiles are made at once, but wait unseen 20 above the pet until their turn to leave.
    for (const auto& m : missiles) {
        EXPECT_FALSE(m->isVisible());
        EXPECT_FLOAT_EQ(m->getPositionY(), p.y + 20);
        EXPECT_EQ(m->getBulletAttack(), launcher.getPetAttack());
    }
    frames(1);
    EXPECT_TRUE(missiles[0]->isVisible());
    // A missile that leaves is recorded on its target, which is how the second one comes to take
    // another enemy.
    EXPECT_EQ(first.getTraceBullet(), missiles[0].get());
    int waited = 1;
    while (!missiles[1]->isVisible() && waited < 30) {
        frames(1);
        ++waited;
    }
    // The first leaves on frame 1 and the second 0.1 s later, which is six frames: 1 + 6 = 7.
    EXPECT_NEAR(waited, 7, 1);  // 0.1 s after the first
    EXPECT_EQ(second.getTraceBullet(), missiles[1].get());
    EXPECT_FALSE(below.isHasBullet());
}

}  // namespace
