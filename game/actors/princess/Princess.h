#pragma once
// The heroine the player flies: she shoots on her own from her timers and
// owns every heroine-side power-up (shield, invulnerability, rocket, magnet,
// magic shield, magic candy, rampage, petrification). Collision asks her for
// her boxes and flags; the pickup rules call her power-up operations.

#include <array>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/actors/princess/PrincessShots.h"
#include "game/fight/MyOBB.h"

class Princess : public eng::Node {
public:
    // What she is built from: the heroine, her level and the attack at that
    // level, and the worn equipment with its effect value.
    struct Setup {
        int roleId = 1001;
        int roleLv = 1;
        int attack = 10;
        int equId = 0;
        float equValue = 0.0f;
    };
    static std::shared_ptr<Princess> create(const Setup& setup);
    explicit Princess(const Setup& setup);
    ~Princess() override;

    void initPrincessData();
    int getRoleId() const { return roleId; }
    int getRoleLv() const { return roleLv; }
    int getBulletLv() const { return bulletLv; }
    int getRoleAttack() const { return roleAttack; }
    float getShootInterval() const { return shootInterval; }
    bool getHasExtraBullet() const { return hasExtraBullet; }
    int getExtraBulletAttack() const { return extraBulletAttack; }
    // Rebuilds the look for another heroine (the prepare screen's preview).
    void setRoleSkin(int id);

    // --- shooting -----------------------------------------------------------
    void startShoot();
    void stopShoot();
    void shootBullet(float dt);
    void shootMagicCandyBullet(float dt);
    void shootExtraBullet(float dt);
    void shootRampageBullet(float dt);
    // Which volley timer runs (tests and the built-in player read it).
    bool isShooting() const;

    // --- movement and pause -------------------------------------------------
    void stopMove();
    void startMove();

    // --- boxes --------------------------------------------------------------
    eng::Rect getRoleRect();
    // Her drawn figure (for looks such as the hurt flash).
    eng::Node* getFigure() const { return skeleton.get(); }
    eng::Rect getMagicRect();
    const std::array<eng::Vec2, 4>& getRoleObbData();
    MyOBB& getRoleObb() { return roleObb; }
    eng::Size getRoleSize() const { return roleSize; }

    // --- state --------------------------------------------------------------
    bool isGod() const { return godMode; }
    bool hasShield() const { return shieldOn; }
    bool isRoleDie() const { return roleDie; }
    void setRoleIsDie(bool die) { roleDie = die; }
    bool isHasMagic() const { return magicShieldOn; }
    bool isMagnetOn() const { return magnetOn; }
    bool isMagicCandyOn() const { return magicCandyOn; }
    bool isRampageOn() const;
    bool isRolePetrifying() const { return rolePetrifying; }
    bool relifeEnable() const { return relifeAvailable; }
    void setRelifeEnable(bool enable) { relifeAvailable = enable; }
    int getDetectItemDis() const { return magnetOn ? 600 : detectItemDis; }
    void addPetDetectDis(int dis) { detectItemDis += dis; }
    float getRocketTime() const { return rocketTime; }
    float getGodTime() const { return godTime; }
    float getMagnetTime() const { return magnetTime; }
    float getMagicShieldTime() const { return magicShieldTime; }
    float getMagicCandyTime() const { return magicCandyTime; }
    float getRampageTime() const { return rampageTime; }
    bool isShockWavePending() const { return shockWavePending; }
    float getSavedScrollSpeed() const { return savedScrollSpeed; }
    int getRampagesUsed() const { return rampagesUsed; }  // from the HUD's button this run

    // --- power-ups ----------------------------------------------------------
    void useShield();
    void getShield();
    void shieldBroken();
    void getGodItem();
    void getRocket(float seconds);
    void getMagnet(float seconds);
    void cancelMagnet();
    void getMagicShield(float seconds);
    void getMagicCandy(float seconds);
    void rolePampage();
    void rampage(float seconds);
    void playRampageEffect();
    void stopRampageEffect();
    void petrifying();
    void cancelPetrifying();

    // --- effects ------------------------------------------------------------
    void playGetItemEffect();
    void playDieAnimation();

    void onEnter() override;
    void onExit() override;

private:
    void buildLook();
    void fire(const princessrules::Shot& shot);
    void rocketCountdown(float dt);
    void godCountdown(float dt);
    void magnetCountdown(float dt);
    void magicShieldCountdown(float dt);
    void magicCandyCountdown(float dt);
    void removeChildren(std::vector<std::shared_ptr<eng::Node>>& nodes);

    Setup setup;
    int roleId = 1001;
    int roleLv = 1;
    int bulletLv = 1;
    int roleAttack = 0;
    float shootInterval = 0.15f;
    bool hasExtraBullet = false;
    int extraBulletAttack = 0;
    float godTime = 0.0f;
    float rocketTime = 0.0f;
    float magnetTime = 0.0f;
    float rampageTime = 0.0f;
    int rampagesUsed = 0;
    float magicShieldTime = 0.0f;
    float magicCandyTime = 0.0f;
    bool godMode = false, shieldOn = false, magnetOn = false, roleDie = false;
    bool magicShieldOn = false, magicCandyOn = false;
    std::shared_ptr<eng::Node> skeleton;
    std::shared_ptr<eng::Node> shieldPicture;
    eng::Size roleSize{100, 100};
    eng::Rect roleRect, magicRect;
    std::array<eng::Vec2, 4> obbCorners{};
    MyOBB roleObb;
    bool rolePetrifying = false;
    int detectItemDis = 100;
    bool relifeAvailable = false;
    float savedScrollSpeed = 8.0f;
    bool shockWavePending = false;

    // Effects she carries while a power-up runs, removed when it ends.
    std::vector<std::shared_ptr<eng::Node>> shieldParticles, godEffects, rocketEffects, magnetEffects;
    std::shared_ptr<eng::Node> magicShieldLook, rampageBackdrop;
};
