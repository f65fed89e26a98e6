/*
 * Holds the player's progress in one fixed-size record and keeps it in step with a file on disk.
 * Loading reads the file, mends it or sets it aside when it is bad, and then reads the
 * configuration tables. Getters and setters work on the record in memory, and some setters write
 * the whole record out at once. Ids from callers pass through slotOf() before they index an array
 * of the record, and amounts that are added go through addClamped(). When an unusable file cannot
 * be moved away, savingBlocked_ stops writing until the next load, so that file is not
 * overwritten.
 */
#include "game/data/UserDataManager.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

using namespace save;

namespace tables {
int petAttackRange(int petId, int level) {
    if (petId < 2001 || petId > 2005) return 0;
    // Ten entries per pet, one per level: pet 2003 at level 4 reads index 2 * 10 + 4 - 1 = 23,
    // which is 380.
    return pet_attack_range[static_cast<std::size_t>((petId - 2001) * 10 + std::clamp(level, 1, 10) - 1)];
}
std::string equIcon(int id, int level) {
    // Integer division groups the levels by four: level 4 gives 3 / 4 + 1 = 1 and level 5 gives 4
    // / 4 + 1 = 2. Level 12, where equUpPrice() has no further price, gives 11 / 4 + 1 = 3. A
    // level below 1 gets the first picture.
    return "icon/equ_" + std::to_string(id) + "_" + std::to_string((std::max(level, 1) - 1) / 4 + 1) + ".png";
}
int petUpPrice(int level) {
    // The length of the price list sets the top level: nine prices serve levels 1 to 9, and level
    // 10 answers -1. Callers must test for -1 before they use the result as a price.
    if (level < 1 || level > static_cast<int>(pet_up_price.size())) return -1;
    return pet_up_price[static_cast<std::size_t>(level - 1)];
}
int equUpPrice(int level) {
    // Eleven prices serve levels 1 to 11: level 11 costs 1200, and level 12 answers -1.
    if (level < 1 || level > static_cast<int>(equ_up_price.size())) return -1;
    return equ_up_price[static_cast<std::size_t>(level - 1)];
}
int achieveReward(int achievement, int stage) {
    if (achievement < 0 || achievement > 4 || stage < 0 || stage > 4) return 0;
    // Five stages lie side by side for each achievement: achievement 2 at stage 4 reads index 2 *
    // 5 + 4 = 14, which pays 100.
    return achieve_reward[static_cast<std::size_t>(achievement * 5 + stage)];
}
}  // namespace tables

namespace {

// Slot of an id in an array of `count` starting at `first`, or -1 (logged
// once) for an id the record has no room for: a caller's mistake must never
// write outside the record.
int slotOf(const char* what, int id, int first, int count) {
    // Pet 2003 with first 2001 and count 5 gives slot 2, while 2006 gives -1. Callers must test
    // for -1 before they index: getters then answer an empty value and setters change nothing.
    if (id >= first && id < first + count) return id - first;
    eng::logOnce(std::string("save record: no ") + what + " slot for " + std::to_string(id));
    return -1;
}

std::int32_t addClamped(std::int32_t a, int b) {
    // Added in 64 bits because overflow of a signed 32-bit sum is undefined. 2147483647 plus 5
    // stays at 2147483647 instead of turning into a negative amount.
    long long sum = static_cast<long long>(a) + b;
    sum = std::clamp<long long>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(sum);
}

}  // namespace

namespace {
std::unique_ptr<UserDataManager>& theInstance() {
    // A function static is made on the first call, so it does not depend on the order in which
    // other statics are set up. Reaching it here lets startUp() see whether a manager exists
    // without making one.
    static std::unique_ptr<UserDataManager> instance;
    return instance;
}
}  // namespace

UserDataManager& UserDataManager::getInstance() {
    std::unique_ptr<UserDataManager>& instance = theInstance();
    if (!instance) {
        // The pointer is set before the load, because the load may save and a failed save calls
        // the handler. A handler that asks for getInstance() then gets this manager instead of
        // starting another one.
        instance = std::make_unique<UserDataManager>();
        instance->loadUserData();
    }
    return *instance;
}

UserDataManager& UserDataManager::startUp() {
    // Must be read before getInstance(), which makes the manager. Tested afterwards, a first start
    // would look like a repeated one and load everything twice.
    const bool made = !theInstance();
    UserDataManager& data = getInstance();
    if (!made) data.loadUserData();
    return data;
}

