#pragma once
// The large opponent of a boss level. It slides in from above the screen to
// y 980, then runs its own per-frame step (the engine's update): most kinds
// patrol and, on a timed skill table, play skill animations whose events
// fire their patterns. When its hit points run out it plays a death effect,
// scatters its drop and leaves.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/actors/boss/BossHazards.h"

class FightField;

class Boss : public eng::Node {
public:
    // One entry of a skill table: which skill, and how long after the end
    // of the previous one it starts.
    struct Skill {
        int skill;
        float delay;
    };

    static constexpr float kHoldY = 980.0f;

    // Building for a boss id; false when the boss cannot be made.
    virtual bool initWithId(int id);

    virtual eng::Rect getBossRect();
    virtual eng::Rect getBossHitRoleRect();
    // Takes `damage`; returns the hit points left.
    virtual int beHit(int damage, bool withSound);
    virtual void setBossRect() {}
    virtual void setMainBone() {}
    // Follows the main bone with the health frame (the kinds that move it).
    virtual void setHpBarPosition(float) {}
    virtual void stopMove();
    virtual void startMove();
    virtual void pauseSkill() {}
    virtual void resumeSkill() {}
    virtual void setIsGuide() {}
    virtual void playBossDieEffect();
    // The corners of the shot box and of the touch box in world space,
    // turned with the boss.
    virtual std::vector<eng::Vec2> getBossRectData();
    virtual std::vector<eng::Vec2> getBossHitRoleRectData();

    // Starts the slide down to y 980.
    void moveBossIn();
    void setBossHp(float v);
    void drop();

    int getBossId() const { return bossId; }
    int getHp() const { return hp; }
    float getMaxHp() const { return maxHp; }
    int getMoveSpeed() const { return moveSpeed; }
    void setMoveSpeed(int speed) { moveSpeed = speed; }
    bool isBossDie() const { return isDie; }
    bool isHitEnable() const { return hitEnable; }
    void setHitEnable(bool enable) { hitEnable = enable; }
    virtual bool isAttackOver() const { return attackOver; }
    bool isInLoop() const { return inLoop; }
    int getSkillIndex() const { return skillIndex; }
    float getSkillTimer() const { return skillTimer; }
    // The health bar's fill, 0..100; whether the frame is still on the boss.
    float getHpPercent() const { return hpPercent; }
    bool hasHpFrame() const { return hpFrame != nullptr; }
    const std::vector<int>& getDropIds() const { return dropIds; }
    const std::vector<int>& getDropCounts() const { return dropCounts; }
    void setDropData(std::vector<int> ids, std::vector<int> counts);
    eng::Node* getSkeleton() const { return skeleton.get(); }
    // The skill table entry that plays next.
    Skill currentSkill() const;

    // The two built-in skill tables: opening (9 entries, once) and
    // repeating (5 entries). Empty for kinds without a cycle.
    virtual std::span<const Skill> openingTable() const { return {}; }
    virtual std::span<const Skill> loopTable() const { return {}; }

    // Ends the running skill: the timer restarts, the table moves on, and
    // the per-frame step runs again.
    virtual void resetBossSkillData();

protected:
    // The field this actor lives in (game/actors/FightField.h); null off one.
    FightField* field() const;
    // The main bone's position inside the skeleton; zero when unknown.
    eng::Vec2 bonePosition(const std::string& bone) const;
    eng::Vec2 mainBonePosition() const { return bonePosition(mainBone); }
    // A box of `size` whose origin is `centre` minus half of `half`.
    static eng::Rect boxAt(eng::Vec2 centre, eng::Size half, eng::Size size);
    std::vector<eng::Vec2> corners(eng::Vec2 centre, eng::Size size) const;
    // Where the kind's boxes are centred (world space).
    virtual eng::Vec2 shotBoxCentre() { return getPosition(); }
    virtual eng::Vec2 touchBoxCentre() { return getPosition(); }

    // Sound, damage and bar; true when this hit took the last hit points.
    bool takeHit(int damage, bool withSound);
    void updateHpBar();
    void removeHpFrame();
    void startHpBarStep();
    void stopHpBarStep();
    // Starts a one-off skill animation with "idle" looping after it; the
    // per-frame step stops until the skill ends.
    void playSkill(const std::string& animation);
    // True (and the timer advanced) when the current entry is due.
    bool skillDue(float dt);
    // Left-right patrol between x 100 and 620.
    void patrol();
    // Scatters the drop by up to (spreadX, spreadY) around the boss.
    void dropWithin(int spreadX, int spreadY);

    int bossId = 0;
    eng::Size bodySize;
    eng::Size touchSize;
    eng::Rect bossRect;
    eng::Rect touchRect;
    std::shared_ptr<eng::Node> skeleton;
    std::string mainBone;
    std::shared_ptr<eng::Sprite> hpFrame;
    std::shared_ptr<eng::Sprite> hpBar;
    int hp = 0;
    float maxHp = 0.0f;
    int moveSpeed = 0;
    bool isDie = false;
    bool inLoop = false;
    int skillIndex = 0;
    float skillTimer = 0.0f;
    bool hitEnable = false;
    bool attackOver = true;
    std::vector<int> dropIds;
    std::vector<int> dropCounts;
    float hpPercent = 100.0f;

private:
    void moveIn(float dt);
};

namespace BossFactory {
// Null for an id the factory does not make (outside 4001..4005).
std::shared_ptr<Boss> createBoss(int id);
}
