/*
 * Answers the progression screens' questions by reading the single UserDataManager afresh on each
 * call, so no result here can go stale. The hint methods compare a balance with table prices and
 * report the first slot that qualifies. The run, lottery and reward box methods also write to the
 * record and save it at points that matter to their callers. The lottery and box timing rests on
 * gameclock, so a replaced clock moves both.
 */
#include "game/data/GameHelp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/data/LocalClock.h"

namespace {
UserDataManager& data() { return UserDataManager::getInstance(); }
}  // namespace

bool GameHelp::getRoleUpEnable() {
    // At the top level there is nothing left to buy.
    if (data().getPrincessLv() >= save::kPrincessMaxLv) return false;
    return data().getCoin() >= data().getPrincessUpPrice();
}

int GameHelp::getRoleUnlockEnable() {
    int diamonds = data().getDiamond();
    if (diamonds >= data().getPrincessPrice(1002)) return 1;
    if (diamonds >= data().getPrincessPrice(1003)) return 2;
    return -1;
}

// Slots map to ids by adding 2001, so slot 2 is pet 2003. A negative price is treated as no price
// and skips the pet, as otherwise any balance would cover it.
int GameHelp::getPetUpEnable() {
    for (int i = 0; i < 5; ++i) {
        int id = 2001 + i;
        if (data().isPetLocked(id)) continue;
        int level = data().getPetLv(id);
        if (level >= save::kPetMaxLv) continue;
        int price = tables::petUpPrice(level);
        if (price >= 0 && data().getCoin() >= price) return i;
    }
    return -1;
}

int GameHelp::getPetUnlockEnable() {
    for (int i = 0; i < 5; ++i) {
        int id = 2001 + i;
        if (data().isPetLocked(id) && data().getPetPrice(id) <= data().getDiamond()) return i;
    }
    return -1;
}

int GameHelp::getAchieveValue(int achievement) {
    switch (achievement) {
        case 0: return data().getCompleteLevel();
        case 1: return data().getPrincessLv();
        case 2: return data().getKillNum();
        case 3: return data().getPetMaxLv();
        case 4: return data().getStarNum();
        default: return 0;
    }
}

// A stage counts the rewards already taken, and the target sits one entry further on: stage 0
// reads entry 1 and stage 4 reads entry 5. The stage check keeps that index in range once all five
// are taken.
bool GameHelp::isAchieveRewardWaiting(int achievement) {
    if (achievement < 0 || achievement > 4) return false;
    int stage = data().getAchieveLv(achievement);
    if (stage < 0 || stage >= save::kAchieveStages) return false;
    int target = data().getAchieveData(achievement)[static_cast<std::size_t>(stage) + 1];
    return getAchieveValue(achievement) >= target;
}

bool GameHelp::getAchievementRewardEnable() {
    for (int i = 0; i < 5; ++i)
        if (isAchieveRewardWaiting(i)) return true;
    return false;
}

int GameHelp::recordLevelStars(int levelId, int stars) {
    if (levelId == 0) {
        data().setLevelStarNum(1, stars);
        return 0;
    }
    // The old count is read before the write because the bonus depends on it: going from 2 to 3
    // stars pays, while replaying a level that already has 3 pays nothing. This method saves only
    // when it pays.
    int previous = data().getLevelStarNum(levelId);
    if (previous < stars) data().setLevelStarNum(levelId, stars);
    if (previous >= 3 || stars < 3) return 0;
    int bonus = data().getItemDataById(6002);
    data().setDiamond(bonus);
    data().saveUserData();
    return bonus;
}

bool GameHelp::refreshFreeLottery() {
    if (data().getIsFreeLottery()) return false;
    gameclock::LocalDate today = gameclock::localDate(gameclock::now());
    if (data().getFreeLotteryMonth() == today.month && data().getFreeLotteryDay() == today.day) return false;
    data().setIsFreeLottery(true);  // reaches the file with the next save
    return true;
}

// The stored date is what makes refreshFreeLottery refuse a second draw on the same day, so it
// must be written together with clearing the flag.
void GameHelp::useFreeLottery() {
    gameclock::LocalDate today = gameclock::localDate(gameclock::now());
    data().setFreeLotteryMonth(today.month);
    data().setFreeLotteryDay(today.day);
    data().setIsFreeLottery(false);
    data().saveUserData();
}

namespace {
// The stored time is 32 bits; read unsigned it lasts until 2106.
long long storedRewardTime() { return static_cast<std::uint32_t>(data().getLastRewardTime()); }
}  // namespace

int GameHelp::getRewardBoxRemaining() {
    // A box opened 1000 seconds ago leaves 42200. A clock set back by 100 seconds would give
    // 43300, which is cut to 43200.
    long long elapsed = static_cast<long long>(gameclock::now()) - storedRewardTime();
    // A clock set back must not lock the box for longer than one interval.
    long long remaining = std::clamp<long long>(kRewardBoxInterval - elapsed, 0, kRewardBoxInterval);
    return static_cast<int>(remaining);
}

int GameHelp::openRewardBox() {
    auto now = static_cast<std::uint32_t>(gameclock::now());
    // The casts keep the low 32 bits, which storedRewardTime reads back unsigned: 2147483648 is
    // stored as a negative int and returns unchanged.
    data().setRewardTime(static_cast<int>(static_cast<std::int32_t>(now)));
    data().saveUserData();
    return data().getCompleteLevel() * 100;
}

int GameHelp::getChestRequiredLevel(int chest) { return 8 * (chest + 1); }

bool GameHelp::isChestOpenable(int chest) {
    if (chest < 0 || chest > 3) return false;
    return !data().isLevelRewardBeGet(chest) && data().getCompleteLevel() >= getChestRequiredLevel(chest);
}

// Hours are not wrapped at a day, so 90000 gives "25:00:00"; 3725 gives "01:02:05".
std::string formatCountdown(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return text;
}
