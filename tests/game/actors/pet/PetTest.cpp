#include <gtest/gtest.h>

#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/EnemyFactory.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightTestSupport.h"

namespace {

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
        return *layer->getPets().at(0);
    }
    Enemy& enemyAt(eng::Vec2 at) {
        auto e = EnemyFactory::createEnemy(3001);
        e->setPosition(at);
        e->setEnemyAmendHp(100000);
        layer->addEnemy(e);
        return *e;
    }
};

TEST_F(PetTest, NumbersFromLevelAndEquipment) {
    EXPECT_EQ(Pet::bulletLvFor(2003, 1), 2);
    EXPECT_EQ(Pet::bulletLvFor(2004, 10), 4);
    EXPECT_EQ(Pet::bulletLvFor(2001, 4), 2);
    EXPECT_EQ(Pet::bulletLvFor(2003, 10), 5);

    Pet& plain = withPet(2001, 3);
    const int attack = plain.getPetAttack();
    const float interval = plain.getAttackInterval();
    ASSERT_GT(attack, 0);
    Pet& strong = withPet(2001, 3, 8004, 0.2f);
    EXPECT_EQ(strong.getPetAttack(), static_cast<int>(static_cast<float>(attack) * 1.2f));
    EXPECT_FLOAT_EQ(strong.getAttackInterval(), interval * 0.8f);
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
    EXPECT_EQ(before - e.getHp(), 60 * ice.getPetAttack());
}

TEST_F(PetTest, LightningStrikesTheFirstEnemiesInRangeAboveTheBottom) {
    Pet& light = withPet(2001, 4);  // bullet level 2
    frames(60);
    layer->getPrincess()->getGodItem();
    eng::Vec2 p = light.getPosition();
    Enemy& a = enemyAt(p + eng::Vec2{0, 100});
    Enemy& b = enemyAt(p + eng::Vec2{50, 120});
    Enemy& c = enemyAt(p + eng::Vec2{-50, 120});
    const int full = a.getHp();
    layer->petAttack(&light);
    EXPECT_LT(a.getHp(), full);
    EXPECT_LT(b.getHp(), full);
    EXPECT_EQ(c.getHp(), full);
    EXPECT_EQ(sounds["sound/light.mp3"], 2);
}

TEST_F(PetTest, TheBombPetThrowsAFan) {
    Pet& bomber = withPet(2003, 4);  // three bombs
    frames(60);
    eng::Vec2 p = bomber.getPosition();
    layer->petAttack(&bomber);
    const auto& bombs = layer->getPrincessBullets();
    ASSERT_EQ(bombs.size(), 3u);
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
    Pet& mimic = *layer->getPets().at(0);
    EXPECT_EQ(mimic.getPetId(), 2005);
    EXPECT_EQ(mimic.getPetSkinId(), 2002);
    EXPECT_TRUE(mimic.hasIceWind());
    EXPECT_TRUE(mimic.isAttacking());  // its own timer runs, and does nothing
    EXPECT_EQ(layer->getPrincess()->getDetectItemDis(), 100 + 400);
}

}  // namespace
