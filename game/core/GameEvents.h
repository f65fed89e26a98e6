#pragma once
// Every event name the game posts on the notification centre, in one place.
// Screens and actors talk through these instead of holding one another.
// Payloads: (none), (node) a screen or game object, (int) a boxed integer.

namespace ev {

// Screen management.
inline constexpr const char* kPopLayer = "popLayer";          // (node) the pop-up to show
inline constexpr const char* kClickBackBtn = "clickBackBtn";  // close the top pop-up
inline constexpr const char* kLoadingOver = "loadingOver";
inline constexpr const char* kSceneShake = "sceneShake";

// Fight flow.
inline constexpr const char* kRoleDie = "roleDie";
inline constexpr const char* kRoleRelife = "roleRelife";
inline constexpr const char* kOpenSprintOver = "openSprintOver";
inline constexpr const char* kUseSkill = "useSkill";
inline constexpr const char* kUseShield = "useShield";
inline constexpr const char* kUseRampage = "useRampage";
inline constexpr const char* kBuyShield = "buyShield";
inline constexpr const char* kBuySkill = "buySkill";
inline constexpr const char* kUpdateCoin = "updateCoin";
inline constexpr const char* kGetClover = "getClover";        // (node) the heroine
inline constexpr const char* kUpdateEnergy = "updateEnergy";
inline constexpr const char* kKillEnemy = "killEnemy";
inline constexpr const char* kEnemyDie = "enemyDie";          // (node) the enemy
inline constexpr const char* kLittleBossAppear = "littleBossAppear";
inline constexpr const char* kLittleBossDie = "littleBossDie";
inline constexpr const char* kEnemyBulletBoom = "enemyBulletBoom";

// Tutorial.
inline constexpr const char* kShowOpenTalk = "showOpenTalk";
inline constexpr const char* kGuideStop = "guideStop";
inline constexpr const char* kGuideStopOver = "guideStopOver";
inline constexpr const char* kShowBossDieGuide = "showBossDieGuide";
inline constexpr const char* kBossMoveOut = "bossMoveOut";
inline constexpr const char* kShowFightOverTalk = "showFightOverTalk";
inline constexpr const char* kGuideShield = "guideShield";
inline constexpr const char* kShowShieldGuide = "showShieldGuide";        // (node) the HUD's shield button
inline constexpr const char* kShowClickGuide = "showClickGuide";          // (node) what to highlight
inline constexpr const char* kClickGuideBtn = "clickGuideBtn";            // (node) the highlighted widget
inline constexpr const char* kShowClickLevelGuide = "showClickLevelGuide"; // (int) 2 or 3
inline constexpr const char* kGuideOver = "guideOver";

// Progression screens.
inline constexpr const char* kChooseOver = "chooseOver";  // (int) slot: 0 heroine, 1/2 pets, 3 equipment
inline constexpr const char* kUpgrade = "upgrade";        // (int) slot as above
inline constexpr const char* kUpdateDiamond = "updateDiamond";
inline constexpr const char* kUpdateRoleAndPetTip = "updateRoleAndPetTip";
inline constexpr const char* kUpdateAchieveTip = "updateAchieveTip";
inline constexpr const char* kUpdateLotteryTip = "updateLotteryTip";

}  // namespace ev
