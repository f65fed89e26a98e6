#pragma once
// What the window and browser renderers share: the grey look's tint, the
// design area fitted into the output (letterbox), and nested clip
// rectangles. Each backend still snaps to its own pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng::render {

// The grey look greys the tinted colour, so a tint must not bring its hue
// back on top of the grey page: it keeps only its brightness.
inline Color4B greyTint(Color4B c) {
    auto l = static_cast<uint8_t>((c.r * 77 + c.g * 150 + c.b * 29) >> 8);
    return {l, l, l, c.a};
}

// One page pixel (32-bit ARGB) in the grey look: Rec. 601 luma, same alpha.
inline uint32_t greyPixel(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    const uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
    return (argb & 0xff000000u) | (l << 16) | (l << 8) | l;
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

// The design-space rectangle a mesh covers when it is two triangles of one
// colour making an upright rectangle of its four corners (as a colour layer
// draws); std::nullopt for anything else.
inline std::optional<Rect> flatRectangle(std::span<const Vertex> v, std::span<const uint16_t> indices) {
    if (v.size() != 4 || indices.size() != 6) return std::nullopt;
    for (const Vertex& x : v)
        if (!(x.color == v[0].color)) return std::nullopt;
    float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0;
    for (const Vertex& x : v) {
        x0 = std::min(x0, x.pos.x), x1 = std::max(x1, x.pos.x);
        y0 = std::min(y0, x.pos.y), y1 = std::max(y1, x.pos.y);
    }
    // Every corner is one of the box's, each a different one.
    unsigned seen = 0;
    for (const Vertex& x : v) {
        const bool left = x.pos.x == x0, bottom = x.pos.y == y0;
        if (!(left || x.pos.x == x1) || !(bottom || x.pos.y == y1)) return std::nullopt;
        seen |= 1u << ((left ? 0 : 1) + (bottom ? 0 : 2));
    }
    if (seen != 15u || !(x1 > x0) || !(y1 > y0)) return std::nullopt;
    // The two triangles share a diagonal: each uses three different corners
    // and together they use all four, the diagonal's ends twice.
    int uses[4] = {0, 0, 0, 0};
    for (size_t t = 0; t < 6; t += 3) {
        const uint16_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a > 3 || b > 3 || c > 3 || a == b || b == c || a == c) return std::nullopt;
        ++uses[a], ++uses[b], ++uses[c];
    }
    for (size_t i = 0; i < 4; ++i) {
        if (uses[i] == 0) return std::nullopt;
        // The corners used twice must be opposite: not on a common side.
        for (size_t j = i + 1; j < 4; ++j)
            if (uses[i] == 2 && uses[j] == 2 && (v[i].pos.x == v[j].pos.x || v[i].pos.y == v[j].pos.y))
                return std::nullopt;
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace eng::render
