#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

DrawNode::DrawNode() { clear(); }

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    batches_.push_back({0, 0});
}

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
    if (dir == Vec2{}) return;
    Vec2 side = Vec2{-dir.y, dir.x} * (width * 0.5f);
    uint16_t base = reserve(4);
    vertices_.push_back({from + side, {}, color});
    vertices_.push_back({to + side, {}, color});
    vertices_.push_back({to - side, {}, color});
    vertices_.push_back({from - side, {}, color});
    addTriangle(base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2));
    addTriangle(base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3));
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4B fill, float borderWidth, Color4B border) {
    const size_t n = points.size();
    if (n < 2) return;
    if (n >= 3 && fill.a > 0) {
        uint16_t base = reserve(n);
        for (Vec2 p : points) vertices_.push_back({p, {}, fill});
        for (size_t i = 1; i + 1 < n; ++i)
            addTriangle(base, static_cast<uint16_t>(base + i), static_cast<uint16_t>(base + i + 1));
    }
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
        const size_t v1 = b + 1 < batches_.size() ? batches_[b + 1].firstVertex : vertices_.size();
        const size_t i1 = b + 1 < batches_.size() ? batches_[b + 1].firstIndex : indices_.size();
        if (i1 == i0) continue;
        renderer.drawTriangles(nullptr, std::span<const Vertex>(scratch_.data() + v0, v1 - v0),
                               std::span<const uint16_t>(indices_.data() + i0, i1 - i0), getBlendMode(), self.grey);
    }
}

}  // namespace eng
