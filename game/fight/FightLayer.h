#pragma once
// The playing field of one level: it reads the level script, owns the
// heroine, her pets and every live actor, releases the waves on time, runs
// the per-frame step (pets, spawning, collision, pickups) and decides when
// the level is won or lost.
//
// Actors see the layer only as their field (game/actors/FightField.h): they
// find it as their ancestor (`FightField::of(node)`) and add or remove
// themselves through its operations, which the layer implements below. The
// lists hold a second reference to each actor for as long as it is in play;
// taking an actor out of a list is safe at any time, also while the layer
// walks that list: the walks go over an eng::NodeSnapshot of it, and an
// actor taken out during a pass stays valid until the pass is over.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "game/actors/FightField.h"
#include "game/fight/LevelScript.h"

// The actor classes the field names are declared in FightField.h.
class Princess;
class CoinFormation;

// Everything the layer reads about the player's choices when it is built.
// The fight scene fills it from the save record; tests and --loadout fill
// it by hand, so a run never has to touch the player's saved file.
struct FightLoadout {
    int princessId = 1001;
    int princessLv = 1;
    int princessAttack = 10;  // damage of one ordinary shot at princessLv
    int petIds[2] = {0, 0};   // 0: empty slot
    int petLvs[2] = {1, 1};
    int equId = 0;            // 0: none, else 8001..8005
    float equValue = 0.0f;    // the equipment's effect value at its level
    int moveRatio = 1;        // the saved movement setting: 1, 0 or other
};

class FightLayer : public eng::Node, public FightField {
public:
    // Reads the script of `levelId` ("data/levelData_%d.csv") and builds the
    // field. The per-frame step starts with `openSprintOver` (or, in the
    // tutorial, with the tutorial's release).
    static std::shared_ptr<FightLayer> create(int levelId, const FightLoadout& loadout);
    // The same from a script already in memory (tests, tools).
    static std::shared_ptr<FightLayer> createWithScript(int levelId, LevelScript script,
                                                        const FightLoadout& loadout);
    FightLayer();
    ~FightLayer() override;

    // --- enemies ------------------------------------------------------------
    // Child at draw order 6000 and in `enemies` (enemies launched by others).
    void addEnemy(std::shared_ptr<Enemy> enemy) override;
    // The spawner's form: child at `z`.
    void addEnemy(std::shared_ptr<Enemy> enemy, int z);
    void removeEnemy(Enemy* enemy) override;         // list and screen
    void removeEnemyFromArr(Enemy* enemy) override;  // list only

    // --- bullets ------------------------------------------------------------
    void addPrincessBullet(std::shared_ptr<Bullet> bullet) override;  // list and child at 7000
    void addEnemyBullet(std::shared_ptr<Bullet> bullet) override;     // list and child at 7000
    void addEnemyBulletToArr(std::shared_ptr<Bullet> bullet);
    // Kinds below 3000 leave `princessBullets`, the others `enemyBullets`.
    void removeBullet(Bullet* bullet) override;
    void removeBulletFromArr(Bullet* bullet) override;
    void removeAllEnemyBullet() override;

    // --- pickups, obstacles, blades -----------------------------------------
    // Child at 10000 (coin bag 6012: 5500) and in `items`; in the tutorial
    // items 6008, 6009 and 6010 fly to the heroine at once.
    void addItem(std::shared_ptr<Item> item) override;
    void addItem(std::shared_ptr<Item> item, int z);
    void removeItem(Item* item) override;
    // Child at `z` and in `obstacles` (obstacles placed by others than the script).
    void addObstacle(std::shared_ptr<Obstacle> obstacle, int z = 5000);
    void removeObstacle(Obstacle* obstacle) override;
    void addWinnower(std::shared_ptr<Winnower> blade);  // child at 999
    void removeWinnower(Winnower* blade) override;

