/*
 * Shows the loadout stored in the save and starts the fight with it. Four slots share one index
 * across the widget arrays: 0 heroine, 1 and 2 pets, 3 equipment. Building the screen binds the
 * widgets, then initInfo locks or fills each slot by the number of completed levels. Slot buttons
 * open pickers; their results come back as notifications, on which chooseOver and upgrade read the
 * save again and repaint one slot. Both the Play button and the guide's click on it end in
 * startFight.
 */
#include "game/ui/progress/PrepareLayer.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Text.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSound.h"
#include "game/core/Navigation.h"
#include "game/data/StringTable.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/ProgressHelpers.h"

namespace {

void clickSound() { GameSound::getInstance()->playEffect("sound/click_btn.mp3", false); }

}  // namespace

std::shared_ptr<PrepareLayer> PrepareLayer::create() {
    auto layer = eng::make<PrepareLayer>();
    layer->init();
    return layer;
}

PrepareLayer::~PrepareLayer() = default;

// The observers capture `this`, so they are removed when the layer leaves the scene; a later post
// would otherwise reach a layer that may be gone.
void PrepareLayer::onExit() {
    removeNotification();
    eng::Layer::onExit();
}

void PrepareLayer::removeNotification() { eng::NotificationCenter::getInstance().removeAllObservers(this); }

void PrepareLayer::registerNotification() {
    auto& nc = eng::NotificationCenter::getInstance();
    // A payload without a number becomes -1, which chooseOver rejects.
    nc.addObserver(this, ev::kChooseOver, [this](const eng::Payload& p) { chooseOver(p.intValue(-1)); });
    nc.addObserver(this, ev::kUpgrade, [this](const eng::Payload& p) { upgrade(p.intValue(-1)); });
    nc.addObserver(this, ev::kClickGuideBtn, [this](const eng::Payload& p) { clickGuideBtn(p.node()); });
}

bool PrepareLayer::init() {
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("prepare_layer.csb");
    addChild(ui.root());

    // Finds a button by tag, connects it to a member function and returns it for storing. The
    // listener copies `self` and `handler` because it outlives this function, and it acts on
    // Ended, so a press that is cancelled does nothing.
    auto bind = [&ui](int tag, void (PrepareLayer::*handler)(), PrepareLayer* self) {
        auto& button = ui.require<eng::ui::Button>(tag);
        button.addTouchEventListener([self, handler](eng::ui::Widget*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (self->*handler)();
        });
        return &button;
    };
    bind(300, &PrepareLayer::clickCloseBtn, this);
    buttons_[0] = bind(301, &PrepareLayer::clickChooseRoleBtn, this);
    buttons_[1] = bind(302, &PrepareLayer::clickChooseLeftPetBtn, this);
    buttons_[2] = bind(303, &PrepareLayer::clickChooseRightPetBtn, this);
    buttons_[3] = bind(304, &PrepareLayer::clickChooseEquBtn, this);
    play_ = bind(305, &PrepareLayer::clickPlayBtn, this);
    // Each kind of widget has four consecutive tags in slot order: slot 2 has icon 308, dot 312,
    // level 316 and plate 261.
    for (int i = 0; i < 4; ++i) {
        auto idx = static_cast<size_t>(i);
        icons_[idx] = &ui.require<eng::Sprite>(306 + i);
        dots_[idx] = &ui.require(310 + i);
        levels_[idx] = &ui.require<eng::ui::TextBMFont>(314 + i);
        plates_[idx] = &ui.require(259 + i);
    }
    // Hints start at the first slot that can be locked, so hint k belongs to slot k + 1; the
    // heroine has none.
    for (int i = 0; i < 3; ++i) hints_[static_cast<size_t>(i)] = &ui.require(400 + i);
    for (int i = 0; i < 2; ++i) pluses_[static_cast<size_t>(i)] = &ui.require(403 + i);
    panel_ = &ui.require(319);
    roleInfo_ = &ui.require<eng::ui::Text>(405);

    int levelId = g_GameInfo.levelId;
    // Eight levels make a chapter and levels count from 1: level 8 gives 7 / 8 + 1 = 1, level 9
    // gives 8 / 8 + 1 = 2.
    int chapter = (levelId - 1) / 8 + 1;
    ui.require<eng::Sprite>(318).setSpriteFrame("prepare_layer/prepare_bg_" + std::to_string(chapter) + ".png");
    ui.require<eng::Sprite>(321).setSpriteFrame("prepare_layer/scene_name_" + std::to_string(chapter) + ".png");
    auto& number = ui.require<eng::ui::TextBMFont>(320);
    // Set before the width is measured below, since the text decides the width.
    number.setString(progress::num(levelId));
    eng::Node& caption = ui.require(272);
    // The caption and the number sit side by side, centred on the banner.
    float h = std::trunc((number.getContentSize().width + caption.getContentSize().width) * 0.5f);
    // Widths 40 and 101 give h = 70, as 70.5 is cut to a whole number, and put the number at 428
    // and the caption at 288.
    number.setPositionX(358.0f + h);
    caption.setPositionX(358.0f - h);

    registerNotification();
    initInfo();

    // The guide points at Play in stage 2 and at the left pet slot in stage 4, the same two
    // targets clickGuideBtn answers to. This comes after initInfo, so the slots are already in
    // their final state.
    int stage = UserDataManager::getInstance().getGuideStage();
    auto& nc = eng::NotificationCenter::getInstance();
    if (stage == 2) nc.post(ev::kShowClickGuide, eng::Payload(play_->ptr()));
    else if (stage == 4) nc.post(ev::kShowClickGuide, eng::Payload(buttons_[1]->ptr()));
    return ui.ok();
}

