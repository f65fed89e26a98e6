#pragma once
// The keeper of the player's progress (the save record) and of the game's
// configuration tables. Every screen reads and changes progress through it.
// Accessors that say "saves" write "userData.dat" at once; every other
// change waits for the caller's saveUserData().

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/CSVParser.h"
#include "game/data/SaveRecord.h"
#include "game/data/StringTable.h"

// Constant tables of the progression rules.
namespace tables {
inline constexpr std::array<int, 4> levelReward = {100, 200, 300, 400};
inline constexpr std::array<int, 9> pet_up_price = {100, 200, 400, 500, 600, 700, 800, 900, 1000};
inline constexpr std::array<int, 11> equ_up_price = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1200};
inline constexpr std::array<int, 25> achieve_reward = {
    10, 20, 30, 40, 100, 10, 20, 30, 40, 100, 10, 20, 30, 40, 100,
    10, 20, 30, 40, 100, 10, 20, 30, 40, 100};
inline constexpr std::array<int, 50> pet_attack_range = {
    250, 270, 290, 310, 320, 340, 350, 380, 400, 450,  // 2001
    100, 110, 120, 130, 140, 150, 160, 170, 180, 200,  // 2002
    300, 320, 350, 380, 400, 420, 450, 480, 500, 550,  // 2003
    350, 400, 450, 500, 550, 600, 650, 700, 750, 800,  // 2004
    400, 410, 420, 430, 440, 450, 475, 500, 525, 550,  // 2005
};
// The attack range in design pixels of pet 2001..2005 at its level, which
// the gallery shows and the fight uses: a level outside 1..10 counts as the
// nearest; 0 for any other pet.
int petAttackRange(int petId, int level);
// The picture of equipment `id` at its level: one look per four levels
// ("icon/equ_8001_1.png" for levels 1..4, "_2" for 5..8, "_3" above).
std::string equIcon(int id, int level);
// Coins to raise a pet / equipment from `level` to level + 1; -1 at the top.
int petUpPrice(int level);
int equUpPrice(int level);
// Diamonds for stage 0..4 of achievement 0..4; 0 outside.
int achieveReward(int achievement, int stage);
}  // namespace tables

class UserDataManager {
public:
    static constexpr const char* kSaveFileName = "userData.dat";
    static constexpr const char* kBadCopySuffix = ".bad";
    // The lock file of a save folder a game holds while it runs.
    static constexpr const char* kLockFileName = "userData.lock";

    // Made and loaded on first use; lives until the process ends.
    static UserDataManager& getInstance();
    // The record a game starts on: loaded once, by this call when it makes
    // the manager, else read afresh (a game started again in one process).
    static UserDataManager& startUp();

    // Reads "userData.dat" from the writable folder (writing the defaults on
    // a first start) and the configuration tables. A damaged file is mended
    // field by field and kept as "userData.dat.bad". Always succeeds.
    bool loadUserData();
    // Writes the whole record atomically; false (logged) when it could not be
    // written, in which case the old file and the record in memory stay.
    bool saveUserData();
    // Called after each save that failed, by any manager (the record stays
    // in memory and the next save tries again); the game tells the player.
    // Setting it does not make or load the singleton.
    static void setSaveFailedHandler(std::function<void()> handler);
    // Whether the latest save of this run, by any manager, failed.
    static bool lastSaveFailed();
    std::string saveFilePath() const;
    const save::SaveRecord& record() const { return record_; }

    // ---- Money; setters add their argument (negative spends).
    int getDiamond() const;
    int getCoin() const;
    void setDiamond(int n);
    void setCoin(int n);

    // ---- Settings.
    bool isMusicOn() const;
    bool isEffectOn() const;
    void setMusicOn(bool on);   // saves
    void setEffectOn(bool on);  // saves
    int getMoveRatio() const;
    void setMoveRatio(int n);   // saves

    // ---- Levels and score.
    int getCompleteLevel() const;
    void setCompleteLevel(int n);
    int getMaxScore() const;
    void setMaxScore(int n);
    int getStarNum() const;
    int getLevelStarNum(int lv) const;       // lv 1..40
    void setLevelStarNum(int lv, int n);     // saves
    int getLastPlayLv() const;
    void setLastPlayLv(int lv);              // saves
    bool isLevelRewardBeGet(int i) const;    // chest 0..3
    void getLevelReward(int i);              // marks chest i taken, pays it; saves

    // ---- Heroines.
    int getPrincessLv() const;
    void setPrincessLv(int n);
    void unlockPrincess(int id);
    bool isPrincessLocked(int id) const;
    int getFightPrincessId() const;
    void setFightRoleId(int id);             // saves

