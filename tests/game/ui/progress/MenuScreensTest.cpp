// The menu bar's buttons open the screens that exist as pop-ups.

#include <gtest/gtest.h>

#include "engine/events/NotificationCenter.h"
#include "engine/resources/FileUtils.h"
#include "game/core/GameEvents.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/ItemDesLayer.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/SettingLayer.h"
#include "support/ScratchDir.h"

namespace {

// Opens two menu screens through openMenuScreen and checks the type of the node each one posts
// with kPopLayer. An observer keeps the latest node in popped, and the test looks at it after each
// call.
TEST(MenuScreens, SettingsAndThePickupGuideOpenAsPopups) {
    testsupport::ScratchDir dir("menu_screens");
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
    eng::FileUtils::getInstance().setWritablePath(dir.str());
    UserDataManager::getInstance().loadUserData();

    eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
    nc.reset();
    eng::NodePtr popped;
    int owner = 0;
    nc.addObserver(&owner, ev::kPopLayer, [&](const eng::Payload& p) { popped = p.nodePtr(); });

    progress::openMenuScreen(progress::MenuScreen::Settings);
    EXPECT_NE(dynamic_cast<SettingLayer*>(popped.get()), nullptr);
    // popped still holds the settings here, so the cast below succeeds only if this call posts a
    // node of its own.
    progress::openMenuScreen(progress::MenuScreen::ItemGuide);
    EXPECT_NE(dynamic_cast<ItemDesLayer*>(popped.get()), nullptr);

    nc.reset();
}

}  // namespace
