/*
 * Fills the shared picker with three heroines and stores the chosen one as the fighter. Row index
 * and heroine id are tied by id = 1001 + index. Level and upgrade price belong to all heroines
 * together, so an upgrade from one row changes each unlocked row. The choice itself is saved only
 * in choose(), which then asks for the screen to close.
 */
#include "game/ui/progress/ChooseRoleLayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/TipLayer.h"

std::shared_ptr<ChooseRoleLayer> ChooseRoleLayer::create() {
    auto layer = eng::make<ChooseRoleLayer>();
    layer->init();
    return layer;
}

bool ChooseRoleLayer::init() {
    // The empty title keeps the layout's own title picture.
    bool ok = initPicker("", 3, 525.0f);
    UserDataManager::getInstance().setHasNewRole(false);
    return ok;
}

// Heroine 1002 gives row 1; an id outside 1001 to 1003 falls outside the list, and initPicker()
// then selects nothing.
int ChooseRoleLayer::initialSelection() const { return UserDataManager::getInstance().getFightPrincessId() - 1001; }

void ChooseRoleLayer::buildRow(int index, Row& row) {
    UserDataManager& save = UserDataManager::getInstance();
    row.id = 1001 + index;
    eng::Node* item = addRowLayout("choose_role_node.csb", {265.0f, 90.0f}, row);
    std::string id = std::to_string(row.id);
    // A locked heroine keeps row.level null, which is how clickUpBtn() later knows to skip her
    // row.
    if (!dressOwnedOrLocked(item, row, save.isPrincessLocked(row.id), "icon/princess_" + id + ".png",
                            "role_layer/role_name_" + id + ".png"))
        return;
    int level = save.getPrincessLv();
    addLevelAndUpgrade(*item, row, index, level, kMaxLevel, save.getPrincessUpPrice());
    enableRowTap(row, index);
}

void ChooseRoleLayer::markSelected(int index, bool on) {
    Row& row = rows_[static_cast<size_t>(index)];
    if (!row.root) return;
    std::string id = std::to_string(row.id);
    if (auto* name = eng::ui::findChildByTag<eng::Sprite>(row.root, 106))
        name->setSpriteFrame("role_layer/role_name_" + id + (on ? "_2" : "") + ".png");
    // Locked rows have lost the name and the plate, so both lookups simply find nothing there.
    if (auto* plate = eng::ui::findChildByTag<eng::Sprite>(row.root, 108))
        plate->setSpriteFrame(on ? "role_layer/lv_bg_2.png" : "role_layer/lv_bg.png");
}

// The row index is ignored, since whichever button was tapped raises the one shared level.
void ChooseRoleLayer::clickUpBtn(int) {
    UserDataManager& save = UserDataManager::getInstance();
    int level = save.getPrincessLv();
    if (level >= kMaxLevel) return;
    int price = save.getPrincessUpPrice();
    if (save.getCoin() < price) {
        GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
        TipLayer::show("tip_str_[4]");
        return;
    }
    save.setPrincessLv(level + 1);
    save.setCoin(-price);
    save.saveUserData();
    // One level for all heroines: every unlocked row moves together.
    for (Row& row : rows_) {
        if (!row.level) continue;
        row.level->setString(progress::levelText(level + 1));
        if (level + 1 >= kMaxLevel) showMax(row);
        else if (row.price) row.price->setString(progress::num(save.getPrincessUpPrice()));
        playBurst(row);
    }
    auto& nc = eng::NotificationCenter::getInstance();
    // 0 stands for the heroine; the pet picker posts 1 or 2 for its slots.
    nc.post(ev::kUpgrade, eng::Payload(0));
    nc.post(ev::kUpdateCoin);
    nc.post(ev::kUpdateRoleAndPetTip);
    GameSound::getInstance()->playEffect("sound/level_up.mp3", false);
}

void ChooseRoleLayer::choose() {
    // Without a selection nothing is posted and the picker stays open.
    if (selected_ < 0) return;
    UserDataManager::getInstance().setFightRoleId(1001 + selected_);
    auto& nc = eng::NotificationCenter::getInstance();
    nc.post(ev::kChooseOver, eng::Payload(0));
    nc.post(ev::kClickBackBtn);
}
