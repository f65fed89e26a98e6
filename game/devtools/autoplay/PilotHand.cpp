/*
 * Gestures are broken into single input events that wait in one queue, and each pump() call sends
 * the oldest to the running scene. A gesture queued while another is still going out therefore
 * starts after it. The free functions serve the same taps: they find a node in the tree, tell
 * whether it is visible through all its ancestors, and give the screen point to press.
 */
#include "game/devtools/autoplay/PilotHand.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace pilot {
namespace {
// A second finger beside the one the fight's player drags with (touch id 1),
// so a tap on a button does not lift the heroine's finger.
constexpr int kFinger = 2;
eng::InputEvent touch(eng::InputEvent::Type type, eng::Vec2 at) { return {type, kFinger, at, eng::KeyCode::None}; }
}  // namespace

void Hand::tap(eng::Vec2 at) {
    queue_.push_back(touch(eng::InputEvent::Type::TouchBegan, at));
    queue_.push_back(touch(eng::InputEvent::Type::TouchEnded, at));
}

void Hand::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    // At least one move, so the division below has no zero divisor. With 4 steps t runs 0.25, 0.5,
    // 0.75, 1, so the last move already lies on `to` before the finger lifts.
    steps = std::max(1, steps);
    queue_.push_back(touch(eng::InputEvent::Type::TouchBegan, from));
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        queue_.push_back(touch(eng::InputEvent::Type::TouchMoved, from + (to - from) * t));
    }
    queue_.push_back(touch(eng::InputEvent::Type::TouchEnded, to));
}

void Hand::key(eng::KeyCode code) {
    queue_.push_back({eng::InputEvent::Type::KeyPressed, 0, {}, code});
    queue_.push_back({eng::InputEvent::Type::KeyReleased, 0, {}, code});
}

bool Hand::pump() {
    if (queue_.empty()) return false;
    eng::InputEvent e = queue_.front();
    queue_.pop_front();
    // Without a running scene the event is dropped, yet it has left the queue and pump() still
    // returns true.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
        eng::EventDispatcher::getInstance().dispatch(e, scene);
    return true;
}

eng::Vec2 screenCentre(const eng::Node& node) {
    eng::Rect box = node.getNodeToWorldTransform().applyRect(eng::Rect({0, 0}, node.getContentSize()));
    return {box.getMidX(), box.getMidY()};
}

eng::Vec2 screenPosition(const eng::Node& node) {
    const eng::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

bool shown(const eng::Node& node) {
    for (const eng::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

eng::Node* findTag(eng::Node& root, int tag) {
    for (const auto& child : root.getChildren()) {
        if (child->getTag() == tag) return child.get();
        if (eng::Node* hit = findTag(*child, tag)) return hit;
    }
    return nullptr;
}

bool onScreen(eng::Vec2 p, float margin) {
    // Only the map scrolls, and only up and down: sideways the whole width counts.
    return p.x >= 0.0f && p.x <= 720.0f && p.y >= margin && p.y <= 1280.0f - margin;
}

}  // namespace pilot
