/*
 * Fills the shared picker with five pets and assigns the selected one to slot_ of the fight. Row
 * index and pet id are tied by id = 2001 + index, which building, selecting and choosing all use.
 * Upgrades are written to the save data at once, while a selection only takes effect in choose().
 * Until the guide is over, the layer also listens for tutorial clicks, which lead from the first
 * row to the choose button.
 */
#include "game/ui/progress/ChoosePetLayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "game/ui/progress/TipLayer.h"

std::shared_ptr<ChoosePetLayer> ChoosePetLayer::create(int slot) {
    // Any slot other than 1 becomes 0, so 1 - slot_ is always the other valid slot.
    auto layer = eng::make<ChoosePetLayer>(slot == 1 ? 1 : 0);
    layer->init();
    return layer;
}

bool ChoosePetLayer::init() {
    bool ok = initPicker("prepare_layer/choose_pet_title.png", 5, 525.0f);
    UserDataManager& save = UserDataManager::getInstance();
    save.setHasNewPet(false);
    if (!save.isGuideOver()) {
        auto& nc = eng::NotificationCenter::getInstance();
        nc.addObserver(this, ev::kClickGuideBtn, [this](const eng::Payload& p) { clickGuideBtn(p.node()); });
        // Needs the rows that initPicker() has built, because the tutorial is given the first
        // row's background node.
        if (rows_[0].bg) nc.post(ev::kShowClickGuide, eng::Payload(rows_[0].bg->ptr()));
    }
    return ok;
}

void ChoosePetLayer::onExit() {
    // The observer's lambda captures this, so it must not outlive the layer's time on screen.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    ChoosePickerBase::onExit();
}

int ChoosePetLayer::initialSelection() const {
    // isPetOnFight() is compared with slot_, so a pet flying in the other slot is not preselected
    // here. With no match, -1 leaves the picker without a selection.
    for (int i = 0; i < 5; ++i)
        if (UserDataManager::getInstance().isPetOnFight(2001 + i) == slot_) return i;
    return -1;
}

void ChoosePetLayer::buildRow(int index, Row& row) {
    UserDataManager& save = UserDataManager::getInstance();
    row.id = 2001 + index;
    eng::Node* item = addRowLayout("choose_pet_node.csb", {265.0f, 90.0f}, row);
    std::string id = std::to_string(row.id);
    // A locked row ends here: it gets no level, no upgrade button and no row tap, so tapping it
    // cannot select it.
    if (!dressOwnedOrLocked(item, row, save.isPetLocked(row.id), "icon/pet_" + id + ".png",
                            "role_layer/pet_name_" + id + ".png"))
        return;
    int level = save.getPetLv(row.id);
    addLevelAndUpgrade(*item, row, index, level, kMaxLevel, tables::petUpPrice(level));
    // A negative value means the pet flies in neither slot and gets no marker.
    int flying = save.isPetOnFight(row.id);
    if (flying >= 0) {
        auto marker = eng::Sprite::create(flying == 0 ? "role_layer/left_pos.png" : "role_layer/right_pos.png");
        marker->setPosition(204.0f, 43.0f);
        item->addChild(marker);
    }
    enableRowTap(row, index);
}

void ChoosePetLayer::markSelected(int index, bool on) {
    Row& row = rows_[static_cast<size_t>(index)];
    if (!row.root) return;
    // Selected pictures carry the suffix "_2": row 2 switches from pet_name_2003.png to
    // pet_name_2003_2.png.
    std::string id = std::to_string(row.id);
    if (auto* name = eng::ui::findChildByTag<eng::Sprite>(row.root, 106))
        name->setSpriteFrame("role_layer/pet_name_" + id + (on ? "_2" : "") + ".png");
    if (auto* plate = eng::ui::findChildByTag<eng::Sprite>(row.root, 108))
        plate->setSpriteFrame(on ? "role_layer/lv_bg_2.png" : "role_layer/lv_bg.png");
}

void ChoosePetLayer::clickUpBtn(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    Row& row = rows_[static_cast<size_t>(index)];
    UserDataManager& save = UserDataManager::getInstance();
    int level = save.getPetLv(row.id);
    // The level check matters even after showMax(), which changes the button's picture but leaves
    // its tap listener attached.
    if (level >= kMaxLevel || save.isPetLocked(row.id)) return;
    int price = tables::petUpPrice(level);
    if (price < 0) return;
    if (save.getCoin() < price) {
        GameSound::getInstance()->playEffect("sound/click_btn.mp3", false);
        TipLayer::show("tip_str_[4]");
        return;
    }
    // Level and payment are both changed before the save is written, so they are stored together.
    // setCoin() is given the price as a negative change.
    save.setPetLv(row.id, level + 1);
    save.setCoin(-price);
    save.saveUserData();
    if (row.level) row.level->setString(progress::levelText(level + 1));
    if (level + 1 >= kMaxLevel) showMax(row);
    else if (row.price) row.price->setString(progress::num(tables::petUpPrice(level + 1)));
    playBurst(row);
    auto& nc = eng::NotificationCenter::getInstance();
    nc.post(ev::kUpdateCoin);
    nc.post(ev::kUpdateRoleAndPetTip);
    // Pets report 1 or 2 by slot; the heroine picker posts 0 for the same event.
    nc.post(ev::kUpgrade, eng::Payload(slot_ + 1));
    GameSound::getInstance()->playEffect("sound/level_up.mp3", false);
}

void ChoosePetLayer::choose() {
    UserDataManager& save = UserDataManager::getInstance();
    auto& nc = eng::NotificationCenter::getInstance();
    if (selected_ >= 0) {
        int id = 2001 + selected_;
        int other = 1 - slot_;
        // Choosing pet 2003 for slot 0 while it flies in slot 1 first clears slot 1, then fills
        // slot 0, so one pet never holds both. The events follow only after both writes: 2 for the
        // emptied slot, then 1 for this one.
        bool fromOther = save.getFightPetId(other) == id;
        if (fromOther) save.setFightPetId(0, other);
        save.setFightPetId(id, slot_);
        if (fromOther) nc.post(ev::kChooseOver, eng::Payload(other + 1));
    }
    // Also reached with nothing selected: the save data then stays unchanged and the picker just
    // closes.
    nc.post(ev::kChooseOver, eng::Payload(slot_ + 1));
    nc.post(ev::kClickBackBtn);
}

void ChoosePetLayer::clickGuideBtn(eng::Node* target) {
    if (!target) return;
    auto& nc = eng::NotificationCenter::getInstance();
    // First tutorial step: the first pet is selected and the pointer moves on to the choose
    // button, whose click arrives here as the second step.
    if (target == rows_[0].bg) {
        select(0);
        if (getChooseButton()) nc.post(ev::kShowClickGuide, eng::Payload(getChooseButton()->ptr()));
    } else if (target == getChooseButton()) {
        choose();
        // The pet is chosen for the fight it was given for: both lessons end here.
        UserDataManager::getInstance().setPetFightGuideOver();
        UserDataManager::getInstance().setGuideOver();
        nc.post(ev::kGuideOver);
    }
}
