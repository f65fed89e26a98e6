#pragma once
// The equipment picker: five pieces, each unlocked with diamonds and
// upgraded with coins through three tiers of four levels, and the choice of
// what the heroine wears. A locked piece can be looked at, not worn.

#include <memory>

#include "game/ui/progress/ChoosePickerBase.h"

class ChooseEquLayer : public ChoosePickerBase {
public:
    static std::shared_ptr<ChooseEquLayer> create();
    static constexpr int kMaxLevel = 12;

    void clickBgBtn(int index) override;
    void clickUpBtn(int index) override;
    void createEquNode(int index) { buildRow(index, rows_[static_cast<size_t>(index)]); }
    // How many of row `index`'s three stars are lit.
    int litStars(int index) const;
    // The tier (1 to 3) row `index`'s icon shows.
    int shownTier(int index) const;

protected:
    void buildRow(int index, Row& row) override;
    void choose() override;
    int initialSelection() const override;

private:
    bool init();
    void showLook(Row& row, int level);
    void showUpgradePrice(Row& row, int level);

    // What each row shows, as the pictures were asked for.
    int lit_[5] = {};
    int tier_[5] = {};
};
