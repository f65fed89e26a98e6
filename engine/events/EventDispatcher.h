#pragma once
// Touch and key input for the scene graph. Listeners are attached to nodes
// and offered input front-most first, by draw order (the reverse of the
// order the scene is drawn in); listeners of nodes that are not running,
// paused or (for touches) invisible are skipped. A touch listener claims a
// touch by returning true from its "began" handler; it then gets that
// touch's moves and its end or cancel. A claiming listener that swallows
// hides the touch from the listeners behind it. Touch listeners are
// single-touch: while one holds a finger, other fingers pass it by (a
// swallowing one still hides them from the listeners behind).

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/Platform.h"

namespace eng {

class Node;

// One finger (or the mouse) in design space.
struct Touch {
    int id = 0;
    Vec2 location;          // now
    Vec2 previousLocation;  // at the event before
    Vec2 startLocation;     // where it began
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    // Movement since the event before.
    Vec2 getDelta() const { return location - previousLocation; }
};

class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;  // true claims the touch
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled listener is skipped (and keeps its place).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
};

class KeyListener {
public:
    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

using TouchListenerPtr = std::shared_ptr<TouchListener>;
using KeyListenerPtr = std::shared_ptr<KeyListener>;

class EventDispatcher {
public:
    // The one dispatcher; never destroyed.
    static EventDispatcher& getInstance();

    // Attaches a listener to `node`. With a null node the listener is global:
    // it always hears input, after every node's listeners.
    void addTouchListener(TouchListenerPtr listener, Node* node);
    void addKeyListener(KeyListenerPtr listener, Node* node);
    void removeTouchListener(const TouchListenerPtr& listener);
    void removeKeyListener(const KeyListenerPtr& listener);
    void removeListenersForNode(Node* node);

    // Feeds one input event. Touches are offered to the listeners under
    // `root` (the running scene).
    void dispatch(const InputEvent& event, Node* root);
    // Cancels every touch in progress (scene change, background).
    void cancelAllTouches();
    // Forgets every global listener and every touch in progress.
    void reset();

    size_t touchListenerCount() const { return touchListeners_.size(); }
    size_t keyListenerCount() const { return keyListeners_.size(); }

private:
    EventDispatcher() = default;
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchListenerPtr> claimers;
    };
    void touchBegan(int id, Vec2 location, Node* root);
    void touchChanged(InputEvent::Type type, int id, Vec2 location);
    void keyEvent(bool pressed, KeyCode key, Node* root);
    // Nodes with listeners under `root`, front-most first.
    void collectFrontToBack(Node* root, bool forTouch, std::vector<Node*>& out) const;
    static bool nodeHears(const Node* node);

    std::vector<TouchListenerPtr> touchListeners_;
    std::vector<KeyListenerPtr> keyListeners_;
    std::map<int, ActiveTouch> active_;
};

}  // namespace eng
