/*
 * Drives nodes through lists of bare pointers, where each node stores its own index so that
 * removal can go straight to its entry. Removal from a walked list only blanks the entry, so
 * indices stay true during a pass; the gaps are squeezed out outside the walk and the stored
 * indices rewritten. New per-frame updates wait in a separate list until the next step merges them
 * by priority, while timer and action nodes are appended directly.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {
namespace {
// Marks a node waiting in pendingUpdates_; -1 means not scheduled, and 0 or more is an index into
// updates_.
constexpr int kPendingSlot = -2;
}  // namespace

Scheduler& Scheduler::getInstance() {
    static Scheduler* instance = new Scheduler();
    return *instance;
}

void Scheduler::addUpdate(Node* node, int priority) {
    node->updateSlot_ = kPendingSlot;
    pendingUpdates_.push_back({node, priority});
}

void Scheduler::removeUpdate(Node* node) {
    if (node->updateSlot_ == kPendingSlot) {
        auto it = std::find_if(pendingUpdates_.begin(), pendingUpdates_.end(),
                               [node](const UpdateSlot& s) { return s.node == node; });
        if (it != pendingUpdates_.end()) pendingUpdates_.erase(it);
    } else if (node->updateSlot_ >= 0) {
        // Blanked, not erased: step() may be walking updates_, and erasing would shift later
        // entries, so that one is skipped and stored indices go wrong.
        updates_[static_cast<size_t>(node->updateSlot_)].node = nullptr;
        updatesHoles_ = true;
    }
    node->updateSlot_ = -1;
}

void Scheduler::addTimerNode(Node* node) {
    node->timerSlot_ = static_cast<int>(timerNodes_.size());
    timerNodes_.push_back(node);
}

void Scheduler::removeTimerNode(Node* node) {
    if (node->timerSlot_ < 0) return;
    timerNodes_[static_cast<size_t>(node->timerSlot_)] = nullptr;
    node->timerSlot_ = -1;
    timerHoles_ = true;
}

void Scheduler::addActionNode(Node* node) {
    node->actionSlot_ = static_cast<int>(actionNodes_.size());
    actionNodes_.push_back(node);
}

void Scheduler::removeActionNode(Node* node) {
    if (node->actionSlot_ < 0) return;
    actionNodes_[static_cast<size_t>(node->actionSlot_)] = nullptr;
    node->actionSlot_ = -1;
    actionHoles_ = true;
}

// Closes the gaps in place, keeping the order: {A, null, B} becomes {A, B} and B's stored slot
// drops from 2 to 1. Writing never overtakes reading.
void Scheduler::compact(std::vector<Node*>& list, int Node::*slot) {
    size_t out = 0;
    for (Node* n : list) {
        if (!n) continue;
        n->*slot = static_cast<int>(out);
        list[out++] = n;
    }
    list.resize(out);
}

void Scheduler::compactUpdates() {
    if (!updatesHoles_) return;
    std::erase_if(updates_, [](const UpdateSlot& s) { return s.node == nullptr; });
    for (size_t i = 0; i < updates_.size(); ++i) updates_[i].node->updateSlot_ = static_cast<int>(i);
    updatesHoles_ = false;
}

void Scheduler::mergePendingUpdates() {
    // The gaps must go first, since the renumbering below dereferences the node of every entry.
    compactUpdates();
    if (pendingUpdates_.empty()) return;
    for (const UpdateSlot& p : pendingUpdates_) {
        // After every entry of the same priority: equal priorities keep the
        // order they were scheduled in.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), p.priority,
                                   [](int prio, const UpdateSlot& s) { return prio < s.priority; });
        // With priorities {0, 0, 5}, a pending 0 goes in at index 2.
        updates_.insert(at, p);
    }
    pendingUpdates_.clear();
    // An insertion shifts what follows it, so all slots are rewritten; this also turns
    // kPendingSlot into a real index.
    for (size_t i = 0; i < updates_.size(); ++i) updates_[i].node->updateSlot_ = static_cast<int>(i);
}

void Scheduler::step(float dt) {
    if (stepping_) return;  // a step from inside a step would reorder everything
    // Nodes removed during the step stay alive to its end (after `stepping_`
    // is cleared), so no call-back here needs a guard of its own.
    RemovalScope pass;
    stepping_ = true;
    ++pass_;

    mergePendingUpdates();
    updatePass_ = true;
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        Node* node = updates_[i].node;
        if (!node || !node->running_ || node->paused_) continue;
        node->update(dt);
    }
    updatePass_ = false;
    compactUpdates();

    if (timerHoles_) compact(timerNodes_, &Node::timerSlot_), timerHoles_ = false;
    // The count is fixed before the pass, so nodes appended by a timer wait for the next step;
    // indexing, unlike iterators, survives the reallocation such an append may cause.
    for (size_t i = 0, n = timerNodes_.size(); i < n; ++i) {
        Node* node = timerNodes_[i];
        if (!node || !node->running_ || node->paused_) continue;
        node->stepTimers(dt, pass_);
    }

    if (actionHoles_) compact(actionNodes_, &Node::actionSlot_), actionHoles_ = false;
    actionPass_ = true;
    for (size_t i = 0, n = actionNodes_.size(); i < n; ++i) {
        Node* node = actionNodes_[i];
        if (!node || !node->running_ || node->paused_) continue;
        node->stepActions(dt, pass_);
    }
    actionPass_ = false;
    stepping_ = false;
}

size_t Scheduler::updateCount() const {
    size_t n = pendingUpdates_.size();
    for (const auto& s : updates_) n += s.node ? 1 : 0;
    return n;
}

size_t Scheduler::timerNodeCount() const {
    return static_cast<size_t>(std::count_if(timerNodes_.begin(), timerNodes_.end(), [](Node* n) { return n; }));
}

size_t Scheduler::actionNodeCount() const {
    return static_cast<size_t>(std::count_if(actionNodes_.begin(), actionNodes_.end(), [](Node* n) { return n; }));
}

}  // namespace eng
