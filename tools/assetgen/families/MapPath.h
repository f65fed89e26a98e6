#pragma once
// Where the 40 level nodes and 4 chests sit on the 7680-tall level map
// (y up from the bottom of the first page). The map pages draw the trail
// between the nodes from the same numbers the layout places them with.

#include <cmath>
#include <utility>

namespace assetgen::map {

// Level n (1..40): eight per chapter page, winding up the page.
inline std::pair<double, double> levelNode(int n) {
    int chapter = (n - 1) / 8, i = (n - 1) % 8;
    double y = chapter * 1280.0 + 170 + i * 132;
    double x = 360 + 210 * std::sin(i * 0.85 + chapter * 1.3);
    return {x, y};
}

// Chest k (0..3) after level 8 (k + 1), beside the top of its page.
inline std::pair<double, double> chest(int k) {
    auto [x, y] = levelNode(8 * (k + 1));
    return {x < 360 ? x + 170 : x - 170, y + 40};
}

}  // namespace assetgen::map