// Turns a slot into its locked look and disables its button, so its picker can't be opened from
// there. The lock hint is left as the layout has it; opening a slot is what hides it. Pet slots
// also move their icon to a fixed height, while the equipment icon stays in place.
void PrepareLayer::closeSlot(int index, bool moveIcon) {
    auto idx = static_cast<size_t>(index);
    levels_[idx]->setVisible(false);
    // The lock hint stands where the level plate would be.
    plates_[idx]->setVisible(false);
    icons_[idx]->setSpriteFrame("common/lock.png");
    icons_[idx]->setVisible(true);
    if (moveIcon) icons_[idx]->setPositionY(427.0f);
    buttons_[idx]->setEnabled(false);
    dots_[idx]->setVisible(false);
}

// Switches only the icon, plate and level; the dot, the "+" and the button are handled by the
// callers.
void PrepareLayer::showSlot(int index, bool shown) {
    auto idx = static_cast<size_t>(index);
    icons_[idx]->setVisible(shown);
    plates_[idx]->setVisible(shown);
    levels_[idx]->setVisible(shown);
}

// Fills two text templates from the string table and joins them with a middle dot. The level is
// shared by the heroines, while the attack depends on the chosen one.
void PrepareLayer::updateRoleInfo() {
    UserDataManager& save = UserDataManager::getInstance();
    std::string lv = fillNumber(save.getStringTextByKey("prepare_role_lv"), save.getPrincessLv());
    std::string attack = fillNumber(save.getStringTextByKey("prepare_role_attack"),
                                    save.getPrincessAttackById(save.getFightPrincessId()));
    roleInfo_->setString(lv + " \u00b7 " + attack);
}

