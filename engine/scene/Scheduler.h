#pragma once
// Runs the per-frame steps, timers and actions of every node, one fixed
// frame at a time. Each frame has three passes, in this order: per-frame
// steps (by priority, then the order they were scheduled), timers, actions
// (both in the order their nodes first asked). Only running, unpaused nodes
// take part. Steps and timers added during a frame run from the next frame;
// actions started before the action pass get their first step in the same
// frame. A node removed during a step stays alive until the step is over
// (RemovalScope, Node.h). Nothing here allocates in a steady frame.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    // The one scheduler; never destroyed, so nodes may outlive everything.
    static Scheduler& getInstance();

    // Advances every running node by one frame of `dt` seconds.
    void step(float dt);
    // True while step() runs.
    bool isStepping() const { return stepping_; }
    // Counts step() calls; timers and actions remember the one they were
    // added in so that they start with the next.
    uint64_t currentPass() const { return pass_; }
    bool inActionPass() const { return actionPass_; }

    // Bookkeeping used by Node.
    void addUpdate(Node* node, int priority);
    void removeUpdate(Node* node);
    void addTimerNode(Node* node);
    void removeTimerNode(Node* node);
    void addActionNode(Node* node);
    void removeActionNode(Node* node);

    size_t updateCount() const;
    size_t timerNodeCount() const;
    size_t actionNodeCount() const;

private:
    Scheduler() = default;
    struct UpdateSlot {
        Node* node;
        int priority;
    };
    void mergePendingUpdates();
    static void compact(std::vector<Node*>& list, int Node::*slot);
    void compactUpdates();

    std::vector<UpdateSlot> updates_;
    std::vector<UpdateSlot> pendingUpdates_;
    std::vector<Node*> timerNodes_;
    std::vector<Node*> actionNodes_;
    bool updatesHoles_ = false;
    bool timerHoles_ = false;
    bool actionHoles_ = false;
    bool stepping_ = false;
    bool updatePass_ = false;
    bool actionPass_ = false;
    uint64_t pass_ = 0;
};

}  // namespace eng
