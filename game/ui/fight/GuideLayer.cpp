/*
 * Runs the tutorial's guides on top of the fight and other screens, each started by a
 * notification. A guide puts up an invisible panel that takes the touches, then shows a talk, a
 * pointing hand or both; the panel's handlers advance the talk, detect the swipe that starts the
 * level, or pass a tap on to the button pointed at. talkLocked_, swipeEnabled_ and targetRect_
 * decide which of these a touch may do. Results go back out as notifications, and guideOver ends
 * the layer's work for good.
 */
#include "game/ui/fight/GuideLayer.h"

#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/LayoutRef.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"

namespace {
constexpr int kRoleBoxTag = 100;
constexpr int kBossBoxTag = 101;
// Equal to kRoleBoxTag, so the text has to be looked up under its own box and not from the
// layout's root.
constexpr int kBoxTextTag = 100;
constexpr int kRoleId = 1001;
constexpr float kRoleScale = 0.7f;
constexpr float kLowTargetY = 5.0f;
constexpr const char* kRoleBoxKey = "roleBox";
constexpr const char* kSwipeKey = "swipeOn";
constexpr const char* kTalkEndKey = "talkEnd";
constexpr const char* kBossTalkKey = "bossTalkEnd";
constexpr const char* kGoClearKey = "goClear";
constexpr const char* kTargetWatchKey = "targetWatch";

// Line numbers of the talks.
constexpr int kOpenFirstLine = 0;
constexpr int kShieldLine = 3;
constexpr int kBossFirstLine = 4;
constexpr int kBossNextLine = 5;
constexpr int kCloseFirstLine = 6;
constexpr int kCloseNextLine = 7;
// Taps that advance a talk before it ends.
constexpr int kTalkTaps = 2;

// Has to match the names observed in registerNotification, since guideOver uses this list to stop
// listening.
const eng::EventName kEvents[] = {ev::kShowOpenTalk,    ev::kShowBossDieGuide, ev::kShowFightOverTalk,
                                  ev::kShowShieldGuide, ev::kShowClickGuide,   ev::kGuideOver};
}  // namespace

std::shared_ptr<GuideLayer> GuideLayer::create() {
    auto layer = eng::make<GuideLayer>();
    layer->init();
    return layer;
}

GuideLayer::~GuideLayer() = default;

std::string GuideLayer::lineText(int n) {
    return UserDataManager::getInstance().getStringTextByKey("guide_str_[" + std::to_string(n) + "]");
}

bool GuideLayer::init() {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("guide_layer.csb");
    if (ui.root()) addChild(ui.root());
    bool ok = ui.ok();
    // A talk advances only while its box shows, so a box missing from the
    // layout gets a plain stand-in rather than leaving the talk stuck.
    auto bindBox = [&](int tag, eng::Node*& box, eng::ui::Text*& text) {
        box = ui.find(tag);
        text = box ? eng::ui::findByTag<eng::ui::Text>(box, kBoxTextTag) : nullptr;
        if (box && text) return;
        eng::log("guide_layer.csb: no talk box ", tag, " with a text ", kBoxTextTag, "; using a plain one");
        ok = false;
        auto plain = eng::Node::create();
        plain->setPosition(360.0f, 640.0f);
        auto line = eng::ui::Text::create("", "fonts/game.ttf", 28.0f);
        text = line.get();
        plain->addChild(line);
        plain->setVisible(false);
        box = plain.get();
        addChild(plain);
    };
    bindBox(kRoleBoxTag, roleTalkBox_, roleTalkText_);
    bindBox(kBossBoxTag, bossTalkBox_, bossTalkText_);
    roleTalkBox_->setVisible(false);

    hand_ = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getGuideData());
    hand_->setVisible(false);
    addChild(hand_);
    registerNotification();
    return ok;
}

void GuideLayer::registerNotification() {
    auto& nc = eng::NotificationCenter::getInstance();
    nc.addObserver(this, ev::kShowOpenTalk, [this](const eng::Payload&) { showOpenTalk(); });
    nc.addObserver(this, ev::kShowBossDieGuide, [this](const eng::Payload&) { showBossDieGuide(); });
    nc.addObserver(this, ev::kShowFightOverTalk, [this](const eng::Payload&) { showFightOverTalk(); });
    nc.addObserver(this, ev::kShowShieldGuide, [this](const eng::Payload& p) { showShieldGuide(p.node()); });
    nc.addObserver(this, ev::kShowClickGuide, [this](const eng::Payload& p) { showClickGuide(p.node()); });
    nc.addObserver(this, ev::kGuideOver, [this](const eng::Payload&) { guideOver(); });
}

