/*
 * Keeps touch and key listeners in two flat lists and works out their front-to-back order from the
 * scene tree for each new touch or key event. A touch that some listener claims gets an entry in
 * active_, and its later events go straight to those claimers without another look at the tree.
 * Handlers may add or remove listeners and nodes while they run, so the loops that call them work
 * on copied lists of shared pointers and check each listener's state again just before the call.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

EventDispatcher& EventDispatcher::getInstance() {
    static EventDispatcher* instance = new EventDispatcher();
    return *instance;
}

void EventDispatcher::addTouchListener(TouchListenerPtr listener, Node* node) {
    // A listener sits in the list at most once and belongs to one node; to move it, remove it
    // first.
    if (!listener || listener->registered_) return;
    // A plain pointer that does not keep the node alive, so removeListenersForNode has to run
    // before the node is destroyed.
    listener->node_ = node;
    listener->registered_ = true;
    // Touch and key listeners share this one count, and each removal path must keep it in step
    // with the lists.
    if (node) ++node->listenerCount_;
    touchListeners_.push_back(std::move(listener));
}

void EventDispatcher::addKeyListener(KeyListenerPtr listener, Node* node) {
    if (!listener || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    if (node) ++node->listenerCount_;
    keyListeners_.push_back(std::move(listener));
}

void EventDispatcher::removeTouchListener(const TouchListenerPtr& listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(touchListeners_.begin(), touchListeners_.end(), listener);
    if (it == touchListeners_.end()) return;
    if (listener->node_) --listener->node_->listenerCount_;
    // Clearing the flag matters beyond the list: a dispatch under way may hold its own copy of
    // this listener, and skips it once it is unregistered.
    listener->registered_ = false;
    listener->node_ = nullptr;
    touchListeners_.erase(it);
}

void EventDispatcher::removeKeyListener(const KeyListenerPtr& listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(keyListeners_.begin(), keyListeners_.end(), listener);
    if (it == keyListeners_.end()) return;
    if (listener->node_) --listener->node_->listenerCount_;
    listener->registered_ = false;
    listener->node_ = nullptr;
    keyListeners_.erase(it);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    // Global listeners have a null node_, so going on with a null node would remove all of them.
    if (!node) return;
    std::erase_if(touchListeners_, [node](const TouchListenerPtr& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        l->node_ = nullptr;
        return true;
    });
    std::erase_if(keyListeners_, [node](const KeyListenerPtr& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        l->node_ = nullptr;
        return true;
    });
    node->listenerCount_ = 0;
}

// Asked twice per event: when candidates are gathered, and again before each call, because an
// earlier handler may have paused or stopped the node.
bool EventDispatcher::nodeHears(const Node* node) { return node->isRunning() && !node->isPaused(); }

void EventDispatcher::collectFrontToBack(Node* root, bool forTouch, std::vector<Node*>& out) const {
    // Walk in draw order (children with negative z, the node, the rest) and
    // reverse at the end: the last drawn is the front-most.
    struct Walker {
        bool forTouch;
        std::vector<Node*>& out;
        void walk(Node* n) {
            // Returning before the children are visited hides the whole subtree from touches. Key
            // events still reach invisible nodes.
            if (forTouch && !n->isVisible()) return;
            const auto& kids = n->getChildren();
            size_t i = 0;
            // Relies on children being sorted by z order, as it stops at the first one that is not
            // negative. A parent P with children A at -1 and B at 0 is walked A, P, B, which
            // reverses to B, P, A.
            for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i].get());
            if (n->hasInputListeners()) out.push_back(n);
            for (; i < kids.size(); ++i) walk(kids[i].get());
        }
    };
    out.clear();
    if (!root) return;
    Walker{forTouch, out}.walk(root);
    std::reverse(out.begin(), out.end());
}

void EventDispatcher::dispatch(const InputEvent& event, Node* root) {
    switch (event.type) {
    case InputEvent::Type::TouchBegan:
        touchBegan(event.touchId, event.location, root);
        break;
    case InputEvent::Type::TouchMoved:
    case InputEvent::Type::TouchEnded:
    case InputEvent::Type::TouchCancelled:
        // Needs no root: the claimers were fixed when the touch began, even if the tree has
        // changed since.
        touchChanged(event.type, event.touchId, event.location);
        break;
    case InputEvent::Type::KeyPressed:
        keyEvent(true, event.key, root);
        break;
    case InputEvent::Type::KeyReleased:
        keyEvent(false, event.key, root);
        break;
    default:
        break;
    }
}

void EventDispatcher::touchBegan(int id, Vec2 location, Node* root) {
    // A began for a touch still in progress (a lost end) closes it first.
    if (active_.count(id)) touchChanged(InputEvent::Type::TouchCancelled, id, location);

    std::vector<TouchListenerPtr> candidates;
    std::vector<Node*> order;
    collectFrontToBack(root, true, order);
    for (Node* n : order) {
        if (!nodeHears(n)) continue;
        // Several listeners on one node are offered the touch in the order they were registered.
        for (const auto& l : touchListeners_)
            if (l->node_ == n) candidates.push_back(l);
    }
    for (const auto& l : touchListeners_)
        if (!l->node_) candidates.push_back(l);

    ActiveTouch active;
    active.touch.id = id;
    active.touch.location = active.touch.previousLocation = active.touch.startLocation = location;
    // Listeners are single-touch: one that holds a finger hears no other
    // until it lifts (a second finger never moves what the first drags),
    // but a swallowing one still hides the new finger from those behind.
    auto holdsATouch = [this](const TouchListenerPtr& l) {
        for (const auto& [other, touch] : active_)
            if (std::find(touch.claimers.begin(), touch.claimers.end(), l) != touch.claimers.end()) return true;
        return false;
    };
    for (const auto& l : candidates) {
        // Earlier handlers may have removed, disabled or paused this one.
        if (!l->registered_ || !l->enabled_ || !l->onTouchBegan) continue;
        if (l->node_ && !nodeHears(l->node_)) continue;
        // The new finger is not in active_ yet, so this finds only listeners held by other
        // fingers. Breaking here can leave the new touch with no claimer at all.
        if (holdsATouch(l)) {
            if (l->swallow_) break;
            continue;
        }
        // A close button's handler may remove the whole pop-up it sits in and
        // still touch the pop-up's members before it returns.
        RemovalScope handling;
        if (!l->onTouchBegan(active.touch)) continue;
        active.claimers.push_back(l);
        if (l->swallow_) break;
    }
    // A touch nobody claimed is not stored, so touchChanged finds no entry for its later events
    // and ignores them.
    if (!active.claimers.empty()) active_[id] = std::move(active);
}

void EventDispatcher::touchChanged(InputEvent::Type type, int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Touch touch = it->second.touch;
    // A move from (10,10) to (14,10) gives getDelta() of (4,0); startLocation stays as it was.
    touch.previousLocation = touch.location;
    touch.location = location;
    // Copied because a handler may change active_, which would leave the iterator and its claimers
    // dangling.
    std::vector<TouchListenerPtr> claimers = it->second.claimers;
    if (type == InputEvent::Type::TouchMoved) it->second.touch = touch;
    else active_.erase(it);

    for (const auto& l : claimers) {
        if (!l->registered_ || !l->enabled_) continue;
        // A claimer that is disabled, or whose node is paused, misses this event, even if it is
        // the end or the cancel.
        if (l->node_ && !nodeHears(l->node_)) continue;
        const auto& handler = type == InputEvent::Type::TouchMoved   ? l->onTouchMoved
                              : type == InputEvent::Type::TouchEnded ? l->onTouchEnded
                                                                     : l->onTouchCancelled;
        if (!handler) continue;
        RemovalScope handling;
        handler(touch);
    }
}

// Keys have no claiming or swallowing: each listener that can hear gets the event, front-most
// first and global ones last. A release goes to whoever can hear at that moment, whether or not
// they got the press.
void EventDispatcher::keyEvent(bool pressed, KeyCode key, Node* root) {
    std::vector<KeyListenerPtr> candidates;
    std::vector<Node*> order;
    collectFrontToBack(root, false, order);
    for (Node* n : order) {
        if (!nodeHears(n)) continue;
        for (const auto& l : keyListeners_)
            if (l->node_ == n) candidates.push_back(l);
    }
    for (const auto& l : keyListeners_)
        if (!l->node_) candidates.push_back(l);
    for (const auto& l : candidates) {
        if (!l->registered_ || !l->enabled_) continue;
        if (l->node_ && !nodeHears(l->node_)) continue;
        const auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!handler) continue;
        RemovalScope handling;
        handler(key);
    }
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied first because touchChanged erases from active_. Each is looked up again
    // because a cancel handler may already have closed another touch. Reusing the last known
    // location makes getDelta() zero in the cancel.
    std::vector<int> ids;
    for (const auto& [id, t] : active_) ids.push_back(id);
    for (int id : ids) {
        auto it = active_.find(id);
        if (it != active_.end()) touchChanged(InputEvent::Type::TouchCancelled, id, it->second.touch.location);
    }
}

void EventDispatcher::reset() {
    // Touches are dropped without calling their cancel handlers; use cancelAllTouches first where
    // listeners must be told.
    active_.clear();
    std::erase_if(touchListeners_, [](const TouchListenerPtr& l) {
        // Listeners attached to a node stay registered, so the node's listenerCount_ remains
        // right; they go with removeListenersForNode.
        if (l->node_) return false;
        l->registered_ = false;
        return true;
    });
    std::erase_if(keyListeners_, [](const KeyListenerPtr& l) {
        if (l->node_) return false;
        l->registered_ = false;
        return true;
    });
}

}  // namespace eng
