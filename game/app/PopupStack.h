#pragma once
// The pop-ups a scene has open, last pushed on top. "popLayer" pushes and
// shows one; "clickBackBtn" closes the top one.

#include <vector>

#include "engine/scene/Node.h"

class PopupStack {
public:
    // Adds `layer` as the scene's topmost child (among equal draw orders) and retains it.
    void push(eng::Node& scene, eng::NodePtr layer);
    // Takes the top pop-up off and removes it from its parent; false when empty.
    bool popTop();
    // Releases what is on the stack; those layers stay on screen.
    void clear() { layers_.clear(); }
    bool empty() const { return layers_.empty(); }
    size_t size() const { return layers_.size(); }
    eng::Node* top() const { return layers_.empty() ? nullptr : layers_.back().get(); }

private:
    std::vector<eng::NodePtr> layers_;
};