// --- the panel -----------------------------------------------------------------

void GuideLayer::createMaskLayer() {
    // One panel at a time: a guide asked for while another still shows
    // replaces it, so no forgotten panel can block the screen for good.
    removeMaskLayer();
    // Alpha 0 keeps the panel unseen; it is there for its touch listener, which swallows touches
    // so that what lies below doesn't get them.
    maskLayer_ = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0}, 720.0f, 1280.0f);
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& t) { return clickMaskLayerBegan(t); };
    listener->onTouchMoved = [this](const eng::Touch& t) { clickMaskLayerMove(t); };
    listener->onTouchEnded = [this](const eng::Touch& t) { clickMaskLayerEnd(t); };
    maskLayer_->addTouchListener(listener);
    addChild(maskLayer_);
}

void GuideLayer::removeMaskLayer() {
    // May be called with no panel up, as createMaskLayer does before each new one.
    if (!maskLayer_) return;
    maskLayer_->removeFromParent();
    maskLayer_.reset();
}

bool GuideLayer::clickMaskLayerBegan(const eng::Touch& touch) {
    touchStartX_ = touch.getLocation().x;
    // Claiming the touch is what brings its later move and end to this panel.
    return true;
}

void GuideLayer::clickMaskLayerMove(const eng::Touch& touch) {
    if (!swipeEnabled_) return;
    // Distance is measured sideways from where the finger came down, so a swipe to the left or
    // right counts and a vertical one doesn't.
    if (std::fabs(touch.getLocation().x - touchStartX_) < kSwipeDistance) return;
    startGo();
}

void GuideLayer::clickMaskLayerEnd(const eng::Touch& touch) {
    // An unlocked talk takes the tap first. With talkLocked_ set, as in a pointing guide, a
    // visible box is passed over and the tap is tested against the button's area; elsewhere it
    // does nothing.
    if (!talkLocked_ && roleTalkBox_->isVisible()) {
        showRoleTalk();
    } else if (!talkLocked_ && bossTalkBox_->isVisible()) {
        showBossTalk();
    } else if (targetRect_ && targetRect_->containsPoint(touch.getLocation())) {
        targetTapped();
    }
}

// --- the heroine and her talks --------------------------------------------------

void GuideLayer::createRole() {
    // Clears a heroine left from an earlier guide, so two never stand on the screen.
    removeRole();
    auto role = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getUIRoleDataById(kRoleId));
    role->setPosition(kRoleStart);
    role->setAnimation(0, "fly", true);
    role->setScale(kRoleScale);
    role->runAction(eng::MoveBy::create(kSlideTime, {kRoleSlide, 0.0f}));
    role_ = role;
    addChild(role_);
}

void GuideLayer::removeRole() {
    if (!role_) return;
    role_->removeFromParent();
    role_.reset();
}

// The delay equals the heroine's slide, so her box opens as she arrives. Until then the box is
// hidden and a tap can't advance the talk.
void GuideLayer::showRoleBoxAfterSlide(int line) {
    scheduleOnce(
        [this, line](float) {
            roleTalkText_->setString(lineText(line));
            roleTalkBox_->setVisible(true);
        },
        kSlideTime, kRoleBoxKey);
}

void GuideLayer::showOpenTalk() {
    talkIndex_ = 0;
    isOpenTalk_ = true;
    talkLocked_ = false;
    createMaskLayer();
    createRole();
    showRoleBoxAfterSlide(kOpenFirstLine);
}

void GuideLayer::showRoleTalk() {
    const int n = talkIndex_++;
    const int line = isOpenTalk_ ? n + 1 : n + kCloseNextLine;
    roleTalkText_->setString(lineText(line));
    if (talkIndex_ < kTalkTaps) return;
    if (isOpenTalk_) {
        openTalkDone();
        return;
    }
    // Further taps during the delay would otherwise ask for lines past the last one and restart
    // the ending.
    talkLocked_ = true;
    scheduleOnce(
        [this](float) {
            eng::NotificationCenter::getInstance().post(ev::kGuideStopOver);
            guideOver();
        },
        kTalkEndDelay, kTalkEndKey);
}

