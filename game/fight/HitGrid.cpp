#include "game/fight/HitGrid.h"

#include <algorithm>
#include <cmath>

namespace hitgrid {

namespace {
bool finite(const Box& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

// Cell of a coordinate, clamped to the grid. Monotonic, so two spans that
// overlap always share a cell, also past the grid's edges.
int cellOf(float v, float origin, float inv, int count) {
    const float t = (v - origin) * inv;
    if (!(t > 0.0f)) return 0;
    if (t >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(t);
}
}  // namespace

int HitGrid::column(float x) const { return cellOf(x, originX_, invCellW_, cols_); }
int HitGrid::row(float y) const { return cellOf(y, originY_, invCellH_, rows_); }

void HitGrid::build(const std::vector<Box>& boxes) {
    gridded_ = false;
    cellStart_.clear();
    cellBoxes_.clear();
    anywhere_.clear();
    if (boxes.size() < kMinBoxes) return;

    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    double sumW = 0, sumH = 0;
    size_t counted = 0;
    for (const Box& b : boxes) {
        if (!finite(b)) continue;
        minX = std::min(minX, b.minX);
        minY = std::min(minY, b.minY);
        maxX = std::max(maxX, b.maxX);
        maxY = std::max(maxY, b.maxY);
        sumW += std::max(0.0f, b.maxX - b.minX);
        sumH += std::max(0.0f, b.maxY - b.minY);
        ++counted;
    }
    if (counted == 0) return;
    // Cells about a box's size: a shot then meets the few enemies around it.
    const double spanW = std::max(1.0, static_cast<double>(maxX) - minX);
    const double spanH = std::max(1.0, static_cast<double>(maxY) - minY);
    const double cellW = std::max({sumW / static_cast<double>(counted), spanW / kMaxCells, 1.0});
    const double cellH = std::max({sumH / static_cast<double>(counted), spanH / kMaxCells, 1.0});
    cols_ = std::clamp(static_cast<int>(std::ceil(spanW / cellW)), 1, kMaxCells);
    rows_ = std::clamp(static_cast<int>(std::ceil(spanH / cellH)), 1, kMaxCells);
    originX_ = minX;
    originY_ = minY;
    invCellW_ = static_cast<float>(cols_ / spanW);
    invCellH_ = static_cast<float>(rows_ / spanH);

    // Two passes over the boxes: count each cell's share, then fill, in
    // index order so every cell's list rises.
    const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    auto forCells = [&](const Box& b, auto&& fn) {
        const int c0 = column(b.minX), c1 = column(b.maxX), r0 = row(b.minY), r1 = row(b.maxY);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) fn(static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c));
    };
    for (const Box& b : boxes)
        if (finite(b)) forCells(b, [&](size_t cell) { ++cellStart_[cell + 1]; });
    for (size_t i = 0; i < cells; ++i) cellStart_[i + 1] += cellStart_[i];
    cellBoxes_.resize(cellStart_[cells]);
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!finite(boxes[i])) {
            anywhere_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        forCells(boxes[i], [&](size_t cell) { cellBoxes_[fill[cell]++] = static_cast<uint32_t>(i); });
    }
    gridded_ = true;
}

int HitGrid::walkAll(const std::vector<Box>& boxes, const eng::Rect& r) {
    for (size_t i = boxes.size(); i-- > 0;)
        if (boxes[i].open && overlaps(boxes[i], r)) return static_cast<int>(i);
    return -1;
}

int HitGrid::lastHit(const std::vector<Box>& boxes, const eng::Rect& r) const {
    const float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
    // A shot box that is not finite compares oddly with every box: ask them all.
    if (!gridded_ || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return walkAll(boxes, r);
    int best = -1;
    for (uint32_t i : anywhere_)
        if (static_cast<int>(i) > best && boxes[i].open && overlaps(boxes[i], r)) best = static_cast<int>(i);
    const int c0 = column(x0), c1 = column(x1), r0 = row(y0), r1 = row(y1);
    for (int row = r0; row <= r1; ++row) {
        for (int c = c0; c <= c1; ++c) {
            const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
            // Each cell's list rises: walk it from the top down to the best so far.
            for (uint32_t k = cellStart_[cell + 1]; k-- > cellStart_[cell];) {
                const uint32_t i = cellBoxes_[k];
                if (static_cast<int>(i) <= best) break;
                if (boxes[i].open && overlaps(boxes[i], r)) {
                    best = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    return best;
}

}  // namespace hitgrid
