#pragma once
// The broad phase of the shots-against-enemies test: a uniform grid over the
// enemies' boxes, so a shot looks only at the enemies sharing a cell with
// it. The answer is the one a walk over every enemy from the last to the
// first gives (the highest index that can be hit and overlaps), so hits
// and their order do not depend on the grid.

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace hitgrid {

// An enemy's box as its edges, beside whether it can still be hit.
struct Box {
    float minX, minY, maxX, maxY;
    bool open;
};

// The same test as eng::Rect::intersectsRect: touching edges overlap.
inline bool overlaps(const Box& b, const eng::Rect& r) {
    return !(b.maxX < r.getMinX() || r.getMaxX() < b.minX || b.maxY < r.getMinY() || r.getMaxY() < b.minY);
}

class HitGrid {
public:
    // Files the boxes by cell. Few boxes get no grid: every query then
    // walks them all, which is cheaper at that size.
    void build(const std::vector<Box>& boxes);
    // The highest index i with boxes[i].open that overlaps `r`, or -1.
    // `boxes` is the list given to build(); only its open flags may change.
    int lastHit(const std::vector<Box>& boxes, const eng::Rect& r) const;

    static constexpr size_t kMinBoxes = 24;
    static constexpr int kMaxCells = 64;  // a side

private:
    int column(float x) const;
    int row(float y) const;
    static int walkAll(const std::vector<Box>& boxes, const eng::Rect& r);

    bool gridded_ = false;
    float originX_ = 0, originY_ = 0, invCellW_ = 1, invCellH_ = 1;
    int cols_ = 0, rows_ = 0;
    std::vector<uint32_t> cellStart_;  // cols_ * rows_ + 1 offsets into cellBoxes_
    std::vector<uint32_t> cellBoxes_;  // box indices, rising within each cell
    std::vector<uint32_t> anywhere_;   // boxes with an edge that is not finite: tested by every query
};

}  // namespace hitgrid
