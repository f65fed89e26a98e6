#pragma once
// A layer filled with one colour (the dimming mask under pop-ups). Its
// opacity is the fill's alpha and does not cascade to its children.

#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    // The colour over the whole design area, or over `width` x `height`.
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, float width, float height);
    static std::shared_ptr<LayerColor> create(Color4B color) { return make<LayerColor>(color); }
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height) {
        return make<LayerColor>(color, width, height);
    }

    void draw(Renderer& renderer, const DrawState& self) override;
};

}  // namespace eng
