#pragma once
// Facts the progression screens derive from the save record and the tables:
// the map's hints, achievement rewards waiting, the stars of a run, the daily
// free lottery, the reward box and the chapter chests. Stateless; every
// screen asks here so that all of them agree.

#include <ctime>

#include "game/data/UserDataManager.h"

class GameHelp {
public:
    // ---- Map hints.
    // Coins cover the heroine's next level (never at the top level).
    static bool getRoleUpEnable();
    // 1 when diamonds cover heroine 1002, else 2 when they cover 1003, else -1.
    static int getRoleUnlockEnable();
    // Slot 0..4 of the first owned pet below level 10 whose next level is
    // affordable, -1 when none.
    static int getPetUpEnable();
    // Slot 0..4 of the first locked pet the diamonds cover, -1 when none.
    static int getPetUnlockEnable();
    // Any achievement with a stage reached but not collected.
    static bool getAchievementRewardEnable();

    // ---- Achievements.
    // The counter achievement 0..4 measures; 0 for any other.
    static int getAchieveValue(int achievement);
    // The current stage's target is reached (never once all five are taken).
    static bool isAchieveRewardWaiting(int achievement);

    // ---- Run results.
    // Stars 0..3 of a won run with `kills` of `total` enemies.
    static int getRunStars(int kills, int total, float ratio1, float ratio2, float ratio3);
    // Records the stars of a won level (0 = the tutorial, which counts as
    // level 1) and pays the first-three-stars bonus; answers the diamonds paid.
    static int recordLevelStars(int levelId, int stars);

    // ---- Daily free lottery.
    // At start-up: a new calendar day (month or day differs) brings the free
    // draw back. Answers whether it switched the flag on.
    static bool refreshFreeLottery();
    // After a free draw: stores today's date, spends the draw, saves.
    static void useFreeLottery();

    // ---- Reward box.
    static constexpr int kRewardBoxInterval = 43200;  // 12 hours
    // Seconds until the box can be opened again (0 when it can).
    static int getRewardBoxRemaining();
    // Opens the box: stores the time, saves, answers the coins it pays.
    // The coins are credited by the box's animation (the caller).
    static int openRewardBox();

    // ---- Chapter chests 0..3.
    static int getChestRequiredLevel(int chest);  // 8, 16, 24, 32
    static bool isChestOpenable(int chest);       // level reached and not taken
};

// "12:03:09" for a countdown in seconds (never negative).
std::string formatCountdown(int seconds);
