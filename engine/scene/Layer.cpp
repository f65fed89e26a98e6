/*
 * Gives each new layer its anchor, positioning mode and starting size.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace eng {

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::kDesignSize);
}

}  // namespace eng