std::string UserDataManager::saveFilePath() const {
    return eng::FileUtils::getInstance().getWritablePath() + kSaveFileName;
}

bool UserDataManager::loadUserData() {
    record_ = SaveRecord{};
    // Each load gives saving a new chance, since the file that blocked it may be gone by now.
    // moveAside() sets the flag again if it still cannot move the file.
    savingBlocked_ = false;
    if (!readSaveFile()) {
        record_ = SaveRecord::defaults();
        // The defaults are written at once so that a file exists from the first start on, but not
        // over a file that moveAside() had to leave in place.
        if (!savingBlocked_) saveUserData();
    }
    loadTables();
    return true;
}

// Answers false when the defaults must be used (no file, an empty or blank
// file, or one that could not be read and was moved aside).
bool UserDataManager::readSaveFile() {
    const std::string path = saveFilePath();
    eng::FileUtils::removeStaleTemporaries(path);
    struct stat st {};
    // lstat() looks at the name itself, so a symbolic link that leads nowhere is not taken for a
    // first start. An error other than ENOENT goes on to the read below, which logs and moves the
    // file aside if it fails too.
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return false;  // a first start

    // A record needs 388 bytes; one more tells a longer file. Reading no
    // further keeps a huge file from taking memory and time.
    std::uint64_t size = 0;
    auto data = eng::FileUtils::readFileHead(path, kRecordSize + 1, size);
    if (!data) {
        eng::log(kSaveFileName, ": cannot read ", path);
        // The answer is not needed here: a failed move has already set savingBlocked_, which
        // loadUserData() tests before it writes the defaults.
        moveAside(path);
        return false;
    }
    LoadedRecord loaded = readRecord(*data, size);
    for (const std::string& note : loaded.notes) eng::log(kSaveFileName, ": ", path, " ", note);
    if (loaded.useDefaults) {
        moveAside(path);
        return false;
    }
    // The mended record must be in record_ before keepDamagedCopy() runs, since its fallback saves
    // record_ in place of the file it has just moved.
    record_ = loaded.record;
    if (loaded.damaged) keepDamagedCopy(path);
    return true;
}

namespace {
// Where a damaged file is kept: "userData.dat.bad", or the next free
// "userData.dat.bad.N" when something is in the way ("" when none is free).
std::string badCopyName(const std::string& path) {
    const std::string first = path + UserDataManager::kBadCopySuffix;
    std::string name = eng::FileUtils::unusedName(first);
    if (name.empty())
        eng::log(UserDataManager::kSaveFileName, ": ", first, " and the next 99 names are taken; keeping no copy");
    else if (name != first)
        eng::log(UserDataManager::kSaveFileName, ": ", first, " is in the way; using ", name);
    // The two callers take "" differently: moveAside() blocks saving, while keepDamagedCopy()
    // gives up the copy and lets the game go on with the mended record.
    return name;
}
}  // namespace

bool UserDataManager::moveAside(const std::string& path) {
    std::string bad = badCopyName(path);
    if (!bad.empty() && std::rename(path.c_str(), bad.c_str()) == 0) {
        eng::log(kSaveFileName, ": moved ", path, " to ", bad, " and started a new record");
        return true;
    }
    // errno tells something only when a rename was tried, so the reason is left out when no name
    // was free.
    eng::log(kSaveFileName, ": cannot move ", path, " aside",
             bad.empty() ? std::string() : std::string(" (") + std::strerror(errno) + ")",
             "; playing on a new record that will not be saved");
    // From here on saveUserData() fails without touching the disk, and the file keeps its bytes.
    // The next loadUserData() lifts the block.
    savingBlocked_ = true;
    return false;
}

