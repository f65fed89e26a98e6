/*
 * Collects flat shapes as vertices and triangle indices, then draws them all each frame. Every
 * shape reserves room, appends its vertices and adds indices counted from the start of the current
 * batch; a new batch begins when 16 bits no longer suffice. Rectangles, circles and dots become
 * point lists for drawPolygon, which fills by ear clipping and outlines with segments. The stored
 * shapes stay untouched when drawing, which moves and tints copies in scratch_.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

DrawNode::DrawNode() { clear(); }

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // One batch must always exist, because reserve reads batches_.back().
    batches_.push_back({0, 0});
}

// Must be called before the shape's vertices are pushed, as the answer is the index its first
// vertex will get. With 65533 vertices in the batch, 3 more exceed 65535, so a new batch starts
// and the answer is 0.
uint16_t DrawNode::reserve(size_t count) {
    const size_t base = vertices_.size() - batches_.back().firstVertex;
    if (base + count > 0xffff) batches_.push_back({vertices_.size(), indices_.size()});
    return static_cast<uint16_t>(vertices_.size() - batches_.back().firstVertex);
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    uint16_t base = reserve(3);
    vertices_.push_back({a, {}, color});
    vertices_.push_back({b, {}, color});
    vertices_.push_back({c, {}, color});
    addTriangle(base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2));
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, Color4B color) {
    Vec2 dir = (to - from).normalized();
    // Both ends in one place give no direction to widen, so nothing is drawn.
    if (dir == Vec2{}) return;
    // Half the width to each side: from (0, 0) to (10, 0) with width 4, side is (0, 2) and the
    // corners lie at y 2 and -2.
    Vec2 side = Vec2{-dir.y, dir.x} * (width * 0.5f);
    uint16_t base = reserve(4);
    vertices_.push_back({from + side, {}, color});
    vertices_.push_back({to + side, {}, color});
    vertices_.push_back({to - side, {}, color});
    vertices_.push_back({from - side, {}, color});
    addTriangle(base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2));
    addTriangle(base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3));
}

namespace {
// Shoelace sum, positive for counter-clockwise points: the unit square gives 1, or -1 when listed
// the other way round.
float signedArea(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].cross(p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Expects a, b, c as a left turn. Points on an edge count as inside, so a corner touching a
    // possible ear blocks it.
    return (b - a).cross(p - a) >= 0 && (c - b).cross(p - b) >= 0 && (a - c).cross(p - c) >= 0;
}
}  // namespace

// Ear clipping: fills any simple polygon, convex or not (a star, an arrow).
void DrawNode::triangulate(std::span<const Vec2> points, uint16_t base) {
    const size_t n = points.size();
    const float orientation = signedArea(points) >= 0 ? 1.0f : -1.0f;
    // Holds the point numbers of the corners not yet cut off, in outline order.
    std::vector<size_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = i;
    auto at = [&](size_t k) {  // mirrored when clockwise, so ears are always left turns
        Vec2 p = points[ring[k]];
        return Vec2{p.x, p.y * orientation};
    };
    // Takes positions in the ring, not point numbers, so it has to run before the erase below
    // shifts them.
    auto emit = [&](size_t a, size_t b, size_t c) {
        addTriangle(static_cast<uint16_t>(base + ring[a]), static_cast<uint16_t>(base + ring[b]),
                    static_cast<uint16_t>(base + ring[c]));
    };
    // Each round cuts one corner: a five-pointed outline loses two here and the last three make
    // the final triangle, n - 2 in all.
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            size_t a = (k + m - 1) % m, c = (k + 1) % m;
            Vec2 pa = at(a), pb = at(k), pc = at(c);
            // Straight corners are skipped too, as their triangle has no area.
            if ((pb - pa).cross(pc - pb) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j)
                if (j != a && j != k && j != c && insideTriangle(at(j), pa, pb, pc)) empty = false;
            if (!empty) continue;
            emit(a, k, c);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) break;  // self-crossing outline: fan out what is left
    }
    for (size_t k = 1; k + 1 < ring.size(); ++k) emit(0, k, k + 1);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4B fill, float borderWidth, Color4B border) {
    const size_t n = points.size();
    if (n < 2) return;
    if (n >= 3 && fill.a > 0) {
        uint16_t base = reserve(n);
        for (Vec2 p : points) vertices_.push_back({p, {}, fill});
        triangulate(points, base);
    }
    // The border follows the fill in the index list and so is drawn over it, centred on the
    // outline with half its width outside.
    if (borderWidth > 0 && border.a > 0) {
        for (size_t i = 0; i < n; ++i) {
            if (n == 2 && i == 1) break;  // a lone edge is drawn once
            drawSegment(points[i], points[(i + 1) % n], borderWidth, border);
        }
    }
}

void DrawNode::drawRect(Vec2 origin, Vec2 corner, Color4B color) {
    const Vec2 p[4] = {origin, {corner.x, origin.y}, corner, {origin.x, corner.y}};
    drawPolygon(p, Color4B(0, 0, 0, 0), 1.0f, color);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 corner, Color4B color) {
    const Vec2 p[4] = {origin, {corner.x, origin.y}, corner, {origin.x, corner.y}};
    drawPolygon(p, color, 0.0f, color);
}

namespace {
std::vector<Vec2> circlePoints(Vec2 center, float radius, int segments) {
    if (segments < 3) segments = 3;
    std::vector<Vec2> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return pts;
}
}  // namespace

void DrawNode::drawCircle(Vec2 center, float radius, int segments, Color4B color) {
    auto pts = circlePoints(center, radius, segments);
    drawPolygon(pts, Color4B(0, 0, 0, 0), 1.0f, color);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, int segments, Color4B color) {
    auto pts = circlePoints(center, radius, segments);
    drawPolygon(pts, color, 0.0f, color);
}

void DrawNode::drawDot(Vec2 center, float radius, Color4B color) {
    // Bigger dots get more corners: radius 4 gives the minimum of 8, radius 20 gives 15 and radius
    // 100 stops at 48.
    int segments = static_cast<int>(std::clamp(radius * 0.75f, 8.0f, 48.0f));
    drawSolidCircle(center, radius, segments, color);
}

void DrawNode::draw(Renderer& renderer, const DrawState& self) {
    if (indices_.empty() || self.color.a == 0) return;
    const bool tinted = self.color != Color4B(255, 255, 255, 255);
    scratch_.resize(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        Vertex v = vertices_[i];
        v.pos = self.transform.apply(v.pos);
        if (tinted) v.color = modulate(v.color, self.color);
        scratch_[i] = v;
    }
    for (size_t b = 0; b < batches_.size(); ++b) {
        const size_t v0 = batches_[b].firstVertex, i0 = batches_[b].firstIndex;
        // A batch ends where the next one begins, the last at the end of the lists. Its indices
        // count from its own first vertex, so the vertex span has to start at v0.
        const size_t v1 = b + 1 < batches_.size() ? batches_[b + 1].firstVertex : vertices_.size();
        const size_t i1 = b + 1 < batches_.size() ? batches_[b + 1].firstIndex : indices_.size();
        if (i1 == i0) continue;
        renderer.drawTriangles(nullptr, std::span<const Vertex>(scratch_.data() + v0, v1 - v0),
                               std::span<const uint16_t>(indices_.data() + i0, i1 - i0), getBlendMode(), self.grey);
    }
}

}  // namespace eng
