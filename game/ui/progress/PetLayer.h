#pragma once
// The pet gallery: one pet per page, turned only by the arrows, with its
// description, its level, attack and range now and at the next level, and
// one button that hatches the pet with diamonds or raises its level with
// coins.

#include <memory>

#include "engine/scene/Layer.h"
#include "game/ui/progress/GalleryParts.h"

namespace eng { class SkeletonAnimation; class Sprite; }
namespace eng::ui { class Button; class PageView; class Text; class TextBMFont; class Widget; }

class PetLayer : public eng::Layer {
public:
    static constexpr int kPages = 5;
    static constexpr int kFirstId = 2001;
    static constexpr int kFigureTag = 999;

    static std::shared_ptr<PetLayer> create();

    void clickLeftArrBtn();
    void clickRightArrBtn();
    void clickCloseBtn();
    void clickUnlockAndUpBtn();
    void pageViewEvent(eng::ui::Widget* sender, int type);
    void setUnlockAndUpBtn(int id, int level);
    void updatePetData(int id, int level);
    void playUpgradeEffect();

    int getCurrentPage() const { return pager_.page; }
    int getCurrentId() const { return kFirstId + pager_.page; }
    bool isButtonAccepted() const { return pager_.buttonOn; }
    eng::ui::Button* getUnlockAndUpBtn() const { return unlock_.button; }
    eng::ui::Button* getCloseBtn() const { return close_; }
    eng::ui::Button* getLeftArrow() const { return pager_.left; }
    eng::ui::Button* getRightArrow() const { return pager_.right; }
    eng::ui::PageView* getPageView() const { return pager_.view; }
    const gallery::UnlockButton& getUnlockParts() const { return unlock_; }
    // 0 level, 1 attack, 2 range; next = the next level's column.
    eng::ui::TextBMFont* getValueText(int row, bool next) const;
    eng::Node* getNextMarker(int row) const;
    eng::ui::Text* getDescription() const { return description_; }
    eng::SkeletonAnimation* getFigure(int page) const;

private:
    bool init();
    void addPages();
    void showPage(int page);
    void playUnlockEffect();
    void unlockEffectOver();
    int levelOf(int id) const;

    gallery::Pager pager_;
    gallery::UnlockButton unlock_;
    eng::ui::Button* close_ = nullptr;
    eng::ui::TextBMFont* current_[3] = {};
    eng::ui::TextBMFont* next_[3] = {};
    eng::Node* markers_[3] = {};
    eng::ui::Text* description_ = nullptr;
    eng::Sprite* name_ = nullptr;
    eng::Node* indicator_ = nullptr;
};