void GuideLayer::openTalkDone() {
    isOpenTalk_ = false;
    talkLocked_ = true;
    showHand(kSwipeHandPos, "move");
    // The swipe is accepted only after a delay; until then moves are ignored, though the hand
    // already shows the gesture.
    scheduleOnce([this](float) { swipeEnabled_ = true; }, kSwipeDelay, kSwipeKey);
}

void GuideLayer::startGo() {
    // Cleared at once because the same finger goes on sending moves, and each would start the go
    // again. going_ must be set before goDone can be reached, since goDone ignores a call without
    // it.
    swipeEnabled_ = false;
    going_ = true;
    roleTalkBox_->setVisible(false);
    removeRole();
    hideHand();
    auto go = eng::SkeletonAnimation::createWithData(GameSkeletonCache::getInstance()->getReadyGoData());
    go->setPosition(360.0f, 640.0f);
    GameSound::getInstance()->playEffect("sound/ready_go.mp3", false);
    if (!go->hasData() || !go->setAnimation(0, "go", false)) {
        // Without its figure the go must still come, or the level never starts.
        eng::logOnce("GuideLayer: no ready-go animation; the tutorial level starts at once");
        goDone();
        return;
    }
    go->setCompleteListener([this](std::string_view animation, int) {
        if (animation == "go") goDone();
    });
    addChild(go, 0, kReadyGoTag);
}

void GuideLayer::goDone() {
    // Lets one go finish once, so guideStopOver isn't posted twice for it.
    if (!going_) return;
    going_ = false;
    removeMaskLayer();
    eng::NotificationCenter::getInstance().post(ev::kGuideStopOver);
    scheduleOnce(
        [this](float) {
            // Looked up by tag when the timer fires, so nothing happens if the figure was never
            // added, as when goDone is called without an animation.
            if (eng::Node* go = getChildByTag(kReadyGoTag)) go->removeFromParent();
        },
        kGoClearDelay, kGoClearKey);
}

void GuideLayer::showFightOverTalk() {
    // Same start as the opening talk, but isOpenTalk_ false makes showRoleTalk use the closing
    // lines and finish the guide instead of waiting for a swipe.
    talkIndex_ = 0;
    isOpenTalk_ = false;
    talkLocked_ = false;
    createMaskLayer();
    createRole();
    showRoleBoxAfterSlide(kCloseFirstLine);
}

// --- the boss's talk ------------------------------------------------------------

void GuideLayer::showBossDieGuide() {
    // A pointing guide leaves talkLocked_ set, and the boss's talk could not advance without
    // clearing it here.
    talkLocked_ = false;
    createMaskLayer();
    bossTalkText_->setString(lineText(kBossFirstLine));
    bossTalkBox_->setVisible(true);
    talkIndex_ = 0;
}

void GuideLayer::showBossTalk() {
    const int n = talkIndex_++;
    bossTalkText_->setString(lineText(n + kBossNextLine));
    talkLocked_ = true;
    scheduleOnce(
        [this](float) {
            eng::NotificationCenter::getInstance().post(ev::kBossMoveOut);
            bossTalkBox_->setVisible(false);
        },
        kTalkEndDelay, kBossTalkKey);
}

// --- pointing guides ------------------------------------------------------------

eng::Vec2 GuideLayer::clickPoint(const eng::Node& button) {
    // The test uses the button's position within its parent, not on the screen; a button that low
    // gets a fixed point instead of a measured one.
    if (button.getPositionY() < kLowTargetY) return kLowTargetPoint;
    // Measured on the screen, so a scrolled map or a nested panel still
    // gets the hand over the button.
    const eng::Node* parent = button.getParent();
    return parent ? parent->convertToWorldSpace(button.getPosition()) : button.getPosition();
}

