/*
 * Draws one flat-coloured rectangle over the node's content size, as two triangles without a
 * texture. The constructor splits the colour into the node's colour and opacity, and draw reads
 * them back combined in the state it is given.
 */
#include "engine/scene/LayerColor.h"

#include <array>

namespace eng {

LayerColor::LayerColor(Color4B color) : LayerColor(color, 0, 0) {}

LayerColor::LayerColor(Color4B color, float width, float height) {
    // With both sizes 0, as from the shorter constructor, the size set by the base class stays.
    if (width > 0 || height > 0) setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // The mask's alpha is its own fill; what sits on it keeps full opacity.
    setCascadeOpacityEnabled(false);
}

void LayerColor::draw(Renderer& renderer, const DrawState& self) {
    const Size s = getContentSize();
    if (self.color.a == 0 || s.width <= 0 || s.height <= 0) return;
    const Affine& m = self.transform;
    std::array<Vertex, 4> v = {Vertex{m.apply({0, 0}), {0, 1}, self.color},
                               Vertex{m.apply({s.width, 0}), {1, 1}, self.color},
                               Vertex{m.apply({s.width, s.height}), {1, 0}, self.color},
                               Vertex{m.apply({0, s.height}), {0, 0}, self.color}};
    static constexpr std::array<uint16_t, 6> indices = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, v, indices, getBlendMode(), self.grey);
}

}  // namespace eng
