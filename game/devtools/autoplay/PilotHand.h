#pragma once
// The screen pilot's finger: taps, drags and key presses queued as the
// single touch steps a finger makes, handed out one step a frame to the
// running scene through the event dispatcher, the way the platform's input
// reaches the game.

#include <deque>

#include "engine/core/Geometry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"

namespace pilot {

class Hand {
public:
    // Down this frame, up the next, on the same spot.
    void tap(eng::Vec2 at);
    // Down at `from`, `steps` moves to `to`, up there.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps);
    // Pressed this frame, released the next.
    void key(eng::KeyCode code);

    // Sends the next step; false when nothing was queued.
    bool pump();
    bool busy() const { return !queue_.empty(); }
    // Lets go of whatever was queued (the scene changed under the finger).
    void clear() { queue_.clear(); }

private:
    std::deque<eng::InputEvent> queue_;
};

// The centre of a node's box on screen.
eng::Vec2 screenCentre(const eng::Node& node);
// The node's position in its parent converted to the screen.
eng::Vec2 screenPosition(const eng::Node& node);
// Whether the node and every ancestor are shown.
bool shown(const eng::Node& node);
// The first node tagged `tag` below `root` (depth first), or null.
eng::Node* findTag(eng::Node& root, int tag);
// The first child of `root` (depth first, root included) of class T.
template <class T>
T* findKind(eng::Node& root) {
    if (auto* hit = dynamic_cast<T*>(&root)) return hit;
    for (const auto& child : root.getChildren())
        if (T* hit = findKind<T>(*child)) return hit;
    return nullptr;
}
// Whether a point is on the screen, `margin` in from its top and bottom edges.
bool onScreen(eng::Vec2 p, float margin = 40.0f);

}  // namespace pilot
