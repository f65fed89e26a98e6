#pragma once
// The heroine picker over the prepare screen: the three heroines, the level
// they share and its upgrade, and the choice of who flies.

#include <memory>

#include "game/ui/progress/ChoosePickerBase.h"

class ChooseRoleLayer : public ChoosePickerBase {
public:
    static std::shared_ptr<ChooseRoleLayer> create();
    static constexpr int kMaxLevel = 10;

    void clickUpBtn(int index) override;
    void clickUpgradeBtn(int index) { clickUpBtn(index); }
    void createRoleItem(int index) { buildRow(index, rows_[static_cast<size_t>(index)]); }

protected:
    void buildRow(int index, Row& row) override;
    void choose() override;
    void markSelected(int index, bool on) override;
    int initialSelection() const override;

private:
    bool init();
};
