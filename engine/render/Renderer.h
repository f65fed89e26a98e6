#pragma once
// The drawing seam: the scene graph draws through this interface only, so
// a new backend (software, GPU, browser) never touches the scene graph.
// All positions are design space (720 x 1280, origin bottom left, y up);
// the backend maps them to its output with the show-all fit.

#include <cstdint>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace eng {

enum class BlendMode : uint8_t {
    Alpha,     // ordinary "over" blending with straight alpha
    Additive,  // glows, flashes and most effects
    Opaque,
};

struct Vertex {
    Vec2 pos;       // design space
    Vec2 uv;        // 0..1 across the texture page, v down (image space)
    Color4B color;  // multiplied with the texel
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Fills the whole output (borders included).
    virtual void clear(Color4B color) = 0;

    // Draws the page region `src` (texture pixels, origin top-left) stretched
    // over the local rectangle (0,0)-(size), mapped into design space by
    // `toWorld`. `color` multiplies the texels; `grey` draws a grey-scale look.
    virtual void drawQuad(const Texture& texture, const Rect& src, const Affine& toWorld, Size size,
                          Color4B color, BlendMode blend, bool grey) = 0;

    // Draws a triangle mesh; `texture` may be null for flat colour.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices, BlendMode blend, bool grey) = 0;

    // Restricts drawing to a design-space rectangle (nested clips intersect).
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
};

}  // namespace eng
