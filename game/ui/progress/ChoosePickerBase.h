#pragma once
// What the three loadout pickers share: the frame layout with its list, the
// close and choose buttons, one row per heroine / pet / equipment, the
// selection box, taps on a row and on its upgrade button, and the upgrade
// burst. Each picker fills its rows and says what choosing means.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng { class CharMapLabel; class Sprite; }
namespace eng::ui { class Button; class ImageView; class ListView; }

class ChoosePickerBase : public eng::Layer {
public:
    ~ChoosePickerBase() override;

    void clickCloseBtn();
    void clickChooseBtn();
    // A tap on row `index`'s background (selects it) or its upgrade button.
    virtual void clickBgBtn(int index);
    virtual void clickUpBtn(int index) = 0;

    int getSelectedIndex() const { return selected_; }
    size_t getItemCount() const { return rows_.size(); }
    eng::Node* getItem(int index) const;
    eng::Sprite* getUpButton(int index) const;
    eng::CharMapLabel* getPriceLabel(int index) const;
    eng::CharMapLabel* getLevelLabel(int index) const;
    eng::ui::Button* getChooseButton() const { return choose_; }

protected:
    struct Row {
        eng::Node* root = nullptr;
        eng::ui::ImageView* bg = nullptr;
        eng::Sprite* up = nullptr;
        eng::CharMapLabel* price = nullptr;
        eng::CharMapLabel* level = nullptr;
        int id = 0;
    };

    // Loads the frame, sets the title (when given) and builds `count` rows
    // with buildRow; then selects `selected` (-1: none).
    bool initPicker(const std::string& title, int count, float boxWidth);
    virtual void buildRow(int index, Row& row) = 0;
    virtual void choose() = 0;
    // Name pictures and plates of heroine and pet rows follow the selection.
    virtual void markSelected(int index, bool on);
    virtual int initialSelection() const = 0;

    // Loads one row layout into a 520 x 180 panel pushed into the list.
    eng::Node* addRowLayout(const std::string& layout, eng::Vec2 at, Row& row);
    void enableRowTap(Row& row, int index);
    void enableUpTap(Row& row, int index);
    eng::CharMapLabel* addPriceLabel(eng::Sprite& up, int price);
    eng::CharMapLabel* addLevelLabel(eng::Node& item, int level);
    void showMax(Row& row);
    // Dresses a heroine or pet row: locked (padlock, "Locked", no level or
    // upgrade) or owned (its icon and name pictures). Answers whether owned.
    bool dressOwnedOrLocked(eng::Node* item, Row& row, bool locked, const std::string& icon,
                            const std::string& namePicture);
    // The level, and the upgrade button with its price below `maxLevel`.
    void addLevelAndUpgrade(eng::Node& item, Row& row, int index, int level, int maxLevel, int price);
    void playBurst(Row& row);
    void select(int index);

    std::vector<Row> rows_;
    int selected_ = -1;

private:
    eng::ui::ListView* list_ = nullptr;
    eng::ui::Button* choose_ = nullptr;
    eng::NodePtr box_;
    float boxWidth_ = 525.0f;
};
