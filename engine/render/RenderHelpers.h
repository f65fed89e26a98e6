#pragma once
// What the window and browser renderers share: the grey look's tint, the
// design area fitted into the output (letterbox), and nested clip
// rectangles. Each backend still snaps to its own pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng::render {

// The grey look greys the tinted colour, so a tint must not bring its hue
// back on top of the grey page: it keeps only its brightness.
inline Color4B greyTint(Color4B c) {
    auto l = static_cast<uint8_t>((c.r * 77 + c.g * 150 + c.b * 29) >> 8);
    return {l, l, l, c.a};
}

// The design area at the largest scale that shows all of it in an output of
// outW x outH pixels, centred, with bars on the two other sides.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;  // from the output's top left
    int width = 0, height = 0;             // the design area on the output, rounded
    // Bars show: the design area does not fill the output.
    bool letterboxed(int outW, int outH) const { return outW != width || outH != height; }
};

inline Letterbox fitDesign(Size design, int outW, int outH) {
    Letterbox l;
    l.scale = std::min(outW / design.width, outH / design.height);
    l.offsetX = (outW - design.width * l.scale) * 0.5f;
    l.offsetY = (outH - design.height * l.scale) * 0.5f;
    l.width = static_cast<int>(std::lround(design.width * l.scale));
    l.height = static_cast<int>(std::lround(design.height * l.scale));
    return l;
}

// The part of `r` inside `outer`; zero-sized (never negative) when they miss.
inline Rect intersectClip(const Rect& r, const Rect& outer) {
    float x0 = std::max(r.getMinX(), outer.getMinX()), y0 = std::max(r.getMinY(), outer.getMinY());
    float x1 = std::min(r.getMaxX(), outer.getMaxX()), y1 = std::min(r.getMaxY(), outer.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace eng::render
