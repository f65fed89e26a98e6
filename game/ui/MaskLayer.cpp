/*
 * Builds a black 720 by 1280 layer whose touch listener accepts each touch in onTouchBegan; only
 * an accepted touch is swallowed.
 */
#include "game/ui/MaskLayer.h"

#include "engine/events/EventDispatcher.h"

MaskLayer::MaskLayer(uint8_t alpha) : eng::LayerColor(eng::Color4B{0, 0, 0, alpha}, 720.0f, 1280.0f) {}

std::shared_ptr<MaskLayer> MaskLayer::create(uint8_t alpha) {
    auto mask = eng::make<MaskLayer>(alpha);
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](const eng::Touch&) { return true; };
    mask->addTouchListener(listener);
    return mask;
}
