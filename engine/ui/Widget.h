#pragma once
// The base of every UI widget: a node that can be touched. A touch inside
// the content rectangle (in world space) begins; moves follow it; lifting
// the finger inside ends it, outside (or a scrolling parent taking over)
// cancels it. The game acts on "ended" only. Disabled or untouchable
// widgets let touches pass to what lies behind them.

#include <functional>
#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace eng::ui {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    Widget();
    ~Widget() override;
    static std::shared_ptr<Widget> create() { return make<Widget>(); }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Touchable: takes part in touch handling at all (off by default, as
    // for plain images; buttons and scrolling views switch it on).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget ignores touches (buttons also show their disabled picture).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A claimed touch is hidden from the widgets behind (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    // Whether the world point lies in the content rectangle.
    virtual bool hitTest(Vec2 world) const;
    // Whether a clipping ancestor hides the world point.
    bool isClippedAt(Vec2 world) const;
    // True while a touch that began here is down and inside.
    bool isHighlighted() const { return highlighted_; }

    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // A scrolling ancestor decided the finger is dragging it, not pressing
    // this widget: the touch is cancelled here.
    void cancelTouch();

    // Feeds one touch by hand, as the dispatcher would (tests, tools).
    bool touchBegan(const Touch& t) { return onTouchBegan(t); }
    void touchMoved(const Touch& t) { onTouchMoved(t); }
    void touchEnded(const Touch& t) { onTouchEnded(t); }

protected:
    virtual bool onTouchBegan(const Touch& t);
    virtual void onTouchMoved(const Touch& t);
    virtual void onTouchEnded(const Touch& t);
    virtual void onTouchCancelled(const Touch& t);
    // Called when the highlight (pressed look) changes.
    virtual void onPressStateChanged() {}
    // Touches of descendants pass through their scrolling ancestors first;
    // a scroll view may take the touch over (see cancelTouch).
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& t);
    void report(TouchEventType type);
    void setHighlighted(bool on);

private:
    void propagate(TouchEventType type, const Touch& t);
    void updateListener();

    TouchCallback touchCallback_;
    TouchListenerPtr listener_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool claimed_ = false;   // this widget's listener holds a touch
    bool tracking_ = false;  // ... and it still counts as a press here
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

using WidgetPtr = std::shared_ptr<Widget>;

}  // namespace eng::ui
