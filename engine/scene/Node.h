#pragma once
// The scene graph's element. Nodes are shared: the parent owns its children
// and other lists may hold a second reference. A node removed during a pass
// (a step of the scheduler, an input event, a posted event) stays alive until
// the pass is over: see RemovalScope below.
//
// Space: design pixels, origin bottom left, y up. Rotation in degrees,
// positive turns clockwise on screen. The anchor (fractions of the content
// size) is the point that sits at the position and the pivot of rotation and
// scale. Children are drawn by z-order, then by insertion order; children
// with a negative z are drawn behind their parent.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng {

class Node;
class Action;
class Scheduler;
class TouchListener;
class KeyListener;

using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::unique_ptr<Action>;
using TimerCallback = std::function<void(float elapsed)>;

// Makes any node (or other shared object) the way the scene graph expects.
template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

inline constexpr int kInvalidTag = -1;

// Removal during a pass. While a scope is open, taking a node out of the
// scene graph (removeFromParent, removeChild..., removeAllChildren) still
// takes it out at once: it leaves the scene, its step, timers and actions
// stop, its parent no longer lists it. Only the reference its parent held is
// kept, and dropped when the outermost scope closes, in the order the nodes
// were removed. So a node removed in the middle of a pass, by itself or by
// anyone else, stays valid until the pass is over: call-backs need not hold
// themselves alive, and walks over lists of nodes may hold plain pointers.
// The scheduler opens one for every step, the event dispatcher and the
// widgets one for every input handler, the notification centre one for
// every post.
class RemovalScope {
public:
    RemovalScope();
    ~RemovalScope();
    RemovalScope(const RemovalScope&) = delete;
    RemovalScope& operator=(const RemovalScope&) = delete;
    static bool isOpen();
};

// Drops `node`, a reference its holder gives up (a child leaving its parent,
// an actor leaving a list), when the outermost open RemovalScope closes; at
// once when none is open.
void releaseAfterPass(std::shared_ptr<Node> node);

