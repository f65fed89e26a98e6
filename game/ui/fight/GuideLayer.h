#pragma once
// The tutorial overlay. It knows nothing of the tutorial's progress: the
// screens ask it by event to play a guide (a talk with the heroine, the
// tutorial boss's talk, the shield lesson, a hand pointing at a button) and
// it answers by event once the player has done what the guide asks. While a
// guide shows, an invisible panel over the whole screen takes every touch,
// so only the asked-for action gets through. It ends itself on "guideOver"
// or after the closing talk of the tutorial level.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"

class GuideLayer : public eng::Layer {
public:
    static std::shared_ptr<GuideLayer> create();
    ~GuideLayer() override;

    // Tag and draw order in the scenes that hold it; the ready-go figure
    // inside it uses the same tag.
    static constexpr int kTag = 99999;
    static constexpr int kReadyGoTag = 99999;
    // A swipe must cross this many design pixels sideways.
    static constexpr float kSwipeDistance = 20.0f;
    static constexpr float kSlideTime = 0.5f;
    // The swipe hand shows this long before a swipe counts.
    static constexpr float kSwipeDelay = 1.0f;
    // The last line of a talk stays this long before the game goes on.
    static constexpr float kTalkEndDelay = 2.0f;
    static constexpr float kGoClearDelay = 0.1f;
    // Where the hand points for a target still sitting at its parent's foot
    // (a list row not yet placed).
    static constexpr eng::Vec2 kLowTargetPoint{360.0f, 900.0f};
    static constexpr eng::Vec2 kSwipeHandPos{360.0f, 200.0f};
    static constexpr eng::Vec2 kRoleStart{-200.0f, 850.0f};
    static constexpr float kRoleSlide = 360.0f;

    // The text of tutorial line `n` ("guide_str_[n]").
    static std::string lineText(int n);

    // Guides, each started by its event.
    void showOpenTalk();
    void showBossDieGuide();
    void showFightOverTalk();
    void showShieldGuide(eng::Node* button);
    void showClickGuide(eng::Node* button);
    // Stops listening and leaves the scene.
    void guideOver();

    // The panel's touch handlers.
    bool clickMaskLayerBegan(const eng::Touch& touch);
    void clickMaskLayerMove(const eng::Touch& touch);
    void clickMaskLayerEnd(const eng::Touch& touch);

    // What the overlay shows (tests and scene dumps read these).
    eng::LayerColor* getMaskLayer() const { return maskLayer_.get(); }
    eng::Node* getRoleTalkBox() const { return roleTalkBox_; }
    eng::Node* getBossTalkBox() const { return bossTalkBox_; }
    eng::ui::Text* getRoleTalkText() const { return roleTalkText_; }
    eng::ui::Text* getBossTalkText() const { return bossTalkText_; }
    eng::SkeletonAnimation* getHand() const { return hand_.get(); }
    eng::Node* getRole() const { return role_.get(); }
    eng::Node* getTarget() const { return target_.get(); }
    std::optional<eng::Rect> getTargetRect() const { return targetRect_; }
    bool isSwipeEnabled() const { return swipeEnabled_; }
    bool isOpenTalk() const { return isOpenTalk_; }
    bool isTalkLocked() const { return talkLocked_; }
    bool isOver() const { return over_; }

private:
    bool init();
    void registerNotification();
    void createMaskLayer();
    void removeMaskLayer();
    void createRole();
    void removeRole();
    // After the heroine's slide: her box with line `n`.
    void showRoleBoxAfterSlide(int line);
    void showRoleTalk();
    void showBossTalk();
    void openTalkDone();
    void startGo();
    void goDone();
    void showHand(eng::Vec2 at, const char* animation);
    void hideHand();
    void pointAt(eng::Node* button, eng::Vec2 point);
    void targetTapped();
    // Ends a pointing guide without an answer (its button left the screen).
    void clearPointing();
    void watchTarget();
    // Where a click guide's hand goes for `button`: its place on the screen.
    static eng::Vec2 clickPoint(const eng::Node& button);

    eng::Node* roleTalkBox_ = nullptr;
    eng::Node* bossTalkBox_ = nullptr;
    eng::ui::Text* roleTalkText_ = nullptr;
    eng::ui::Text* bossTalkText_ = nullptr;
    std::shared_ptr<eng::LayerColor> maskLayer_;
    std::shared_ptr<eng::SkeletonAnimation> hand_;
    eng::NodePtr role_;
    eng::NodePtr target_;
    std::optional<eng::Rect> targetRect_;
    int talkIndex_ = 0;
    float touchStartX_ = 0.0f;
    bool swipeEnabled_ = false;
    bool isOpenTalk_ = false;
    bool talkLocked_ = true;
    bool targetSeenRunning_ = false;
    bool going_ = false;
    bool over_ = false;
};