// Makes a tap area of the button's size centred on the point: for a 100 by 60 button at (360, 200)
// it spans x 310 to 410 and y 170 to 230. The area is fixed here and doesn't follow a button that
// moves later.
void GuideLayer::pointAt(eng::Node* button, eng::Vec2 point) {
    target_ = button->ptr();
    const eng::Size size = button->getContentSize();
    targetRect_ = eng::Rect{{point.x - size.width / 2, point.y - size.height / 2}, size};
    // A pointing guide is not a talk: its line (if any) does not advance.
    talkLocked_ = true;
    // Screens ask for their hand while they are still being built, so the
    // button counts as gone only once it has been on the screen and left.
    targetSeenRunning_ = button->isRunning();
    schedule([this](float) { watchTarget(); }, 0.0f, kTargetWatchKey);
}

// Runs each frame while a button is pointed at. A button not yet on the screen is waited for; once
// seen there, its leaving takes the whole guide down.
void GuideLayer::watchTarget() {
    if (!target_) {
        unschedule(kTargetWatchKey);
        return;
    }
    if (target_->isRunning()) {
        targetSeenRunning_ = true;
        return;
    }
    if (!targetSeenRunning_) return;
    // Its screen was closed under the hand (the back key): a panel left
    // pointing at nothing would hold the screen below for good.
    clearPointing();
}

// Takes down everything a pointing guide may have put up, with or without the heroine. The target
// is forgotten too, so a caller that still needs it must copy it first.
void GuideLayer::clearPointing() {
    unschedule(kTargetWatchKey);
    removeMaskLayer();
    removeRole();
    // A tap before the heroine's box came must not bring it back later.
    unschedule(kRoleBoxKey);
    roleTalkBox_->setVisible(false);
    hideHand();
    target_.reset();
    targetRect_.reset();
}

void GuideLayer::showShieldGuide(eng::Node* button) {
    if (!button) {
        eng::log("GuideLayer: the shield guide came without its button; ignored");
        return;
    }
    // The panel comes first because createMaskLayer also removes an older one; hand and heroine
    // are set up after it.
    createMaskLayer();
    const eng::Node* parent = button->getParent();
    const eng::Vec2 point = parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition();
    pointAt(button, point);
    // The fingertip on the button, wherever the HUD puts it.
    showHand(point, "tap");
    createRole();
    showRoleBoxAfterSlide(kShieldLine);
}

void GuideLayer::showClickGuide(eng::Node* button) {
    if (!button) {
        eng::log("GuideLayer: a click guide came without its button; ignored");
        return;
    }
    createMaskLayer();
    // One point serves both the tap area and the hand, so the finger shows the spot that reacts.
    const eng::Vec2 point = clickPoint(*button);
    pointAt(button, point);
    showHand(point, "tap");
}

void GuideLayer::targetTapped() {
    // Copied before clearPointing resets target_, or the notification would carry no button.
    // Clearing goes before the posts so that a new guide asked for in answer to them isn't torn
    // down again.
    eng::NodePtr target = target_;
    clearPointing();
    auto& nc = eng::NotificationCenter::getInstance();
    nc.post(ev::kGuideStopOver);
    nc.post(ev::kClickGuideBtn, eng::Payload(target));
}

void GuideLayer::showHand(eng::Vec2 at, const char* animation) {
    // Callers give a screen position, which is turned into this layer's own space.
    hand_->setPosition(convertToNodeSpace(at));
    hand_->setAnimation(0, animation, true);
    hand_->setVisible(true);
}

void GuideLayer::hideHand() {
    hand_->clearTracks();
    // Clearing the tracks leaves the bones where the last animation put them; the setup pose keeps
    // that from showing in the next one.
    hand_->setToSetupPose();
    hand_->setVisible(false);
}

// --- the end --------------------------------------------------------------------

void GuideLayer::guideOver() {
    // Can be reached from the guideOver event and from the closing talk's timer; only the first
    // call does the work.
    if (over_) return;
    over_ = true;
    auto& nc = eng::NotificationCenter::getInstance();
    for (eng::EventName name : kEvents) nc.removeObserver(this, name);
    removeMaskLayer();
    unschedule(kTargetWatchKey);
    target_.reset();
    targetRect_.reset();
    // Kept last because the parent may hold the final reference to this layer, and nothing here
    // may use its members after that.
    removeFromParent();
}
