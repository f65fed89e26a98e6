/*
 * Two quadrilaterals are projected on the edge normals of both, and one axis with a gap between
 * the intervals proves them apart; the corners must run round a convex shape in order.
 */
#include "game/fight/MyOBB.h"

#include <algorithm>

std::array<eng::Vec2, 4> MyOBB::getAxies() const {
    std::array<eng::Vec2, 4> axes{};
    for (size_t i = 0; i < 4; ++i) {
        eng::Vec2 d = mySub(vertices[i], vertices[(i + 1) % 4]);
        // Not scaled to unit length: both shapes meet the same axis, so its length stretches both
        // intervals alike.
        axes[i] = {-d.y, d.x};
    }
    return axes;
}

Projection MyOBB::getProjection(eng::Vec2 axis) const {
    Projection p;
    p.min = p.max = vertices[0].dot(axis);
    for (size_t i = 1; i < 4; ++i) {
        float v = vertices[i].dot(axis);
        p.min = std::min(p.min, v);
        p.max = std::max(p.max, v);
    }
    return p;
}

bool MyOBB::isCollidWithOBB(const MyOBB& other) const {
    for (const eng::Vec2& axis : getAxies()) {
        if (!getProjection(axis).overlap(other.getProjection(axis))) return false;
    }
    for (const eng::Vec2& axis : other.getAxies()) {
        if (!getProjection(axis).overlap(other.getProjection(axis))) return false;
    }
    return true;
}