void UserDataManager::keepDamagedCopy(const std::string& path) {
    // The name must be unused: link() refuses one that exists, and rename() would replace the
    // older copy kept there.
    std::string bad = badCopyName(path);
    if (bad.empty()) return;
    // A second name for the same bytes: nothing is copied, however big the
    // file, and the file itself stays until the next save replaces it.
    if (::link(path.c_str(), bad.c_str()) == 0) {
        eng::log(kSaveFileName, ": kept the file as read in ", bad);
        return;
    }
    // A folder without hard links: move the file and save the mended record
    // in its place at once, or put the file back when that fails.
    if (std::rename(path.c_str(), bad.c_str()) != 0) {
        // Nothing has moved yet, so the file is still under its own name and the next save will
        // replace it.
        eng::log(kSaveFileName, ": cannot keep a copy of ", path, " (", std::strerror(errno), ")");
        return;
    }
    // Until this save is done there is no file under path, and a start in that state would pass
    // for a first one and write the defaults.
    if (saveUserData()) {
        eng::log(kSaveFileName, ": kept the file as read in ", bad);
    } else if (std::rename(bad.c_str(), path.c_str()) != 0) {
        // Neither the save nor the move back worked, so this log line is what tells where the
        // player's file now lies.
        eng::log(kSaveFileName, ": the file as read is in ", bad, " (", std::strerror(errno), ")");
    }
}

