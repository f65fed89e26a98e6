/*
 * Creates a filled picture and gives bounds-checked access to its pixels, where (x, y) starts at
 * byte (y * width + x) * 4: 48 for (2, 1) in a picture 10 wide.
 */
#include "engine/render/Image.h"

namespace eng {

// Widened before multiplying, so a large picture does not overflow int.
Image::Image(int w, int h, Color4B fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

Color4B Image::pixel(int x, int y) const {
    // Outside reads as transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    // Writes outside are dropped.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace eng
