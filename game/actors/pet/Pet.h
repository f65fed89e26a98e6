#pragma once
// A companion beside the heroine. The fight layer places it, keeps it
// following her and carries out its attacks; the pet holds its identity,
// level-derived numbers, look, attack timer, the ice pet's aura and the
// petrified state. The prepare screen shows pets with it too.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class Pet : public eng::Node {
public:
    // Numbers at the pet's level, with the worn equipment (8004 strengthens pets).
    struct Setup {
        int petId = 2001;
        int petLv = 1;
        int equId = 0;
        float equValue = 0.0f;
    };
    // Null for ids outside 2001..2005.
    static std::shared_ptr<Pet> create(const Setup& setup);
    // The saved level and equipment.
    static std::shared_ptr<Pet> create(int petId);
    explicit Pet(const Setup& setup);

    void initPetData();
    int getPetId() const { return petId; }
    int getPetSkinId() const { return petSkinId; }
    int getPetBulletLv() const { return petBulletLv; }
    int getPetLv() const { return petLv; }
    int getPetAttack() const { return petAttack; }
    float getAttackInterval() const { return attackInterval; }
    void setPetPos(int slot) { petPos = slot; }
    int getPetPos() const { return petPos; }

    void setPetSkin(int skinId);
    void setPetSkinAndId(int id);
    void startAttack();
    void stopAttack();
    bool isAttacking() const;
    void attack(float dt);
    void addIceWind();
    bool hasIceWind() const { return iceWind != nullptr; }
    eng::Rect getWindRect();
    eng::Size getWindSize() const { return windSize; }
    void petrifying();
    void cancelPetrifying();

    // Bullet level from the pet level (the bomb pet throws one more).
    static int bulletLvFor(int petId, int petLv);
    // Attack and interval strengthened by pet equipment of value `v`.
    struct Numbers {
        int attack;
        float interval;
    };
    static Numbers withPetEquipment(int attack, float interval, float v);

private:
    void buildLook(int id);

    Setup setup;
    int petId = 0;
    int petSkinId = 0;
    int petBulletLv = 1;
    int petLv = 1;
    int petAttack = 0;
    float attackInterval = 1.0f;
    int petPos = 0;
    eng::Rect windRect;
    eng::Size windSize;
    std::shared_ptr<eng::Node> skeleton;
    std::shared_ptr<eng::Node> iceWind;
};