    // --- bosses -------------------------------------------------------------
    void addBoss(int index, std::shared_ptr<Boss> boss) override;
    void removeBoss(Boss* boss) override;
    void removeBossFromArr(Boss* boss) override;
    int getBossIndex(const Boss* boss) const override;  // -1 when absent
    void setBossPos() override;                         // side by side, centred
    // Width each boss is given side by side, at scale 1: a figure's wings
    // (about 272 px) and a little air, so split halves never overlap.
    static constexpr float kBossRoom = 290.0f;
    void addHazard(std::shared_ptr<eng::Node> hazard, int z) override;  // child at `z`
    void setBossLight(std::shared_ptr<BossLight> light) override;  // null clears
    void setBossFire(std::shared_ptr<BossFire> fire) override;     // null clears
    // A burst of `size` centred at `centre` hurts the heroine if it overlaps her.
    void bossBulletBoom(eng::Vec2 centre, eng::Size size) override;

    // --- script -------------------------------------------------------------
    void setProductEnemyEnable(bool enable) override;
    bool getProductEnemyEnable() const { return productEnemyEnable; }
    float getTotalTime() const;  // release time of the last wave row
    int getTotalEnemyNum() const { return totalEnemyNum; }
    float getLittleBossTime() const { return littleBossTime; }
    // 1: the last row's middle slot holds a little boss, 2: a boss, else 0.
    int getHasBoss() const;
    // The boss (4001..4999) in the last row's middle slot; 0 when none.
    int getBossId() const;
    int getLevelId() const { return levelId; }
    float getElapsedTime() const { return elapsedTime; }
    int getWaveIndex() const { return waveIndex; }

    // --- heroine ------------------------------------------------------------
    Princess* getPrincess() const { return princess.get(); }
    eng::Vec2 getPrincessPos() const override;
    bool getRoleIsDie() const;
    bool getPrincessRelifeEnable() const;
    void setPrincessRelifeEnable(bool enable);
    // The finger moved by `delta` design pixels (only while touchEnabled).
    void movePrincess(eng::Vec2 delta);
    bool isTouchEnabled() const { return touchEnabled; }
    float getMoveFactor() const { return moveFactor; }
    // Held flight keys (arrows, W A S D, a pad's d-pad and stick) move her
    // this many design pixels a frame, diagonals as fast as straight lines,
    // through `movePrincess`: the movement setting applies as to a drag.
    static constexpr float kKeyFlightSpeed = 12.0f;
    eng::Vec2 keyFlightDelta() const;
    // The single way the heroine gets hurt.
    void roleBeHit();
    // The fight scene gave up on reviving her: the level is lost.
    void declareLost();

    // --- modes --------------------------------------------------------------
    void openSprintOver();        // the fight starts (after "go")
    void startFight();            // what "go" completing does: step, touch, shooting
    void shootShockWave() override;
    void useSkill();
    void roleRelife();
    void guideStop();
    void guideStopOver();
    void stopMove();       // freeze the field except the bosses
    void stopMoveBoss();
    void petAttack(Pet* pet) override;
    void petBulletBoom(Bullet* bomb) override;
    void rolePetrying();
    void rolePetryingOver();
    // The pickup rule for a collected item id.
    void getItem(int itemId);

    // The field's feedback looks (flashes, bursts, score pops, shake).
    FightFx* getFx() const override { return fx.get(); }

    // --- state queries ------------------------------------------------------
    enum class Outcome { None, Won, Lost };
    Outcome getOutcome() const { return outcome; }
    bool isSkillReady() const { return skillReady; }
    bool isWinEffectShown() const { return winEffectShown; }
    bool isWinCheckScheduled() const;
    bool isShockWaveRunning() const;
    eng::Rect getShockWaveRect() const { return shockWaveRect; }
    bool isPetrifySlowDownRunning() const;
    float getPetrifyMoveTime() const { return petrifyMoveTime; }
    float getSpeedDelta() const { return speedDelta; }

    const std::vector<std::shared_ptr<Enemy>>& getEnemies() const { return enemies; }
    const std::vector<std::shared_ptr<Bullet>>& getPrincessBullets() const { return princessBullets; }
    const std::vector<std::shared_ptr<Bullet>>& getEnemyBullets() const { return enemyBullets; }
    const std::vector<std::shared_ptr<Pet>>& getPets() const { return pets; }
    const std::vector<std::shared_ptr<Item>>& getItems() const { return items; }
    const std::vector<std::shared_ptr<Obstacle>>& getObstacles() const { return obstacles; }
    const std::vector<std::shared_ptr<Winnower>>& getWinnowers() const { return winnowers; }
    const std::vector<std::shared_ptr<Boss>>& getBosses() const { return bosses; }
    CoinFormation* getCoinFormation() const { return coinFormation.get(); }
    // The boss hazards being tested against the heroine (null when none).
    BossFire* getBossFire() const { return bossFire.get(); }
    BossLight* getBossLight() const { return bossLight.get(); }

