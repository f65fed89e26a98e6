/*
 * Keeps the scene tree and runs what hangs on its nodes: life cycle, drawing, timers and actions.
 * Changes are recorded cheaply and settled later: a new z or position only sets a dirty flag, and
 * the sort or the matrix is redone at the next read. Timers and actions stopped while their list
 * is being stepped are only marked dead, and the compact methods erase them afterwards. Removal
 * runs onExit, then cleanup, then unlinks the child and hands its reference to releaseAfterPass,
 * which keeps it until the outermost RemovalScope closes.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/NodeSnapshot.h"
#include "engine/scene/Scheduler.h"

namespace eng {
namespace {
// Insertion order among children of equal z; global so re-added nodes go last.
uint64_t g_nextArrival = 1;

// Open removal scopes, and the references they keep, in the order given up.
int g_openScopes = 0;
std::vector<NodePtr>& keptReferences() {
    static auto* kept = new std::vector<NodePtr>();  // never destroyed: nodes may outlive statics
    return *kept;
}
}  // namespace

RemovalScope::RemovalScope() { ++g_openScopes; }

RemovalScope::~RemovalScope() {
    // An inner scope only counts down; the kept references wait for the outermost one.
    if (g_openScopes > 1) {
        --g_openScopes;
        return;
    }
    // Still open while the kept nodes go: a destructor that gives up another
    // node adds it to the end of the list, and it goes in this same loop.
    std::vector<NodePtr>& kept = keptReferences();
    // By index, with the size read afresh each round, because the list can grow and reallocate
    // inside the loop. The reference is moved to a local first, so no destructor runs on an
    // element of a vector that is being appended to.
    for (size_t i = 0; i < kept.size(); ++i) {
        NodePtr last = std::move(kept[i]);
        last.reset();
    }
    kept.clear();
    g_openScopes = 0;
}

bool RemovalScope::isOpen() { return g_openScopes > 0; }

void releaseAfterPass(NodePtr node) {
    // With no scope open the by-value parameter is simply destroyed on return, which drops the
    // reference at once.
    if (node && g_openScopes > 0) keptReferences().push_back(std::move(node));
}

Node::Node() = default;

Node::~Node() {
    Scheduler& scheduler = Scheduler::getInstance();
    if (updateScheduled_) scheduler.removeUpdate(this);
    if (timerSlot_ >= 0) scheduler.removeTimerNode(this);
    if (actionSlot_ >= 0) scheduler.removeActionNode(this);
    if (listenerCount_ > 0) EventDispatcher::getInstance().removeListenersForNode(this);
    // Observers left behind would call into a dead node on the next post.
    NotificationCenter& centre = NotificationCenter::getInstance();
    if (centre.hasOwner(this)) centre.removeAllObservers(this);
    // Children held by someone else outlive this node, so their plain back pointer must not keep
    // pointing here.
    for (auto& child : children_) child->parent_ = nullptr;
}

// --- hierarchy ---------------------------------------------------------------

void Node::addChild(NodePtr child) {
    // Keeps the z the child already has. The pointer is copied, not moved, so reading z_ in the
    // same call does not depend on the order in which arguments are evaluated.
    if (child) addChild(child, child->z_);
}

void Node::addChild(NodePtr child, int z, int tag) {
    // Set before the insertion: under a running parent that calls onEnter, which may already look
    // at the tag.
    if (child) child->tag_ = tag;
    addChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, std::string_view name) {
    if (child) child->name_ = name;
    addChild(std::move(child), z);
}

void Node::addChild(NodePtr child, int z) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent; ignored");
        return;
    }
    // Starts at this node itself and climbs to the root, so adding a node to itself is refused as
    // well as adding an ancestor. A cycle would make the upward walks over parent_ endless.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            log("Node::addChild: a node cannot be added below itself; ignored");
            return;
        }
    }
    insertChild(std::move(child), z);
}

void Node::insertChild(NodePtr child, int z) {
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    // A fresh number on every insertion puts a re-added node behind its equals in z, even if it
    // was first among them before.
    raw->arrival_ = g_nextArrival++;
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    // Last, when parent, z and list entry are in place, since the handler may use them or even
    // remove the node again.
    if (running_) raw->onEnter();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool doCleanup) {
    // Hold the child until we are done with it: the parent may have been its
    // only owner, and it may be the node whose call-back is running.
    NodePtr child = children_[index];
    // The handlers run while parent_ is still set and the child is still listed, so they can reach
    // the parent and siblings.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // onExit handlers may have reordered or removed siblings: find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    releaseAfterPass(std::move(child));
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, doCleanup);
}

void Node::removeChildByName(std::string_view name, bool doCleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<NodePtr> old;
    // Emptying the member first means handlers see no children here. One that removes a sibling
    // finds nothing to detach, and a child added by a handler lands in the new list and stays.
    old.swap(children_);
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (doCleanup) child->cleanup();
        child->parent_ = nullptr;
    }
    // A second loop, so no child is released before all of them have had their handlers run and
    // their parent cleared.
    for (auto& child : old) releaseAfterPass(std::move(child));
}

const std::vector<NodePtr>& Node::getChildren() const {
    // The result is the live list, not a copy: adding or removing children while walking it
    // invalidates the walk.
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Entries given as z/arrival 0/5, 0/3 and -1/9 come out as -1/9, 0/3, 0/5.
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& child : getChildren())
        if (child->name_ == name) return child.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (child && child->parent_ == this) child->setLocalZOrder(z);
}

void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    // The arrival number stays, so the node keeps its insertion rank among its new equals. The
    // parent sorts at its next read or draw.
    if (parent_) parent_->childrenDirty_ = true;
}

// --- geometry ------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    if (size == size_) return;
    size_ = size;
    // The pivot is the anchor times the size, so a new size moves the content even when the
    // position stays. An equal size returns above without calling the hook.
    markTransformDirty();
    onContentSizeChanged();
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

uint8_t Node::getDisplayedOpacity() const {
    // Integer division rounds down at each level: 128 under a parent of 128 gives 64, and under
    // another 128 gives 32. An ancestor that does not cascade is skipped, but those above it still
    // count.
    int value = opacity_;
    for (const Node* p = parent_; p; p = p->parent_)
        if (p->cascadeOpacity_) value = value * p->opacity_ / 255;
    return static_cast<uint8_t>(value);
}

const Affine& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // position, then rotation and scale about the anchor
        Vec2 pivot = getAnchorPointInPoints();
        Vec2 at = ignoreAnchor_ ? position_ + pivot : position_;
        // The factors act on a point from right to left: pivot to the origin, scale, rotate, then
        // move into place. With size 100 x 50, anchor (0.5, 0.5), position (200, 100) and scale 2,
        // the corner (0, 0) goes to (-50, -25), (-100, -50) and finally (100, 50).
        Affine t = Affine::translation(at.x, at.y);
        if (rotation_ != 0.0f) t = t * Affine::rotationDeg(rotation_);
        if (scaleX_ != 1.0f || scaleY_ != 1.0f) t = t * Affine::scaling(scaleX_, scaleY_);
        if (pivot.x != 0.0f || pivot.y != 0.0f) t = t * Affine::translation(-pivot.x, -pivot.y);
        localTransform_ = t;
        transformDirty_ = false;
    }
    return localTransform_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Only the local matrix is cached. The world matrix is built on each call, so moving an
    // ancestor need not invalidate its descendants.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect({0, 0}, size_));
}

// --- life cycle ------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so a child added by one of their handlers is entered by
    // insertChild right away; the running_ test in the loop then keeps it from entering twice.
    running_ = true;
    // A snapshot: an onEnter may add or remove siblings.
    sortChildren();
    for (Node* child : NodeSnapshot(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added by an exit handler is not entered under a node that is
    // leaving.
    running_ = false;
    for (Node* child : NodeSnapshot(children_))
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (Node* child : NodeSnapshot(children_)) child->cleanup();
}

// --- drawing ---------------------------------------------------------------------

void Node::visit(Renderer& renderer, const DrawState& parent) {
    if (!visible_) return;
    DrawState self;
    self.transform = parent.transform * getNodeToParentTransform();
    // The offset stands left of the node's own matrix, so it is measured in the parent's space and
    // not turned or scaled by this node.
    if (drawOffset_.x != 0 || drawOffset_.y != 0)
        self.transform = parent.transform * Affine::translation(drawOffset_.x, drawOffset_.y) * getNodeToParentTransform();
    self.color = modulate(parent.color, Color4B(color_, opacity_));
    self.grey = parent.grey || grey_;
    if (children_.empty()) {
        draw(renderer, self);
        return;
    }
    // Children start from this node's state. A channel that does not cascade falls back to what
    // the parent handed down, as if this node were not in between; grey is passed on regardless.
    DrawState down = self;
    if (!cascadeColor_) {
        down.color.r = parent.color.r;
        down.color.g = parent.color.g;
        down.color.b = parent.color.b;
    }
    if (!cascadeOpacity_) down.color.a = parent.color.a;
    sortChildren();
    size_t i = 0;
    const size_t n = children_.size();
    // The index carries over to the loop after draw, which splits the sorted list around the
    // node's own content: z -2 and -1 before it, 0 and up after it. The size is read once, so
    // drawing must not change the list.
    for (; i < n && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, down);
    draw(renderer, self);
    for (; i < n; ++i) children_[i]->visit(renderer, down);
}

void Node::draw(Renderer&, const DrawState&) {}

// --- per-frame step and timers ---------------------------------------------------

void Node::scheduleUpdate(int priority) {
    if (updateScheduled_) {
        if (priority == updatePriority_) return;
        // The old priority is still in updatePriority_ during this call; the new one is stored
        // only afterwards.
        Scheduler::getInstance().removeUpdate(this);
    }
    updateScheduled_ = true;
    updatePriority_ = priority;
    Scheduler::getInstance().addUpdate(this, priority);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    Scheduler::getInstance().removeUpdate(this);
}

void Node::update(float) {}

void Node::schedule(TimerCallback callback, float interval, std::string_view key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, std::string_view key) {
    // Zero repeats means a single call. With no delay the timer is due at its first step, since
    // the interval is 0 too.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, std::string_view key) {
    // An empty callback returns before the unschedule, so a timer already running under the key is
    // left alone.
    if (!callback) return;
    unschedule(key);
    Scheduler& scheduler = Scheduler::getInstance();
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = interval < 0 ? 0 : interval;
    timer->delay = delay < 0 ? 0 : delay;
    timer->inDelay = delay > 0;
    timer->repeat = repeat;
    // A timer added during a scheduler pass is skipped by stepTimers for that pass, so it is not
    // charged with a frame time that began before it existed.
    timer->bornPass = scheduler.isStepping() ? scheduler.currentPass() : 0;
    timers_.push_back(std::move(timer));
    if (timerSlot_ < 0) scheduler.addTimerNode(this);
}

size_t Node::findTimer(std::string_view key) const {
    for (size_t i = 0; i < timers_.size(); ++i)
        if (!timers_[i]->dead && timers_[i]->key == key) return i;
    return timers_.size();
}

void Node::unschedule(std::string_view key) {
    size_t i = findTimer(key);
    if (i == timers_.size()) return;
    timers_[i]->dead = true;
    // During a step the entry must stay: its callback may be the one running, and erasing would
    // destroy that function and shift the indices stepTimers walks by. findTimer ignores dead
    // entries, so the key is free at once.
    if (!steppingTimers_) compactTimers();
}

bool Node::isScheduled(std::string_view key) const { return findTimer(key) != timers_.size(); }

void Node::unscheduleAll() {
    unscheduleUpdate();
    for (auto& t : timers_) t->dead = true;
    if (!steppingTimers_) compactTimers();
}

void Node::compactTimers() {
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    if (timers_.empty() && timerSlot_ >= 0) Scheduler::getInstance().removeTimerNode(this);
}

void Node::stepTimers(float dt, uint64_t pass) {
    steppingTimers_ = true;
    // Timers added by callbacks go behind this bound. The list can grow meanwhile but not shrink,
    // as compaction is held off by steppingTimers_.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i].get();  // stable: the vector holds pointers
        if (t->dead || t->bornPass == pass) continue;
        t->elapsed += dt;
        t->sinceCall += dt;
        double due = t->inDelay ? t->delay : t->interval;
        // The tolerance keeps a sum that falls short by a rounding error from firing a whole frame
        // late.
        if (t->elapsed + kActionTimeEpsilon < due) continue;
        t->inDelay = false;
        // The overshoot counts toward the next call, so the mean period is
        // the interval itself, not the interval rounded up to whole frames
        // (a 0.1425 s timer fires 8 and 9 frames apart). An interval shorter
        // than a frame fires once a frame and carries less than one interval.
        t->elapsed -= due;
        // With interval 0.1 and a frame of 0.25, 0.15 is left over and fmod cuts it to 0.05: one
        // call, not two, and the callback is told 0.25. After a delay the overshoot counts toward
        // the first interval in the same way.
        if (t->interval <= 0) t->elapsed = 0;
        else if (t->elapsed >= t->interval) t->elapsed = std::fmod(t->elapsed, t->interval);
        // The call gets everything since the last call.
        float elapsed = static_cast<float>(t->sinceCall);
        t->sinceCall = 0;
        // Settled before the callback, which may schedule the same key again without the new timer
        // being affected. A repeat of 2 goes 2, 1, 0, dead: three calls.
        if (t->repeat == 0) t->dead = true;
        else if (t->repeat != kRepeatForever) --t->repeat;
        t->callback(elapsed);
        // The timers not reached yet keep their elapsed time unchanged and go on from there later.
        if (!running_ || paused_) break;  // left the scene or paused itself
    }
    steppingTimers_ = false;
    compactTimers();
}

// Only a flag: timers and actions keep their entries and progress. A step already under way ends
// after the current callback.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// --- actions ---------------------------------------------------------------------

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    Scheduler& scheduler = Scheduler::getInstance();
    Action* raw = action.get();
    RunningAction entry;
    entry.action = std::move(action);
    // Only an action started inside the action pass is skipped for that pass; one started
    // elsewhere carries 0.
    entry.bornPass = scheduler.inActionPass() ? scheduler.currentPass() : 0;
    actions_.push_back(std::move(entry));
    if (actionSlot_ < 0) scheduler.addActionNode(this);
    // Called after the entry is listed, so an action that stops itself while starting is found.
    // The raw pointer is used because the entry was moved away and the vector may grow.
    raw->startWithTarget(this);
    return raw;
}

void Node::stepActions(float dt, uint64_t pass) {
    steppingActions_ = true;
    const size_t n = actions_.size();
    for (size_t i = 0; i < n; ++i) {
        if (actions_[i].dead || actions_[i].bornPass == pass) continue;
        Action* a = actions_[i].action.get();  // the object never moves
        a->step(dt);
        // Re-index: the step may have started actions (growing the vector).
        if (!actions_[i].dead && a->isDone()) {
            // Both flags go up before stop(), so compactActions does not stop it a second time and
            // a stopAllActions called from there passes over it.
            actions_[i].dead = true;
            actions_[i].stopped = true;
            a->stop();
        }
        if (!running_ || paused_) break;
    }
    steppingActions_ = false;
    compactActions();
}

void Node::compactActions() {
    // Actions stopped in the middle of their own step get stop() now.
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Finished actions had their stop() in stepActions. What is left here was cancelled, and
        // gets stop() before anything is erased.
        if (actions_[i].dead && !actions_[i].stopped) {
            actions_[i].stopped = true;
            actions_[i].action->stop();
        }
    }
    std::erase_if(actions_, [](const RunningAction& r) { return r.dead; });
    if (actions_.empty() && actionSlot_ >= 0) Scheduler::getInstance().removeActionNode(this);
}

void Node::stopAction(Action* action) {
    for (auto& r : actions_) {
        if (r.action.get() == action && !r.dead) {
            // Cancelled now, but destroyed only in compactActions: at once outside a step,
            // otherwise when stepActions ends, because the action may be stopping itself from its
            // own step. A pointer that is not in the list does nothing; it is only compared.
            r.dead = true;
            r.action->cancel();
            if (!steppingActions_) compactActions();
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActionsByTag(int tag) {
    while (Action* a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActions() {
    for (auto& r : actions_) {
        if (r.dead) continue;
        r.dead = true;
        r.action->cancel();
    }
    if (!steppingActions_) compactActions();
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& r : actions_)
        if (!r.dead && r.action->getTag() == tag) return r.action.get();
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const RunningAction& r) { return !r.dead; }));
}

// --- input -----------------------------------------------------------------------

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    EventDispatcher::getInstance().addTouchListener(std::move(listener), this);
}

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    EventDispatcher::getInstance().addKeyListener(std::move(listener), this);
}

void Node::removeAllListeners() { EventDispatcher::getInstance().removeListenersForNode(this); }

}  // namespace eng
