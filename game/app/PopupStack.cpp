#include "game/app/PopupStack.h"

void PopupStack::push(eng::Node& scene, eng::NodePtr layer) {
    if (!layer) return;
    // A layer still shown somewhere else moves here rather than appearing twice.
    if (layer->getParent()) layer->removeFromParent(false);
    scene.addChild(layer);
    layers_.push_back(std::move(layer));
}

bool PopupStack::popTop() {
    if (layers_.empty()) return false;
    eng::NodePtr top = std::move(layers_.back());
    layers_.pop_back();
    top->removeFromParent();
    return true;
}