    // Called once when the level is won (after the win effect) or lost; the
    // fight scene shows its result screen, the built-in player ends the run.
    void setOutcomeCallback(std::function<void(Outcome)> callback) { onOutcome = std::move(callback); }

    // The per-frame step, in its fixed order.
    void update(float dt) override;

private:
    bool init(int levelId, LevelScript script, const FightLoadout& loadout);
    void initData(LevelScript script);
    void registerNotification();
    void buildPrincess();
    void buildPets();

    // Spawning.
    void putEnemy(float dt);
    void releaseWave(int row);
    void createObstacle(int id, int slot, float start, float step, bool firstPost);
    void createLittleBoss(int id);
    void createBoss(int id);
    void createItem(int id, int slot);
    int getDrop2Pos() const;
    int getEnemyZorder(int id, bool faster) const;
    void addSpeed(float dt);
    void slowDownSpeed(float dt);

    // Per-frame parts.
    void movePets();
    void checkIcePetAttack();
    void checkRoleBulletHitEnemy();
    void checkRoleHitEnemyAndObstacle();
    void checkRoleHitWinnower();
    void checkEnemyBulletHitRole();
    void checkRoleHitItem();
    void detectItem();
    void checkBossLightHitRole(float dt);
    void checkBossFireHitRole(float dt);
    void checkSkillHitEnemy(float dt);
    void checkShockWaveHitEnemy(float dt);
    void countPetryingMoveTime(float dt);
    void checkGameWin(float dt);
    void moveRoleOut(float dt);
    void stopMoveEnemy();
    void startMoveEnemy();
    void finish(Outcome result);
    void removeObstacleFromArr(Obstacle* obstacle);
    void takeOutWinnower(Winnower* blade);

    // Pet attacks.
    void lightPetAttack(Pet* pet);
    void boomPetAttack(Pet* pet);
    void tracePetAttack(Pet* pet);

    // Fields, in the order the game's data model gives them.
    std::vector<std::array<int, 5>> waveIds;
    std::vector<float> waveTimes;
    std::vector<std::shared_ptr<Enemy>> enemies;
    std::vector<std::shared_ptr<Bullet>> princessBullets;
    std::vector<std::shared_ptr<Bullet>> enemyBullets;
    std::vector<std::shared_ptr<Pet>> pets;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::shared_ptr<Obstacle>> obstacles;
    std::vector<std::shared_ptr<Winnower>> winnowers;
    std::vector<std::shared_ptr<Boss>> bosses;
    std::shared_ptr<Princess> princess;
    float elapsedTime = 0.0f;
    float littleBossTime = -1.0f;
    float petrifyMoveTime = 0.0f;
    float moveFactor = 1.0f;
    int waveIndex = 0;
    std::vector<int> waveHpAdd;
    std::vector<float> waveSpeed;
    std::vector<std::string> waveDrop2;
    std::vector<int> waveSpeedChange;
    float speedDelta = 0.0f;
    bool touchEnabled = false;
    bool winEffectShown = false;
    bool skillReady = true;
    bool productEnemyEnable = true;
    int totalEnemyNum = 0;
    std::shared_ptr<BossLight> bossLight;
    std::shared_ptr<BossFire> bossFire;
    std::shared_ptr<eng::Node> shockWaveSprite;
    eng::Rect shockWaveRect;
    std::shared_ptr<eng::Node> skillAnimation;
    std::shared_ptr<CoinFormation> coinFormation;

    // Run bookkeeping of our own.
    int levelId = 0;
    FightLoadout loadout;
    LevelScript script;
    Outcome outcome = Outcome::None;
    bool skillListening = false;
    std::function<void(Outcome)> onOutcome;
    unsigned heldFlightKeys = 0;  // bits: left, right, up, down
    std::shared_ptr<FightFx> fx;
};
