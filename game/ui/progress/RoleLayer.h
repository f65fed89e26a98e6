#pragma once
// The heroine gallery: one heroine per page, turned only by the arrows,
// with her description, the shared level, her attack, and one button that
// unlocks her with diamonds or raises the heroines' level with coins. It is
// also the first stop of the tutorial after the first fight: the guide
// points at the unlock/upgrade button, then at the close button.

#include <memory>

#include "engine/scene/Layer.h"
#include "game/ui/progress/GalleryParts.h"

namespace eng { class Sprite; }
namespace eng::ui { class Button; class LoadingBar; class PageView; class Text; class TextBMFont; class Widget; }

class RoleLayer : public eng::Layer {
public:
    static constexpr int kPages = 3;
    static constexpr int kFirstId = 1001;
    // The tags of the widgets the tutorial points at ("role_layer.csb").
    static constexpr int kUnlockAndUpBtnTag = 106;
    static constexpr int kCloseBtnTag = 110;
    static constexpr int kFigureTag = 999;
    static constexpr int kLockTag = 9999;

    static std::shared_ptr<RoleLayer> create();
    ~RoleLayer() override;
    void onExit() override;

    void clickLeftArrBtn();
    void clickRightArrBtn();
    void clickCloseBtn();
    void clickUnlockAndUpBtn();
    // The page view's listener; acts on the page-turning event (0) only.
    void pageViewEvent(eng::ui::Widget* sender, int type);
    void setRoleInfo(int id);
    void playUpgradeEffect();
    void playUnlockEffect();
    void checkGuide();
    // The tutorial tapped `target` through its overlay.
    void clickGuideBtn(eng::Node* target);

    int getCurrentPage() const { return pager_.page; }
    int getCurrentId() const { return kFirstId + pager_.page; }
    eng::ui::Button* getUnlockAndUpBtn() const { return unlock_.button; }
    eng::ui::Button* getCloseBtn() const { return close_; }
    eng::ui::Button* getLeftArrow() const { return pager_.left; }
    eng::ui::Button* getRightArrow() const { return pager_.right; }
    eng::ui::PageView* getPageView() const { return pager_.view; }
    const gallery::UnlockButton& getUnlockParts() const { return unlock_; }
    eng::ui::TextBMFont* getLevelText() const { return level_; }
    eng::ui::TextBMFont* getAttackText() const { return attack_; }
    eng::ui::LoadingBar* getAttackBar() const { return attackBar_; }
    eng::ui::Text* getDescription() const { return description_; }
    eng::Node* getPageIndicator() const { return indicator_; }

private:
    bool init();
    void addPages();
    void showPage(int page);
    void guideToClose();
    void removeNotification();

    gallery::Pager pager_;
    eng::ui::Button* close_ = nullptr;
    eng::ui::TextBMFont* level_ = nullptr;
    eng::ui::TextBMFont* attack_ = nullptr;
    eng::ui::LoadingBar* attackBar_ = nullptr;
    eng::ui::Text* description_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::Sprite* name_ = nullptr;
    eng::Node* indicator_ = nullptr;
    gallery::UnlockButton unlock_;
    bool closeGuided_ = false;
    bool guiding_ = false;
};
