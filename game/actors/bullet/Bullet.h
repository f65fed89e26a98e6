#pragma once
// Every projectile of a level: the heroine's shots, enemy and boss shots,
// and the base of the pet and boss bullet families. A bullet is a child of
// the fight layer and sits in one of its two bullet lists; it moves itself
// each frame and leaves through the fight layer when it flies off.

#include <memory>
#include <string>

#include "engine/scene/Node.h"

class FightField;

class Bullet : public eng::Node {
public:
    // A bullet of `kind` at shot `level` (null when it cannot be built).
    static std::shared_ptr<Bullet> create(int kind, int level);
    // Set-up for a kind and a level.
    virtual bool initWithKind(int kind, int level);

    void setBulletAttack(int attack) { bulletAttack_ = attack; }
    int getBulletAttack() const { return bulletAttack_; }
    // Frames of the hit burst; 0 vanishes at once.
    void setBoomNum(int frames) { boomFrames_ = frames; }
    int getBoomNum() const { return boomFrames_; }
    int getBulletId() const { return bulletId_; }
    // Only a lightning barrier ever switches this on.
    bool getAttackEnable() const { return attackEnable_; }

    // Gives a straight velocity (px per frame) and starts flying.
    void setBulletMoveSpeed(eng::Vec2 speed);
    eng::Vec2 getBulletMoveSpeed() const { return moveSpeed_; }
    eng::Size getBulletSize() const { return size_; }

    // Centred box: opponent shots against the heroine.
    eng::Rect getBulletRect();
    // Box hanging below the point: the heroine's shots against enemies.
    eng::Rect getRoleBulletRect();

    // Points the nose at `target` and flies there at `speed` px per frame.
    void preciseShoot(eng::Vec2 target, float speed);
    static eng::Vec2 getRotatePosition(eng::Vec2 p, eng::Vec2 centre, float angle);

    // Starts turning by `step` radians per frame while flying 10 px along
    // the nose, on its own schedule beside any straight flight.
    void setBulletCurveStep(float step);
    float getBulletCurveStep() const { return curveStep_; }

    // A particle trail drawn behind the picture.
    void setParticles(const std::string& file);
    // The picture loops through frames 0..n-1 of its kind.
    void playAnimation(int frames);

    // The hit burst; removes the bullet when done.
    virtual void playBoomEffect();
    // Tells a homed-on enemy the bullet is gone (homing missiles only).
    virtual void notificEnemy() {}

    // The fight layer halts opponent shots (tutorial stops, the heroine's
    // death): only the per-frame flight stops; curving and animations go on.
    void stopMove();
    void startMove();

    void update(float dt) override;

protected:
    // The field this actor lives in (game/actors/FightField.h); null off one.
    FightField* field() const;
    // Leaves the field: out of the fight layer's list and off the screen.
    void leaveField();
    // Sets the picture from a sprite frame name (replacing any earlier one).
    void setPicture(const std::string& frameName);
    eng::Node* picture() const { return picture_.get(); }
    // Plays `count` frames of `pattern` (kind first when `withKind`) on the
    // picture once, then removes the bullet.
    void burstThenRemove(const char* pattern, int count, bool withKind);
    void startFlight();

    int bulletId_ = 0;
    int boomFrames_ = 0;
    int bulletAttack_ = 0;
    eng::Rect rect_;
    eng::Size size_;
    eng::Vec2 moveSpeed_;
    float curveStep_ = 0.0f;
    std::shared_ptr<eng::Node> picture_;
    bool attackEnable_ = false;
    bool flying_ = false;  // the per-frame flight was started

private:
    void curveUpdate();
};

using BulletPtr = std::shared_ptr<Bullet>;