// What a parent hands down while drawing: the world transform and the
// colour (with opacity) and grey look that cascade to the children.
struct DrawState {
    Affine transform;
    Color4B color{255, 255, 255, 255};
    bool grey = false;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return make<Node>(); }

    // --- hierarchy ---------------------------------------------------------
    void addChild(NodePtr child);
    void addChild(NodePtr child, int z);
    void addChild(NodePtr child, int z, int tag);
    void addChild(NodePtr child, int z, std::string_view name);
    // Removes this node from its parent. With `cleanup` its actions and
    // timers (and those of its subtree) are dropped, which also breaks
    // reference cycles through call-backs; without, they pause while the node
    // is off the scene and continue when it is added again.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in draw order (z, then insertion).
    const std::vector<NodePtr>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // First child (in draw order) with the tag or name; null when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    template <class T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    template <class T>
    T* getChildByName(std::string_view name) const { return dynamic_cast<T*>(getChildByName(name)); }
    // Changes a child's z (keeping its insertion order among equals).
    void reorderChild(Node* child, int z);
    // The shared pointer to this node (the node must be owned by one).
    NodePtr ptr() { return shared_from_this(); }

    // --- properties --------------------------------------------------------
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string_view name) { name_ = name; }
    const std::string& getName() const { return name_; }

    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position places the bottom-left corner while rotation and
    // scale still turn about the anchor (scenes and layers work this way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return size_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity 0..255; cascades to the children (multiplied) unless turned off.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Opacity after the ancestors' cascades.
    uint8_t getDisplayedOpacity() const;

    // Tint multiplied into the node's own drawing; cascades only when enabled.
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Drawn in grey scale, together with the whole subtree.
    void setGrey(bool grey) { grey_ = grey; }
    bool isGrey() const { return grey_; }

    // Moves the node's drawing (and its children's) without moving the node:
    // boxes, world positions and touches stay where they are. For looks
    // only, such as a screen shake.
    void setDrawOffset(Vec2 offset) { drawOffset_ = offset; }
    Vec2 getDrawOffset() const { return drawOffset_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // --- space -------------------------------------------------------------
    // Local (content) space to the parent's space.
    const Affine& getNodeToParentTransform() const;
    Affine getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    // The same, measured from the anchor point instead of the bottom left.
    Vec2 convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
    // The content rectangle in the parent's space (axis-aligned hull).
    Rect getBoundingBox() const;

    // --- life cycle --------------------------------------------------------
    // Called when the node joins (leaves) a running scene; overrides must
    // call the base so children follow and timers and actions resume (pause).
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Drops actions and timers of this node and its subtree.
    virtual void cleanup();

    // --- drawing -----------------------------------------------------------
    // Draws this node and its children. Draws nothing when invisible.
    virtual void visit(Renderer& renderer, const DrawState& parent);
    void visit(Renderer& renderer) { visit(renderer, DrawState{}); }
    // Draws this node's own content; `self` holds its world transform and
    // displayed colour. Drawing must never change state.
    virtual void draw(Renderer& renderer, const DrawState& self);

    // --- per-frame step and timers -----------------------------------------
    // Calls update(dt) every frame; lower priorities run first, equal ones in
    // the order they were scheduled.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);

    // Calls `callback` every `interval` seconds (0 = every frame) with the
    // time elapsed since its last call. Scheduling a key again restarts it.
    void schedule(TimerCallback callback, float interval, std::string_view key);
    // Full form: runs `repeat` + 1 times (kRepeatForever = endless) after a
    // first wait of `delay` seconds.
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, std::string_view key);
    // Calls `callback` once after `delay` seconds.
    void scheduleOnce(TimerCallback callback, float delay, std::string_view key);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    // Drops every timer and the per-frame step.
    void unscheduleAll();
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Pausing stops the node's step, timers and actions together (not its
    // children's); resuming continues them where they stood.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions -----------------------------------------------------------
    // Starts an action on this node; the pointer stays valid while it runs.
    Action* runAction(ActionPtr action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- input -------------------------------------------------------------
    // Listeners attached here are offered input in draw order, front first,
    // while this node is running, visible (touch) and not paused.
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    // Detaches every listener attached to this node.
    void removeAllListeners();
    bool hasInputListeners() const { return listenerCount_ > 0; }

protected:
    // Recomputes cached values when the content size changes (sprites etc.).
    virtual void onContentSizeChanged() {}

private:
    friend class Scheduler;
    friend class EventDispatcher;

    struct Timer {
        TimerCallback callback;
        std::string key;
        double interval = 0;
        double elapsed = 0;    // toward the next call, the last overshoot included
        double sinceCall = 0;  // since the last call (what the callback gets)
        double delay = 0;
        unsigned repeat = 0;   // calls left after the next one; kRepeatForever
        uint64_t bornPass = 0; // the pass it was added in (skipped there)
        bool inDelay = false;
        bool dead = false;
    };
    struct RunningAction {
        ActionPtr action;
        uint64_t bornPass = 0;
        bool dead = false;
        bool stopped = false;
    };

    void insertChild(NodePtr child, int z);
    void detachChild(size_t index, bool cleanup);
    void sortChildren() const;
    void markTransformDirty() { transformDirty_ = true; }
    void stepTimers(float dt, uint64_t pass);
    void stepActions(float dt, uint64_t pass);
    void compactTimers();
    void compactActions();
    size_t findTimer(std::string_view key) const;

    // Hierarchy and draw order.
    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;
    uint64_t arrival_ = 0;
    int z_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    // Geometry.
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchor_ = false;
    mutable bool transformDirty_ = true;
    mutable Affine localTransform_;

    // Looks.
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool grey_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    Vec2 drawOffset_;

    // Life cycle and processing.
    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    int updatePriority_ = 0;
    int updateSlot_ = -1;
    int timerSlot_ = -1;
    int actionSlot_ = -1;
    bool steppingTimers_ = false;
    bool steppingActions_ = false;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<RunningAction> actions_;
    int listenerCount_ = 0;
};

}  // namespace eng
