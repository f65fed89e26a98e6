#pragma once
// One flying opponent of a level. It enters from the top, moves by its own
// rule, may shoot, takes damage, and on death explodes, adds its score and
// may drop pickups. The kinds with their own behaviour derive from it.

#include <array>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "game/actors/enemy/EnemyRules.h"

class FightField;
class TraceBullet;
class FightFx;

class Enemy : public eng::Node {
public:
    // A plain enemy of `enemyId` (the factory picks the class).
    static std::shared_ptr<Enemy> create(int enemyId);
    // Building for a type id; false when the enemy cannot be made.
    virtual bool initWithId(int enemyId);

    // Takes `damage`; returns the hit points left (0 when it died).
    virtual int beHit(int damage, bool withSound);
    // Stores the enemy's own speed and starts its movement.
    virtual void setEnemyMoveSpeed(int speed);
    virtual void stopMove();
    virtual void startMove();
    // Starts the death: score, "killEnemy", the short lift, explosion, drop.
    virtual void enemyDie();
    // The explosion; at its end the enemy leaves the fight layer.
    virtual void playBoom();
    // Spawns the pickups it carries (if the draw allows).
    void drop();

    // The wave's extra hit points.
    void setEnemyAmendHp(int extra);
    // The spawner's second drop "AAAA|PPP|N"; other shapes change nothing.
    void setDrop2Data(const std::string& text);
    // How many more times a 3008 splits; 0 also halves the hit points.
    void setCloneTimes(int times);

    eng::Rect getEnemyRect();
    // The hit box corners in world space (debug outlines).
    std::array<eng::Vec2, 4> getEnemyRectData() const;
    int getEnemyMoveSpeedY() const;
    static eng::Vec2 getRotatePosition(eng::Vec2 p, eng::Vec2 centre, float angle);

    int getEnemyId() const { return enemyId; }
    bool isEnemyDie() const { return isDie; }
    void setTraceBullet(TraceBullet* missile);
    TraceBullet* getTraceBullet() const;
    bool isHasBullet() const { return getTraceBullet() != nullptr; }

    int getModelId() const { return modelId; }
    int getHp() const { return hp; }
    float getMaxHp() const { return maxHp; }
    int getScore() const { return score; }
    float getShootInterval() const { return shootInterval; }
    int getMoveSpeed() const { return moveSpeed; }
    int getCloneTimes() const { return cloneTimes; }
    const enemies::Drop& getDrop() const { return dropData; }
    const enemies::Body& getBody() const { return body; }
    // The health bar: whether it shows, and how full it is (0..100).
    bool isHpBarShown() const;
    float getHpPercent() const { return hpPercent; }

    // Base descent: falls by its speed plus the scroll and leaves below.
    void update(float dt) override;

    // Its drawn figure (looks such as the hit flash), null once it exploded.
    eng::Node* getFigure() const { return skeleton.get(); }
    // Little bosses answer true: a bigger burst and a shake when they fall.
    virtual bool isLittleBoss() const { return false; }

protected:
    // The field this actor lives in (game/actors/FightField.h); null off one.
    FightField* field() const;
    // The field's feedback looks; null off a field or when it has none.
    FightFx* fieldFx() const;
    // Reads the table row; false when the table has none.
    bool readTableRow();
    void addSkeleton();
    void createHpBar();
    void updateHpBar();
    // The homing missile on it forgets it.
    void releaseTraceBullet();
    // Flown off the field: "enemyDie" and out of the layer, no score.
    void leaveField();
    // Off the screen and out of the enemy list (after its explosion).
    void removeSelfFromField();
    // Out of the enemy list (the death plays on and removes it later).
    void leaveEnemyList();
    // The explosion picture playing `count` frames of `pattern` at `scale`,
    // then "enemyDie" and removal.
    void explode(const char* pattern, int count, float scale);
    void postEnemyDie();
    // The short lift of the death, then the explosion (and the drop).
    void runDeath(bool dropAfterBoom);
    int takeDamage(int damage, bool withSound);

    bool isDie = false;
    int enemyId = 0;
    int modelId = 0;
    int hp = 0;
    float maxHp = 0.0f;
    float shootInterval = 0.0f;
    int score = 0;
    int moveSpeed = 0;
    std::shared_ptr<eng::Node> skeleton;
    eng::Rect hitRect;
    enemies::Body body;  // bodySize, rectOffsetY, boomScale
    enemies::Drop dropData;
    int cloneTimes = 0;
    std::weak_ptr<eng::Node> traceBullet;
    std::shared_ptr<eng::Node> hpFrame;
    std::shared_ptr<eng::Node> hpBar;
    float hpPercent = 100.0f;
    bool moveStarted = false;
};

using EnemyPtr = std::shared_ptr<Enemy>;
