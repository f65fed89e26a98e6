#pragma once
// Every event name the game posts on the notification centre, in one place.
// Screens and actors talk through these instead of holding one another.
// Payloads: (none), (node) a screen or game object, (int) a boxed integer.

#include "engine/events/NotificationCenter.h"

namespace ev {

// Screen management.
inline constexpr eng::EventName kPopLayer{"popLayer"};          // (node) the pop-up to show
inline constexpr eng::EventName kClickBackBtn{"clickBackBtn"};  // close the top pop-up
inline constexpr eng::EventName kLoadingOver{"loadingOver"};
inline constexpr eng::EventName kSceneShake{"sceneShake"};

// Fight flow.
inline constexpr eng::EventName kRoleDie{"roleDie"};
inline constexpr eng::EventName kRoleRelife{"roleRelife"};
inline constexpr eng::EventName kOpenSprintOver{"openSprintOver"};
inline constexpr eng::EventName kFightStart{"fightStart"};  // the script's clock starts (after "go")
inline constexpr eng::EventName kUseSkill{"useSkill"};
inline constexpr eng::EventName kUseShield{"useShield"};
inline constexpr eng::EventName kUseRampage{"useRampage"};
inline constexpr eng::EventName kBuyShield{"buyShield"};
inline constexpr eng::EventName kBuySkill{"buySkill"};
inline constexpr eng::EventName kUpdateCoin{"updateCoin"};
inline constexpr eng::EventName kGetClover{"getClover"};        // (node) the heroine
inline constexpr eng::EventName kUpdateEnergy{"updateEnergy"};
inline constexpr eng::EventName kKillEnemy{"killEnemy"};
inline constexpr eng::EventName kEnemyDie{"enemyDie"};          // (node) the enemy
inline constexpr eng::EventName kLittleBossAppear{"littleBossAppear"};
inline constexpr eng::EventName kLittleBossDie{"littleBossDie"};
inline constexpr eng::EventName kEnemyBulletBoom{"enemyBulletBoom"};

// Tutorial.
inline constexpr eng::EventName kShowOpenTalk{"showOpenTalk"};
inline constexpr eng::EventName kGuideStop{"guideStop"};
inline constexpr eng::EventName kGuideStopOver{"guideStopOver"};
inline constexpr eng::EventName kShowBossDieGuide{"showBossDieGuide"};
inline constexpr eng::EventName kBossMoveOut{"bossMoveOut"};
inline constexpr eng::EventName kShowFightOverTalk{"showFightOverTalk"};
inline constexpr eng::EventName kGuideShield{"guideShield"};
inline constexpr eng::EventName kShowShieldGuide{"showShieldGuide"};        // (node) the HUD's shield button
inline constexpr eng::EventName kShowClickGuide{"showClickGuide"};          // (node) what to highlight
inline constexpr eng::EventName kClickGuideBtn{"clickGuideBtn"};            // (node) the highlighted widget
inline constexpr eng::EventName kShowClickLevelGuide{"showClickLevelGuide"}; // (int) 2 or 3
inline constexpr eng::EventName kGuideOver{"guideOver"};

// Progression screens.
inline constexpr eng::EventName kChooseOver{"chooseOver"};  // (int) slot: 0 heroine, 1/2 pets, 3 equipment
inline constexpr eng::EventName kUpgrade{"upgrade"};        // (int) slot as above
inline constexpr eng::EventName kUpdateDiamond{"updateDiamond"};
inline constexpr eng::EventName kUpdateRoleAndPetTip{"updateRoleAndPetTip"};
inline constexpr eng::EventName kUpdateAchieveTip{"updateAchieveTip"};
inline constexpr eng::EventName kUpdateLotteryTip{"updateLotteryTip"};

}  // namespace ev