    // ---- Pets.
    std::array<int, 5> getPetIds() const;
    void unlockPet(int id);
    bool isPetLocked(int id) const;
    int getPetLv(int id) const;
    void setPetLv(int id, int lv);
    int getPetMaxLv() const;
    int getPetNum() const;
    int getFightPetId(int slot) const;
    void setFightPetId(int id, int slot);    // saves
    std::array<int, 2> getFightPetIds() const;
    int isPetOnFight(int id) const;          // 0 / 1 slot holding it, -1 none

    // ---- Achievements and counters.
    int getAchieveLv(int i) const;
    void setAchieveLv(int i);                // adds one stage
    void addKillNum(int n);
    int getKillNum() const;

    // ---- Stock items; setters add their argument.
    int getShieldNum() const;
    void setShieldNum(int n);                // saves
    int getSkillNum() const;
    void setSkillNum(int n);                 // saves
    int getRelifeItemNum() const;
    void addRelifeItemNum(int n);

    // ---- Equipment.
    void unlockEqu(int id);
    bool isEquLocked(int id) const;
    int getEquLv(int id) const;
    void upgradeEquLv(int id);
    bool hasEqu() const;
    int getFirstUnlockEquId() const;         // first locked id, -1 when all owned
    int getFightEquId() const;
    void setFightEquId(int id);              // saves

    // ---- Lottery and reward box.
    int getFreeLotteryMonth() const;
    void setFreeLotteryMonth(int m);
    int getFreeLotteryDay() const;
    void setFreeLotteryDay(int d);
    bool getIsFreeLottery() const;
    void setIsFreeLottery(bool b);
    int getLotteryCount() const;
    void addLotteryCount();
    int getLastRewardTime() const;
    void setRewardTime(int t);

    // ---- "New" marks and tutorial flags.
    bool hasNewRole() const;
    void setHasNewRole(bool b);              // saves
    bool hasNewPet() const;
    void setHasNewPet(bool b);               // saves
    int getGuideStage() const;
    void setGuideStage(int n);               // saves
    bool isGuideShieldOver() const;
    void setGuideShieldOver();               // saves
    bool isPetFightGuideOver() const;
    void setPetFightGuideOver();             // saves
    bool isGuideOver() const;
    void setGuideOver();                     // saves
    bool isFightGuideOver() const;
    void setFightGuideOver();
    bool isGetPetGuideOver() const;
    void setGetPetGuideOver();

    // ---- Configuration tables. A missing row answers 0 (empty lists); a
    // missing column is logged with the file and the id asked for.
    std::vector<std::string> getEnemyDataById(int id) const;
    float getObstacleAttackInterval(int id) const;
    int getItemDataById(int id) const;
    int getPrincessAttackById(int id) const;
    // The damage of one shot of heroine `id` at `level` (1..10).
    int getPrincessAttackById(int id, int level) const;
    int getPrincessPrice(int id) const;
    int getPrincessUpPrice() const;
    // Coins to raise the heroines from `level` to level + 1.
    int getPrincessUpPrice(int level) const;
    int getPetPrice(int id) const;
    int getPetUpPrice(int id) const;
    int getPetBaseAttack(int id) const;
    int getPetAttackGrow(int id) const;
    int getPetAttack(int id) const;
    float getPetAttackInterval(int id) const;
    int getPetAttackRang(int id) const;
    int getBossHp(int id) const;
    int getBossAttack(int id) const;
    int getBossDef(int id) const;
    int getBossMoveSpeed(int id) const;
    std::string getBossCombat(int id) const;
    int getBossUIHP(int id) const;
    int getBossUIAtk(int id) const;
    int getBossUIDes(int id) const;
    void getBossDropData(int id, std::vector<int>& items, std::vector<int>& counts) const;
    std::array<int, 6> getAchieveData(int i) const;
    int getEqumentBaseNum(int id) const;
    int getEqumentAddNum(int id) const;
    int getEqumentPrice(int id) const;
    float getEqumentNum(int id) const;
    // The text of a key of "data/string.xml"; "" (logged once) when missing.
    std::string getStringTextByKey(const std::string& key) const;

    // Test and tool access: a manager not tied to the singleton.
    UserDataManager() = default;

private:
    void loadTables();
    bool readSaveFile();
    // Moves a file that holds no usable record out of the way of the new
    // one; false (and saving stops) when it cannot be moved.
    bool moveAside(const std::string& path);
    // Keeps the damaged file's bytes beside it before they are mended.
    void keepDamagedCopy(const std::string& path);

    save::SaveRecord record_;
    CSVParser::Csv enemyTable_;
    CSVParser::Csv itemTable_;
    CSVParser::Csv princessTable_;
    CSVParser::Csv petTable_;
    CSVParser::Csv bossTable_;
    CSVParser::Csv achievementTable_;
    CSVParser::Csv equipmentTable_;
    StringTable strings_;
    bool savingBlocked_ = false;
};