// Meant to run once per layer: it adds new models to the panel without removing earlier ones.
// Later changes go through chooseOver and upgrade, which reuse the models.
void PrepareLayer::initInfo() {
    UserDataManager& save = UserDataManager::getInstance();
    int roleId = save.getFightPrincessId();
    icons_[0]->setSpriteFrame("icon/princess_" + std::to_string(roleId) + ".png");
    levels_[0]->setString(progress::levelText(save.getPrincessLv()));
    Princess::Setup setup;
    setup.roleId = roleId;
    setup.roleLv = save.getPrincessLv();
    roleModel_ = Princess::create(setup);
    roleModel_->setPosition(225.0f, 100.0f);
    roleModel_->setScale(roleModel_->getScaleX() * 1.35f);  // she is the screen's main figure
    panel_->addChild(roleModel_);
    updateRoleInfo();
    updateTipState(0);

    int completed = save.getCompleteLevel();
    // Completed levels needed for the left and right pet slots. With 5 completed the left one is
    // open and the right one is locked.
    const int thresholds[2] = {2, 8};
    for (int slot = 0; slot < 2; ++slot) {
        if (completed < thresholds[slot]) {
            closeSlot(slot + 1, true);
        } else {
            hints_[static_cast<size_t>(slot)]->setVisible(false);
            buttons_[static_cast<size_t>(slot + 1)]->setEnabled(true);
            setPetInfo(slot);
        }
    }

    // Equipment opens at 15 completed levels. Returning here also skips updateTipState, which
    // could light the dot that closeSlot has just hidden.
    if (completed < 15) {
        closeSlot(3, false);
        return;
    }
    hints_[2]->setVisible(false);
    buttons_[3]->setEnabled(true);
    int equ = save.getFightEquId();
    if (equ != 0) {
        icons_[3]->setSpriteFrame(tables::equIcon(equ, save.getEquLv(equ)));
        levels_[3]->setString(progress::levelText(save.getEquLv(equ)));
    } else {
        showSlot(3, false);
    }
    updateTipState(3);
}

// Slot 0 stands at x = 125 and slot 1 at 325. If no pet can be created, petModels_ keeps its empty
// entry, so users of it test for null.
void PrepareLayer::addPetModel(int slot, int petId) {
    auto pet = Pet::create(petId);
    if (!pet) return;
    pet->setPosition(static_cast<float>(slot * 200 + 125), 80.0f);
    pet->setScale(pet->getScaleX() * 1.2f);
    panel_->addChild(pet);
    petModels_[static_cast<size_t>(slot)] = pet;
}

// First fill of an open pet slot, counted 0 or 1 here and shifted by one for the shared arrays. Id
// 0 means no pet: the slot's widgets are hidden and the "+" appears.
void PrepareLayer::setPetInfo(int slot) {
    UserDataManager& save = UserDataManager::getInstance();
    int pet = save.getFightPetId(slot);
    auto idx = static_cast<size_t>(slot + 1);
    if (pet != 0) {
        icons_[idx]->setSpriteFrame("icon/pet_" + std::to_string(pet) + ".png");
        levels_[idx]->setString(progress::levelText(save.getPetLv(pet)));
        addPetModel(slot, pet);
    } else {
        showSlot(slot + 1, false);
    }
    pluses_[static_cast<size_t>(slot)]->setVisible(pet == 0);
    updateTipState(slot + 1);
}

// Decides whether a slot's red dot invites a visit. The heroine's lights for a new role, the
// equipment's when some is owned but none is worn. It doesn't check whether the slot is locked, so
// callers leave closed slots out during setup.
void PrepareLayer::updateTipState(int index) {
    if (index < 0 || index > 3) return;
    UserDataManager& save = UserDataManager::getInstance();
    bool shown = false;
    if (index == 0) {
        shown = save.hasNewRole();
    } else if (index == 3) {
        shown = save.hasEqu() && save.getFightEquId() == 0;
    } else {
        // A new pet lights the dot in any case, and otherwise a filled slot needs none. An empty
        // slot lights only if a pet is left for it: with one pet owned and flying in the other
        // slot, 1 > 1 is false and the dot stays dark.
        int slot = index - 1;
        if (save.hasNewPet()) shown = true;
        else if (save.getFightPetId(slot) != 0) shown = false;
        else if (save.getFightPetId(1 - slot) != 0) shown = save.getPetNum() > 1;
        else shown = save.getPetNum() > 0;
    }
    dots_[static_cast<size_t>(index)]->setVisible(shown);
}

