/*
 * Sets a new scene's anchor, positioning mode and design size at construction.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::kDesignSize);
}

}  // namespace eng
