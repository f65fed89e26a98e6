#pragma once
// A full-screen grouping node: sized to the design area, positioned by its
// bottom-left corner, scaled and turned about its centre.

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    Layer();
    static std::shared_ptr<Layer> create() { return make<Layer>(); }
};

}  // namespace eng
