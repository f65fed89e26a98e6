/*
 * Small tools shared by the progress screens: touch tests, number texts, label fitting, and
 * functions that open a screen. The openers create a layer and hand it over in a kPopLayer
 * notification, so they never touch the scene themselves.
 */
#include "game/ui/progress/ProgressHelpers.h"

#include <cmath>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "game/core/GameEvents.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/AchievementLayer.h"
#include "game/ui/progress/ChooseEquLayer.h"
#include "game/ui/progress/ChoosePetLayer.h"
#include "game/ui/progress/ChooseRoleLayer.h"
#include "game/ui/progress/ItemDesLayer.h"
#include "game/ui/progress/LotteryLayer.h"
#include "game/ui/progress/PetLayer.h"
#include "game/ui/progress/RoleLayer.h"
#include "game/ui/progress/SettingLayer.h"
#include "game/store/CallJniUtil.h"
#include "game/store/ui/ShopLayer.h"

namespace progress {

// Compares the start and end of the touch on each axis separately: a move of (9, 9) is still a
// tap, (11, 0) is not.
bool isTap(const eng::Touch& touch) {
    eng::Vec2 d = touch.getLocation() - touch.getStartLocation();
    return std::fabs(d.x) <= 10.0f && std::fabs(d.y) <= 10.0f;
}

// `point` is in world coordinates, so the node's position is converted through its parent; without
// a parent it is used as it is. Side 80 reaches 40 each way, edges included.
bool inSquareAround(const eng::Node& node, eng::Vec2 point, float side) {
    const eng::Node* parent = node.getParent();
    eng::Vec2 centre = parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
    float half = side * 0.5f;
    return point.x >= centre.x - half && point.x <= centre.x + half && point.y >= centre.y - half &&
           point.y <= centre.y + half;
}

std::string num(int value) { return std::to_string(value); }

std::string levelText(int level) { return "l" + std::to_string(level); }

// Shrinks but never enlarges: a 200 wide label in 150 gets scale 0.75, a narrower one goes back to
// 1. Any earlier scale is overwritten, so a label can be refitted after its text changes.
void fitWidth(eng::Node& label, float width) {
    float w = label.getContentSize().width;
    label.setScale(w > width && w > 0.0f ? width / w : 1.0f);
}

}  // namespace progress

namespace progress {

void openRolePicker() { eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(ChooseRoleLayer::create())); }

void openPetPicker(int slot) {
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(ChoosePetLayer::create(slot)));
}

void openEquPicker() { eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(ChooseEquLayer::create())); }

void sendEvent(const std::string& name, const std::string& data) { CallJniUtil::sendEvent(name, data); }

}  // namespace progress

namespace progress {

void openMenuScreen(MenuScreen screen) {
    eng::NodePtr layer;
    switch (screen) {
        case MenuScreen::Settings: layer = SettingLayer::create(); break;
        case MenuScreen::ItemGuide: layer = ItemDesLayer::create(); break;
        case MenuScreen::Roles: layer = RoleLayer::create(); break;
        case MenuScreen::Pets: layer = PetLayer::create(); break;
        case MenuScreen::Achievements: layer = AchievementLayer::create(); break;
        case MenuScreen::Lottery: layer = LotteryLayer::create(); break;
        case MenuScreen::Shop: layer = ShopLayer::create(); break;
        // An unlisted value posts nothing, so no empty layer is handed over.
        default: return;
    }
    eng::NotificationCenter::getInstance().post(ev::kPopLayer, eng::Payload(layer));
}

}  // namespace progress