// Repaints one slot after a picker closes. The index says only which slot to refresh; the choice
// itself is read from the save, so it must be stored before the notification is posted.
void PrepareLayer::chooseOver(int index) {
    if (index < 0 || index > 3) return;
    updateTipState(index);
    UserDataManager& save = UserDataManager::getInstance();
    auto idx = static_cast<size_t>(index);
    // The level text is left alone, because the princess level is read without an id and a change
    // of heroine doesn't alter it.
    if (index == 0) {
        int id = save.getFightPrincessId();
        icons_[0]->setSpriteFrame("icon/princess_" + std::to_string(id) + ".png");
        if (roleModel_ && roleModel_->getRoleId() != id) roleModel_->setRoleSkin(id);
        updateRoleInfo();
    } else if (index == 3) {
        int equ = save.getFightEquId();
        if (equ != 0) {
            icons_[3]->setSpriteFrame(tables::equIcon(equ, save.getEquLv(equ)));
            levels_[3]->setString(progress::levelText(save.getEquLv(equ)));
        }
        showSlot(3, equ != 0);
    } else {
        int slot = index - 1;
        int pet = save.getFightPetId(slot);
        // A reference, so a model stored by addPetModel is seen by the checks further down.
        auto& model = petModels_[static_cast<size_t>(slot)];
        if (pet != 0) {
            icons_[idx]->setSpriteFrame("icon/pet_" + std::to_string(pet) + ".png");
            levels_[idx]->setString(progress::levelText(save.getPetLv(pet)));
            showSlot(index, true);
            if (!model) addPetModel(slot, pet);
            else if (model->getPetId() != pet) model->setPetSkinAndId(pet);
            // An emptied slot hides its model rather than dropping it, so it has to be shown again
            // here. The test covers a pet that could not be created.
            if (model) model->setVisible(true);
        } else {
            showSlot(index, false);
            if (model) model->setVisible(false);
        }
        pluses_[static_cast<size_t>(slot)]->setVisible(pet == 0);
    }
}

// Refreshes level texts after an upgrade; for the heroine the info line changes too, as it
// contains level and attack. Empty pet and equipment slots are skipped. An index other than 0, 1
// or 2 is taken as equipment.
void PrepareLayer::upgrade(int index) {
    UserDataManager& save = UserDataManager::getInstance();
    if (index == 0) {
        levels_[0]->setString(progress::levelText(save.getPrincessLv()));
        updateRoleInfo();
    } else if (index == 1 || index == 2) {
        if (int pet = save.getFightPetId(index - 1); pet != 0)
            levels_[static_cast<size_t>(index)]->setString(progress::levelText(save.getPetLv(pet)));
    } else if (int equ = save.getFightEquId(); equ != 0) {
        levels_[3]->setString(progress::levelText(save.getEquLv(equ)));
    }
}

void PrepareLayer::clickCloseBtn() {
    clickSound();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

void PrepareLayer::clickChooseRoleBtn() {
    clickSound();
    progress::openRolePicker();
}

void PrepareLayer::clickChooseLeftPetBtn() {
    clickSound();
    progress::openPetPicker(0);
}

void PrepareLayer::clickChooseRightPetBtn() {
    clickSound();
    progress::openPetPicker(1);
}

void PrepareLayer::clickChooseEquBtn() {
    clickSound();
    progress::openEquPicker();
}

void PrepareLayer::clickPlayBtn() {
    clickSound();
    startFight();
}

void PrepareLayer::startFight() {
    // A second tap before the scene swaps would only build a fight to throw away.
    if (started_) return;
    if (nav::refuseUnplayableFight()) return;
    // Set only after the refusal check, so a refused tap leaves Play usable for another try.
    started_ = true;
    UserDataManager& save = UserDataManager::getInstance();
    save.setLastPlayLv(g_GameInfo.levelId);
    // Level 12 sends {"level_num":12}.
    progress::sendEvent("level_enter", "{\"level_num\":" + std::to_string(g_GameInfo.levelId) + "}");
    // Starting a fight completes the early guide. Stages from 3 up are left alone, so the guide
    // never moves backwards here.
    if (save.getGuideStage() < 3) {
        save.setFightGuideOver();
        save.setGuideStage(3);
        save.saveUserData();
    }
    nav::go(nav::Destination::Fight);
}

// Handles a click made through the guide by comparing the node with the two buttons the guide can
// point at; null or another node is ignored. For Play the guide stage is advanced first, so
// startFight finds it at 3 and skips its own update.
void PrepareLayer::clickGuideBtn(eng::Node* target) {
    if (!target) return;
    if (target == play_) {
        UserDataManager& save = UserDataManager::getInstance();
        save.setFightGuideOver();
        save.setGuideStage(3);
        startFight();
    } else if (target == buttons_[1]) {
        clickChooseLeftPetBtn();
    }
}
