#pragma once
// One picture region drawn turned, scaled, mirrored or skewed straight into
// 32-bit pixels (alpha in the top byte, then red, green, blue), filtered
// bilinearly, in one pass over the pixels it covers. The software renderer
// draws big turned pictures this way: turning them through a temporary
// picture, as SDL does, costs several passes over a square larger than the
// picture and two allocations each time.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng::render {

// Pixels to draw into; `stride` counts pixels, not bytes.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};

struct PixelPage {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};

// Output pixels x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where the region lands on the output (pixels, y down): its top-left
// corner, and the vectors along its top edge and down its left edge.
struct PixelPlace {
    Vec2 topLeft, across, down;
};

// Draws `region` of `page` (texels, origin top-left) over `place`, inside
// `clip` and the target, each texel multiplied by `tint`. Filtering never
// reads past the region (its edge texels repeat), so no neighbour in an
// atlas bleeds in; the quad's edges are smoothed over one output pixel.
// Colours are filtered premultiplied, so a transparent texel's colour never
// darkens its neighbours. Handles Alpha and Additive blending and returns
// false, drawing nothing, for Opaque; a place with no area or not finite
// draws nothing.
bool drawPixelQuad(const PixelTarget& target, PixelBox clip, const PixelPage& page, const Rect& region,
                   const PixelPlace& place, Color4B tint, BlendMode blend);

}  // namespace eng::render
