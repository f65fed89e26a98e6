#include "game/app/PopupStack.h"

void PopupStack::push(eng::Node& scene, eng::NodePtr layer) {
    if (!layer) return;
    // A layer still shown somewhere else moves here rather than appearing twice.
    if (layer->getParent()) layer->removeFromParent(false);
    scene.addChild(layer);
    layers_.push_back(std::move(layer));
}

bool PopupStack::popTop() {
    // The back key closes the pop-up really on top.
    while (!layers_.empty() && !layers_.back()->getParent()) layers_.pop_back();
    if (layers_.empty()) return false;
    eng::NodePtr top = std::move(layers_.back());
    layers_.pop_back();
    top->removeFromParent();
    return true;
}

size_t PopupStack::size() const {
    size_t n = 0;
    for (const eng::NodePtr& layer : layers_) n += layer->getParent() != nullptr;
    return n;
}

eng::Node* PopupStack::top() const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->getParent()) return it->get();
    return nullptr;
}
