#pragma once
// What the window and browser renderers share in turning quads and meshes
// into triangles: a quad's four vertices, and a batch that gathers
// triangles while the page, blend and look stay the same and hands them on
// in one piece (16-bit indices, so at most 65,535 vertices a piece).

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/RenderHelpers.h"
#include "engine/render/Renderer.h"

namespace eng::render {

// Two triangles over a quad's vertices.
inline constexpr std::array<uint16_t, 6> kQuadIndices = {0, 1, 2, 0, 2, 3};

// The quad Renderer::drawQuad describes, in design space: bottom-left,
// bottom-right, top-right, top-left of the local rectangle (0,0)-(size),
// with the texture coordinates of `src` on a page of pageW x pageH texels.
// std::nullopt when the node is scaled to nothing or the transform is not
// finite: such a quad draws nothing.
inline std::optional<std::array<Vertex, 4>> quadVertices(int pageW, int pageH, const Rect& src, const Affine& toWorld,
                                                         Size size, Color4B color) {
    const Vec2 X{toWorld.a * size.width, toWorld.b * size.width};
    const Vec2 Y{toWorld.c * size.height, toWorld.d * size.height};
    const float lx = X.length(), ly = Y.length();
    if (!(lx > 0.0f && ly > 0.0f) || !std::isfinite(lx * ly) || !std::isfinite(toWorld.tx) ||
        !std::isfinite(toWorld.ty))
        return std::nullopt;
    const float tw = static_cast<float>(std::max(1, pageW)), th = static_cast<float>(std::max(1, pageH));
    const float u0 = src.origin.x / tw, u1 = (src.origin.x + src.size.width) / tw;
    const float v0 = src.origin.y / th, v1 = (src.origin.y + src.size.height) / th;
    return std::array<Vertex, 4>{Vertex{toWorld.apply({0, 0}), {u0, v1}, color},
                                 Vertex{toWorld.apply({size.width, 0}), {u1, v1}, color},
                                 Vertex{toWorld.apply({size.width, size.height}), {u1, v0}, color},
                                 Vertex{toWorld.apply({0, size.height}), {u0, v0}, color}};
}

// Whether any of the quad can show in the design area (width x height).
inline bool touchesDesign(const std::array<Vertex, 4>& q, Size design) {
    float minX = q[0].pos.x, maxX = minX, minY = q[0].pos.y, maxY = minY;
    for (const Vertex& v : q) {
        minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
    }
    return !(maxX < 0 || maxY < 0 || minX > design.width || minY > design.height);
}

// Gathers triangles of one State (page, blend, look: anything with ==) and
// sends them to `send` when the state changes, when the next mesh would
// pass 16-bit indices, or on flush().
template <class State>
class TriangleBatch {
public:
    static constexpr size_t kMaxVertices = 65535;
    using Send = std::function<void(const State&, std::span<const Vertex>, std::span<const uint16_t>)>;

    explicit TriangleBatch(Send send) : send_(std::move(send)) {}

    // Adds a mesh; its indices count from its own first vertex (whole
    // triangles only, a trailing part is dropped). With `grey` the colours
    // keep only their brightness (greyTint). False, adding nothing, for a
    // mesh too big for one piece or with an index past its vertices.
    bool add(const State& state, std::span<const Vertex> vertices, std::span<const uint16_t> indices, bool grey) {
        const size_t count = indices.size() - indices.size() % 3;
        if (vertices.size() > kMaxVertices) return false;
        for (size_t i = 0; i < count; ++i)
            if (indices[i] >= vertices.size()) return false;
        if (vertices.empty() || count == 0) return true;
        if (open_ && (!(state == state_) || vertices_.size() + vertices.size() > kMaxVertices)) flush();
        if (!open_) {
            state_ = state;
            open_ = true;
        }
        const auto base = static_cast<uint16_t>(vertices_.size());
        for (const Vertex& v : vertices) {
            vertices_.push_back(v);
            if (grey) vertices_.back().color = greyTint(v.color);
        }
        for (size_t i = 0; i < count; ++i) indices_.push_back(static_cast<uint16_t>(base + indices[i]));
        return true;
    }

    // Sends what is gathered.
    void flush() {
        if (open_ && !indices_.empty()) send_(state_, vertices_, indices_);
        clear();
    }

    // Drops what is gathered without sending it (a new frame).
    void clear() {
        vertices_.clear();
        indices_.clear();
        open_ = false;
    }

    bool empty() const { return !open_; }

private:
    Send send_;
    State state_{};
    bool open_ = false;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace eng::render
