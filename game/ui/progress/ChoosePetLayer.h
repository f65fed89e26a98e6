#pragma once
// The pet picker of one prepare-screen slot (0 left, 1 right): the five
// pets, their upgrades, and the choice of who flies there (taking a pet
// from the other slot empties that one). Hosts the first pet's tutorial step.

#include <memory>

#include "game/ui/progress/ChoosePickerBase.h"

class ChoosePetLayer : public ChoosePickerBase {
public:
    static std::shared_ptr<ChoosePetLayer> create(int slot);
    explicit ChoosePetLayer(int slot) : slot_(slot) {}
    void onExit() override;

    static constexpr int kMaxLevel = 10;

    void clickUpBtn(int index) override;
    void clickGuideBtn(eng::Node* target);
    void createPetNode(int index) { buildRow(index, rows_[static_cast<size_t>(index)]); }
    int getSlot() const { return slot_; }

protected:
    void buildRow(int index, Row& row) override;
    void choose() override;
    void markSelected(int index, bool on) override;
    int initialSelection() const override;

private:
    bool init();
    int slot_ = 0;
};
