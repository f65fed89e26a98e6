#pragma once
// A companion beside the heroine. The fight layer places it, keeps it
// following her and carries out its attacks; the pet holds its identity,
// level-derived numbers, look and attack timer. This is the face the fight
// layer relies on; the kinds fill in their looks and timers.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class Pet : public eng::Node {
public:
    // Null until pets are built for the fight (an unknown id makes none).
    static std::shared_ptr<Pet> create(int petId, int petLv);

    virtual int getPetId() const { return petId; }
    virtual int getPetSkinId() const { return petSkinId; }
    virtual int getPetBulletLv() const { return petBulletLv; }
    virtual int getPetLv() const { return petLv; }
    virtual int getPetAttack() const { return petAttack; }
    void setPetPos(int slot) { petPos = slot; }
    int getPetPos() const { return petPos; }
    virtual void setPetSkin(int skinId) { petSkinId = skinId; }
    virtual void addIceWind() {}
    virtual eng::Rect getWindRect() const { return {}; }
    virtual void startAttack() {}
    virtual void stopAttack() {}
    virtual void petrifying() {}
    virtual void cancelPetrifying() {}

protected:
    int petId = 0;
    int petSkinId = 0;
    int petLv = 1;
    int petBulletLv = 1;
    int petAttack = 0;
    int petPos = 0;
};
