/*
 * Turns one listener's touches into a press with a highlight, reports it to the game and passes it
 * up to ancestor widgets. A touch is claimed when it begins and stays claimed until it ends or is
 * cancelled. Tracking can stop sooner, through cancelTouch or by disabling the widget; the
 * ancestors then still receive the moves and the end, but this widget reports no more of that
 * touch.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/Layout.h"

namespace eng::ui {

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    updateListener();
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Disabling drops a running press without a report, whereas cancelTouch reports Cancelled.
    if (!enabled_ && tracking_) {
        tracking_ = false;
        setHighlighted(false);
    }
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::updateListener() {
    if (touchEnabled_ && !listener_) {
        listener_ = TouchListener::create();
        listener_->setSwallowTouches(swallow_);
        // The lambdas hold a plain pointer and do not keep the widget alive; their calls are
        // virtual, so overrides in subclasses run.
        listener_->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
        addTouchListener(listener_);
    }
    // Switching touch off keeps the listener but disables it, ready to be switched on again.
    if (listener_) listener_->setEnabled(touchEnabled_);
}

bool Widget::hitTest(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    Size s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

bool Widget::isClippedAt(Vec2 world) const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* layout = dynamic_cast<Layout*>(p);
        // One clipping ancestor that misses the point is enough to hide it.
        if (layout && layout->isClippingEnabled() && !layout->hitTest(world)) return true;
    }
    return false;
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::report(TouchEventType type) {
    if (!touchCallback_) return;
    // The call-back may remove this widget: it stays alive until we return.
    RemovalScope handling;
    // The copy keeps the function alive if the call-back sets another listener.
    TouchCallback cb = touchCallback_;
    cb(this, type);
}

void Widget::propagate(TouchEventType type, const Touch& t) {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<Widget*>(p)) w->interceptTouchEvent(type, this, t);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, const Touch&) {}

void Widget::cancelTouch() {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    report(TouchEventType::Cancelled);
}

bool Widget::onTouchBegan(const Touch& t) {
    if (!touchEnabled_ || !enabled_ || !isVisible()) return false;
    if (!hitTest(t.location) || isClippedAt(t.location)) return false;
    // A widget that is itself visible must still refuse touches under a hidden ancestor.
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    RemovalScope handling;
    // The state is set before the report, so a call-back can already call cancelTouch.
    claimed_ = true;
    tracking_ = true;
    touchBegan_ = t.location;
    setHighlighted(true);
    report(TouchEventType::Began);
    propagate(TouchEventType::Began, t);
    return true;
}

void Widget::onTouchMoved(const Touch& t) {
    if (!claimed_) return;
    RemovalScope handling;
    touchMoved_ = t.location;
    if (tracking_) {
        // Sliding off the widget clears the highlight and sliding back restores it.
        setHighlighted(hitTest(t.location));
        report(TouchEventType::Moved);
    }
    propagate(TouchEventType::Moved, t);
}

void Widget::onTouchEnded(const Touch& t) {
    if (!claimed_) return;
    RemovalScope handling;
    claimed_ = false;
    touchEnded_ = t.location;
    // Both values are read before the lines below clear them. A press that had slid off at its
    // last move ends as Cancelled.
    bool pressed = tracking_;
    bool inside = highlighted_ && enabled_;
    tracking_ = false;
    setHighlighted(false);
    // Ancestors hear of the end before the game's call-back runs.
    propagate(TouchEventType::Ended, t);
    if (pressed) report(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(const Touch& t) {
    if (!claimed_) return;
    RemovalScope handling;
    claimed_ = false;
    bool pressed = tracking_;
    tracking_ = false;
    setHighlighted(false);
    propagate(TouchEventType::Cancelled, t);
    if (pressed) report(TouchEventType::Cancelled);
}

}  // namespace eng::ui
