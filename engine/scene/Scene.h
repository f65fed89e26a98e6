#pragma once
// The root of what is on screen. A scene covers the design area; its
// position is its bottom-left corner and it scales and turns about its
// centre (a screen shake scales the whole scene from the middle).

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return make<Scene>(); }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace eng