namespace {
// Kept outside the manager so that it can be set before the singleton exists; a failed save during
// the very first load then reaches it too.
std::function<void()>& saveFailedHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

namespace {
// Shared by all managers of the process and rewritten by each save, so a success clears an earlier
// failure.
bool g_lastSaveFailed = false;
}  // namespace

// An empty function takes the handler away again, since saveUserData() tests it before the call.
void UserDataManager::setSaveFailedHandler(std::function<void()> handler) { saveFailedHandler() = std::move(handler); }

bool UserDataManager::lastSaveFailed() { return g_lastSaveFailed; }

bool UserDataManager::saveUserData() {
    std::string bytes(reinterpret_cast<const char*>(record_.bytes.data()), record_.bytes.size());
    // The blocked test comes first, so a blocked save never gets as far as the write. The result
    // is stored before the handler runs, and lastSaveFailed() already answers true inside it.
    g_lastSaveFailed = savingBlocked_ || !eng::FileUtils::writeFileAtomically(saveFilePath(), bytes);
    if (!g_lastSaveFailed) return true;
    // Called within the failed save itself. A handler that saves again at once would come back
    // here for as long as the writes fail.
    if (const auto& handler = saveFailedHandler()) handler();
    return false;
}

void UserDataManager::loadTables() {
    enemyTable_.Parse("data/enemy.csv");
    itemTable_.Parse("data/item.csv");
    princessTable_.Parse("data/princess.csv");
    petTable_.Parse("data/pet.csv");
    bossTable_.Parse("data/boss.csv");
    achievementTable_.Parse("data/achievement.csv");
    equipmentTable_.Parse("data/equment.csv");
    // Checked after all seven are parsed: a table with an error is logged and does not keep the
    // others from loading, and the getters answer from whatever rows it holds.
    const std::pair<const char*, const CSVParser::Csv*> all[] = {
        {"data/enemy.csv", &enemyTable_},   {"data/item.csv", &itemTable_},
        {"data/princess.csv", &princessTable_}, {"data/pet.csv", &petTable_},
        {"data/boss.csv", &bossTable_},     {"data/achievement.csv", &achievementTable_},
        {"data/equment.csv", &equipmentTable_}};
    for (const auto& [name, table] : all)
        if (!table->errorText.empty())
            eng::log(name, ": ", table->errorText, " (after line ", table->rowCount(), ")");
    strings_.load("data/string.xml");
}

// ---- Money.
int UserDataManager::getDiamond() const { return record_.getInt(kDiamond); }
int UserDataManager::getCoin() const { return record_.getInt(kCoin); }
// Adds n to the balance, as setCoin() does, and does not hold it at zero, so a caller must compare
// price and balance before it spends. Neither saves, so a price and what it buys can reach the
// file in one write.
void UserDataManager::setDiamond(int n) { record_.setInt(kDiamond, addClamped(record_.getInt(kDiamond), n)); }
void UserDataManager::setCoin(int n) { record_.setInt(kCoin, addClamped(record_.getInt(kCoin), n)); }

// ---- Settings.
bool UserDataManager::isMusicOn() const { return record_.getFlag(kMusicOn); }
bool UserDataManager::isEffectOn() const { return record_.getFlag(kEffectOn); }
void UserDataManager::setMusicOn(bool on) {
    record_.setFlag(kMusicOn, on);
    saveUserData();
}
void UserDataManager::setEffectOn(bool on) {
    record_.setFlag(kEffectOn, on);
    saveUserData();
}
int UserDataManager::getMoveRatio() const { return record_.getInt(kMoveRatio); }
void UserDataManager::setMoveRatio(int n) {
    record_.setInt(kMoveRatio, n);
    saveUserData();
}

// ---- Levels.
int UserDataManager::getCompleteLevel() const { return record_.getInt(kCompleteLevel); }
// Stores n even when it is lower than before, and so does setMaxScore(). A caller that wants to
// keep the best value must compare first.
void UserDataManager::setCompleteLevel(int n) { record_.setInt(kCompleteLevel, n); }
int UserDataManager::getMaxScore() const { return record_.getInt(kMaxScore); }
void UserDataManager::setMaxScore(int n) { record_.setInt(kMaxScore, n); }
// Added up afresh on each call, so there is no stored total that could differ from the stars of
// the levels.
int UserDataManager::getStarNum() const {
    int sum = 0;
    for (int i = 0; i < kLevelCount; ++i) sum += record_.getInt(kLevelStarNum, i);
    return sum;
}
int UserDataManager::getLevelStarNum(int lv) const {
    int s = slotOf("level", lv, 1, kLevelCount);
    return s < 0 ? 0 : record_.getInt(kLevelStarNum, s);
}
void UserDataManager::setLevelStarNum(int lv, int n) {
    int s = slotOf("level", lv, 1, kLevelCount);
    if (s < 0) return;
    // setInt() takes the value before the slot, while getInt() has the slot second. Swapped
    // arguments would still compile.
    record_.setInt(kLevelStarNum, n, s);
    saveUserData();
}
int UserDataManager::getLastPlayLv() const { return record_.getInt(kLastPlayLv); }
void UserDataManager::setLastPlayLv(int lv) {
    record_.setInt(kLastPlayLv, lv);
    saveUserData();
}
bool UserDataManager::isLevelRewardBeGet(int i) const {
    int s = slotOf("chest", i, 0, 4);
    return s >= 0 && record_.getInt(kLevelRewardGot, s) == 1;
}
void UserDataManager::getLevelReward(int i) {
    int s = slotOf("chest", i, 0, 4);
    // A chest pays once, however often its button is pressed.
    if (s < 0 || record_.getInt(kLevelRewardGot, s) == 1) return;
    // The mark and the diamonds both change in memory and go out in the single save below, because
    // setDiamond() does not save. Chest 2 pays 300.
    record_.setInt(kLevelRewardGot, 1, s);
    setDiamond(tables::levelReward[static_cast<std::size_t>(s)]);
    saveUserData();
}

// ---- Heroines.
int UserDataManager::getPrincessLv() const { return record_.getInt(kPrincessLv); }
void UserDataManager::setPrincessLv(int n) { record_.setInt(kPrincessLv, n); }
void UserDataManager::unlockPrincess(int id) {
    int s = slotOf("heroine", id, 1001, 3);
    if (s < 0) return;
    // Owning a heroine means that her slot holds her own id: 1002 goes into slot 1, and 0 there
    // reads as locked.
    record_.setInt(kPrincessIds, id, s);
    record_.setFlag(kHasNewRole, true);
}
bool UserDataManager::isPrincessLocked(int id) const {
    int s = slotOf("heroine", id, 1001, 3);
    return s < 0 || record_.getInt(kPrincessIds, s) == 0;
}
int UserDataManager::getFightPrincessId() const { return record_.getInt(kFightPrincessId); }
void UserDataManager::setFightRoleId(int id) {
    record_.setInt(kFightPrincessId, id);
    saveUserData();
}

// ---- Pets.
std::array<int, 5> UserDataManager::getPetIds() const {
    std::array<int, 5> ids{};
    // Positions are kept: index i stands for pet 2001 + i, and a locked pet shows as 0 instead of
    // being left out.
    for (int i = 0; i < 5; ++i) ids[static_cast<std::size_t>(i)] = record_.getInt(kPetIds, i);
    return ids;
}
void UserDataManager::unlockPet(int id) {
    int s = slotOf("pet", id, 2001, 5);
    if (s < 0) return;
    record_.setInt(kPetIds, id, s);
    // Unlocking a pet that is already owned puts it back to level 1, so ask isPetLocked() first.
    record_.setInt(kPetLv, 1, s);
    record_.setFlag(kHasNewPet, true);
}
bool UserDataManager::isPetLocked(int id) const {
    int s = slotOf("pet", id, 2001, 5);
    return s < 0 || record_.getInt(kPetIds, s) == 0;
}
int UserDataManager::getPetLv(int id) const {
    int s = slotOf("pet", id, 2001, 5);
    return s < 0 ? 0 : record_.getInt(kPetLv, s);
}
void UserDataManager::setPetLv(int id, int lv) {
    int s = slotOf("pet", id, 2001, 5);
    // Sets the level as given, with no check for the top level or for whether the pet is owned.
    if (s >= 0) record_.setInt(kPetLv, lv, s);
}
int UserDataManager::getPetMaxLv() const {
    int best = 0;
    for (int i = 0; i < 5; ++i) best = std::max(best, static_cast<int>(record_.getInt(kPetLv, i)));
    return best;
}
int UserDataManager::getPetNum() const {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += record_.getInt(kPetIds, i) != 0 ? 1 : 0;
    return n;
}
int UserDataManager::getFightPetId(int slot) const {
    int s = slotOf("fight pet", slot, 0, 2);
    return s < 0 ? 0 : record_.getInt(kFightPetIds, s);
}
void UserDataManager::setFightPetId(int id, int slot) {
    int s = slotOf("fight pet", slot, 0, 2);
    if (s < 0) return;
    // Only the slot is checked. Whether the pet is owned or already in the other slot is for the
    // caller to find out, with isPetLocked() and isPetOnFight().
    record_.setInt(kFightPetIds, id, s);
    saveUserData();
}
std::array<int, 2> UserDataManager::getFightPetIds() const {
    return {record_.getInt(kFightPetIds, 0), record_.getInt(kFightPetIds, 1)};
}
int UserDataManager::isPetOnFight(int id) const {
    // The answer is a slot number, so 0 means found and callers must compare with -1. Asking for
    // id 0 finds a slot that holds 0.
    if (record_.getInt(kFightPetIds, 0) == id) return 0;
    if (record_.getInt(kFightPetIds, 1) == id) return 1;
    return -1;
}

// ---- Achievements and counters.
int UserDataManager::getAchieveLv(int i) const {
    int s = slotOf("achievement", i, 0, 5);
    return s < 0 ? 0 : record_.getInt(kAchieveLv, s);
}
void UserDataManager::setAchieveLv(int i) {
    int s = slotOf("achievement", i, 0, 5);
    // The argument names the achievement, not the level to set. The level is not stopped after the
    // last stage, for which achieveReward() then answers 0.
    if (s >= 0) record_.setInt(kAchieveLv, addClamped(record_.getInt(kAchieveLv, s), 1), s);
}
void UserDataManager::addKillNum(int n) { record_.setInt(kKillNum, addClamped(record_.getInt(kKillNum), n)); }
int UserDataManager::getKillNum() const { return record_.getInt(kKillNum); }

// ---- Stock.
int UserDataManager::getShieldNum() const { return record_.getInt(kShieldNum); }
void UserDataManager::setShieldNum(int n) {
    record_.setInt(kShieldNum, addClamped(record_.getInt(kShieldNum), n));
    saveUserData();
}
int UserDataManager::getSkillNum() const { return record_.getInt(kSkillNum); }
void UserDataManager::setSkillNum(int n) {
    record_.setInt(kSkillNum, addClamped(record_.getInt(kSkillNum), n));
    saveUserData();
}
int UserDataManager::getRelifeItemNum() const { return record_.getInt(kRelifeItemNum); }
void UserDataManager::addRelifeItemNum(int n) {
    record_.setInt(kRelifeItemNum, addClamped(record_.getInt(kRelifeItemNum), n));
}

// ---- Equipment.
void UserDataManager::unlockEqu(int id) {
    int s = slotOf("equipment", id, 8001, 5);
    if (s < 0) return;
    record_.setInt(kEquIds, id, s);
    // As with pets, unlocking again resets the level to 1.
    record_.setInt(kEquLv, 1, s);
}
bool UserDataManager::isEquLocked(int id) const {
    int s = slotOf("equipment", id, 8001, 5);
    return s < 0 || record_.getInt(kEquIds, s) == 0;
}
int UserDataManager::getEquLv(int id) const {
    int s = slotOf("equipment", id, 8001, 5);
    return s < 0 ? 0 : record_.getInt(kEquLv, s);
}
void UserDataManager::upgradeEquLv(int id) {
    int s = slotOf("equipment", id, 8001, 5);
    // Neither ownership nor the top level is checked here; a caller learns from equUpPrice()
    // answering -1 that there is no further step to buy.
    if (s >= 0) record_.setInt(kEquLv, addClamped(record_.getInt(kEquLv, s), 1), s);
}
bool UserDataManager::hasEqu() const {
    for (int i = 0; i < 5; ++i)
        if (record_.getInt(kEquIds, i) != 0) return true;
    return false;
}
int UserDataManager::getFirstUnlockEquId() const {
    // Looks for the first id still locked, despite the name: with 8001 and 8002 owned, slot 2
    // holds 0 and the answer is 8003.
    for (int i = 0; i < 5; ++i)
        if (record_.getInt(kEquIds, i) == 0) return 8001 + i;
    return -1;
}
int UserDataManager::getFightEquId() const { return record_.getInt(kFightEquId); }
void UserDataManager::setFightEquId(int id) {
    record_.setInt(kFightEquId, id);
    saveUserData();
}

// ---- Lottery and reward box.
int UserDataManager::getFreeLotteryMonth() const { return record_.getInt(kFreeLotteryMonth); }
// The setters of this group do not save, so month, day, flag and count can be changed together and
// written with one saveUserData().
void UserDataManager::setFreeLotteryMonth(int m) { record_.setInt(kFreeLotteryMonth, m); }
int UserDataManager::getFreeLotteryDay() const { return record_.getInt(kFreeLotteryDay); }
void UserDataManager::setFreeLotteryDay(int d) { record_.setInt(kFreeLotteryDay, d); }
bool UserDataManager::getIsFreeLottery() const { return record_.getFlag(kIsFreeLottery); }
void UserDataManager::setIsFreeLottery(bool b) { record_.setFlag(kIsFreeLottery, b); }
int UserDataManager::getLotteryCount() const { return record_.getInt(kLotteryCount); }
void UserDataManager::addLotteryCount() { record_.setInt(kLotteryCount, addClamped(record_.getInt(kLotteryCount), 1)); }
int UserDataManager::getLastRewardTime() const { return record_.getInt(kLastRewardTime); }
void UserDataManager::setRewardTime(int t) { record_.setInt(kLastRewardTime, t); }

// ---- Marks and tutorial flags.
bool UserDataManager::hasNewRole() const { return record_.getFlag(kHasNewRole); }
void UserDataManager::setHasNewRole(bool b) {
    record_.setFlag(kHasNewRole, b);
    saveUserData();
}
bool UserDataManager::hasNewPet() const { return record_.getFlag(kHasNewPet); }
void UserDataManager::setHasNewPet(bool b) {
    record_.setFlag(kHasNewPet, b);
    saveUserData();
}
int UserDataManager::getGuideStage() const { return record_.getInt(kGuideStage); }
void UserDataManager::setGuideStage(int n) {
    record_.setInt(kGuideStage, n);
    saveUserData();
}
bool UserDataManager::isGuideShieldOver() const { return record_.getFlag(kGuideShieldOver); }
// The tutorial flags set this way go in one direction: no method here clears them, and only
// loading another record does.
void UserDataManager::setGuideShieldOver() {
    record_.setFlag(kGuideShieldOver, true);
    saveUserData();
}
bool UserDataManager::isPetFightGuideOver() const { return record_.getFlag(kPetFightGuideOver); }
void UserDataManager::setPetFightGuideOver() {
    record_.setFlag(kPetFightGuideOver, true);
    saveUserData();
}
bool UserDataManager::isGuideOver() const { return record_.getFlag(kGuideOver); }
void UserDataManager::setGuideOver() {
    record_.setFlag(kGuideOver, true);
    saveUserData();
}
bool UserDataManager::isFightGuideOver() const { return record_.getFlag(kFightGuideOver); }
// This flag and the next one wait for a later save; if the game ends before that, the mark is
// lost.
void UserDataManager::setFightGuideOver() { record_.setFlag(kFightGuideOver, true); }
bool UserDataManager::isGetPetGuideOver() const { return record_.getFlag(kGetPetGuideOver); }
void UserDataManager::setGetPetGuideOver() { record_.setFlag(kGetPetGuideOver, true); }
