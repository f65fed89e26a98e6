#pragma once
// Flat-colour shapes kept as triangles in the node's own space and drawn
// through Renderer::drawTriangles. Filled polygons may be concave; their
// outline must not cross itself.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    DrawNode();
    static std::shared_ptr<DrawNode> create() { return make<DrawNode>(); }

    void drawDot(Vec2 center, float radius, Color4B color);
    // A line of the given width.
    void drawSegment(Vec2 from, Vec2 to, float width, Color4B color);
    void drawLine(Vec2 from, Vec2 to, Color4B color) { drawSegment(from, to, 1.0f, color); }
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    // Filled with `fill` (alpha 0 for none), outlined `borderWidth` wide.
    void drawPolygon(std::span<const Vec2> points, Color4B fill, float borderWidth, Color4B border);
    void drawRect(Vec2 origin, Vec2 corner, Color4B color);  // outline, 1 wide
    void drawSolidRect(Vec2 origin, Vec2 corner, Color4B color);
    void drawCircle(Vec2 center, float radius, int segments, Color4B color);  // outline, 1 wide
    void drawSolidCircle(Vec2 center, float radius, int segments, Color4B color);
    // Forgets every shape.
    void clear();

    size_t getVertexCount() const { return vertices_.size(); }
    const std::vector<Vertex>& getVertices() const { return vertices_; }
    const std::vector<uint16_t>& getIndices() const { return indices_; }

    void draw(Renderer& renderer, const DrawState& self) override;

private:
    // Starts a new batch when the 16-bit indices would overflow.
    uint16_t reserve(size_t count);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);
    void triangulate(std::span<const Vec2> points, uint16_t base);
    struct Batch {
        size_t firstVertex;
        size_t firstIndex;
    };
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Vertex> scratch_;
};

}  // namespace eng
