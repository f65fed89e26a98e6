#pragma once
// A quadrilateral tested against another by separating axes: the heroine,
// rotating blades and boss beams each own one and refill its corners from
// their world corners before every test.

#include <array>

#include "engine/core/Geometry.h"

struct Projection {
    float min = 0.0f;
    float max = 0.0f;
    // Touching intervals overlap.
    bool overlap(const Projection& other) const { return !(min > other.max || other.min > max); }
};

class MyOBB {
public:
    MyOBB() = default;
    void setVertex(int index, eng::Vec2 point) { vertices[static_cast<size_t>(index & 3)] = point; }
    eng::Vec2 getVertex(int index) const { return vertices[static_cast<size_t>(index & 3)]; }
    void setVertices(const std::array<eng::Vec2, 4>& corners) { vertices = corners; }

    // The four edge normals, edge i running from vertex i to vertex i + 1.
    std::array<eng::Vec2, 4> getAxies() const;
    Projection getProjection(eng::Vec2 axis) const;
    static eng::Vec2 mySub(eng::Vec2 a, eng::Vec2 b) { return a - b; }
    // True when the two quadrilaterals overlap (touching counts).
    bool isCollidWithOBB(const MyOBB& other) const;

private:
    std::array<eng::Vec2, 4> vertices{};
};
