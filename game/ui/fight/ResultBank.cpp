#include "game/ui/fight/ResultBank.h"

#include "game/core/GameInfo.h"
#include "game/data/UserDataManager.h"

namespace resultbank {

void bankRun(eng::Node* bonusBadge) {
    UserDataManager& data = UserDataManager::getInstance();
    // The run's equipment (the loadout's, set when its fight was built):
    // the value of 8005 is already the multiplier (1 + its share).
    if (g_GameInfo.equId == 8005) {
        g_GameInfo.runDiamond = static_cast<int>(static_cast<float>(g_GameInfo.runDiamond) * g_GameInfo.equValue);
        if (bonusBadge) bonusBadge->setVisible(true);
    }
    data.setDiamond(g_GameInfo.runDiamond);
    data.setCoin(g_GameInfo.runCoin);
    data.addKillNum(g_GameInfo.killCount);
}

}  // namespace resultbank
