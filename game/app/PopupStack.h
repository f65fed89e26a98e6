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
    // A pop-up that left the screen without the stack (the host closing its
    // dialog) no longer counts as open.
    bool empty() const { return top() == nullptr; }
    size_t size() const;
    eng::Node* top() const;

private:
    std::vector<eng::NodePtr> layers_;
};
