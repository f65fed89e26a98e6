#pragma once
// Before a level: the chapter banner, the loadout that will fly (heroine,
// two pet slots, equipment) with their models, red dots and levels, the
// pickers behind each slot, and Play, which starts the fight.

#include <array>
#include <memory>

#include "engine/scene/Layer.h"

namespace eng { class Sprite; }
namespace eng::ui { class Button; class Text; class TextBMFont; }
class Princess;
class Pet;

class PrepareLayer : public eng::Layer {
public:
    static std::shared_ptr<PrepareLayer> create();
    ~PrepareLayer() override;
    void onExit() override;

    void clickCloseBtn();
    void clickChooseRoleBtn();
    void clickChooseLeftPetBtn();
    void clickChooseRightPetBtn();
    void clickChooseEquBtn();
    void clickPlayBtn();
    void clickGuideBtn(eng::Node* target);

    void initInfo();
    void setPetInfo(int slot);
    void updateTipState(int index);
    void chooseOver(int index);
    void upgrade(int index);

    // The widgets of slot i (0 heroine, 1 left pet, 2 right pet, 3 equipment).
    eng::ui::Button* getSlotButton(int i) const { return buttons_[static_cast<size_t>(i)]; }
    eng::Sprite* getSlotIcon(int i) const { return icons_[static_cast<size_t>(i)]; }
    eng::Node* getRedDot(int i) const { return dots_[static_cast<size_t>(i)]; }
    eng::ui::TextBMFont* getLevelText(int i) const { return levels_[static_cast<size_t>(i)]; }
    eng::Node* getLockHint(int i) const { return hints_[static_cast<size_t>(i)]; }
    // The "+" of pet slot 0 (left) or 1 (right).
    eng::Node* getPlus(int slot) const { return pluses_[static_cast<size_t>(slot)]; }
    eng::Node* getLevelPlate(int i) const { return plates_[static_cast<size_t>(i)]; }
    eng::ui::Button* getPlayButton() const { return play_; }
    Pet* getPetModel(int slot) const { return petModels_[static_cast<size_t>(slot)].get(); }
    Princess* getRoleModel() const { return roleModel_.get(); }
    // "Lv 3 · Attack 30" for the chosen heroine.
    eng::ui::Text* getRoleInfoText() const { return roleInfo_; }

private:
    bool init();
    void removeNotification();
    void registerNotification();
    void closeSlot(int index, bool moveIcon);
    void showSlot(int index, bool shown);
    void updateRoleInfo();
    void addPetModel(int slot, int petId);
    void startFight();

    std::array<eng::ui::Button*, 4> buttons_{};
    std::array<eng::Sprite*, 4> icons_{};
    std::array<eng::Node*, 4> dots_{};
    std::array<eng::ui::TextBMFont*, 4> levels_{};
    std::array<eng::Node*, 4> plates_{};
    std::array<eng::Node*, 3> hints_{};
    std::array<eng::Node*, 2> pluses_{};  // 403, 404: "+" on an open, empty pet slot
    eng::ui::Button* play_ = nullptr;
    eng::Node* panel_ = nullptr;
    std::shared_ptr<Princess> roleModel_;
    eng::ui::Text* roleInfo_ = nullptr;
    std::array<std::shared_ptr<Pet>, 2> petModels_{};
    bool started_ = false;
};
