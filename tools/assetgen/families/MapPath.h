#pragma once
// Where the 40 level nodes and 4 chests sit on the 7680-tall level map
// (y up from the bottom of the first page). The map pages draw the trail
// between the nodes from the same numbers the layout places them with.

#include <algorithm>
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

// A winding course that repeats every page: x of a river or lava flow at
// picture y (down from the top of a 1280-tall page).
inline double course(double y, double base, double a1, double a2, double phase) {
    constexpr double kPi = 3.14159265358979323846, kPage = 1280;
    return base + a1 * std::sin(2 * kPi * y / kPage + phase) + a2 * std::sin(4 * kPi * y / kPage + phase * 1.7);
}
// The meadow's river (chapter 1) and the lava flow of the Ember Peaks (4).
inline double riverX(double y) { return course(y, 360, 170, 60, 0.6); }
inline double lavaX(double y) { return course(y, 250, 120, 50, 2.1); }

// Chest k (0..3), the prize of chapter k + 1: on that chapter's page, as far
// from its trail as the page allows, on dry land (off the river and the
// lava), and clear of the money bar along the top of the screen and the
// menu bar along its bottom.
inline std::pair<double, double> chest(int k) {
    auto onDryLand = [k](double x, double y) {
        double py = (k + 1) * 1280.0 - y;
        if (k == 0) return std::fabs(x - riverX(py)) >= 130;  // banks 60 px either side, the chest 60
        if (k == 3) return std::fabs(x - lavaX(py)) >= 125;   // the flow 45 px either side
        return true;
    };
    auto distanceToTrail = [k](double x, double y) {
        double best = 1e9;
        for (int n = 8 * k + 1; n < 8 * k + 8; ++n) {
            auto [x0, y0] = levelNode(n);
            auto [x1, y1] = levelNode(n + 1);
            double dx = x1 - x0, dy = y1 - y0;
            double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            best = std::min(best, std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)));
        }
        return best;
    };
    std::pair<double, double> at{360, k * 1280.0 + 640};
    double far = -1;
    for (double y = k * 1280.0 + 330; y <= k * 1280.0 + 1000; y += 10)
        for (double x = 110; x <= 610; x += 10)
            if (double d = distanceToTrail(x, y); onDryLand(x, y) && d > far + 0.5) {
                far = d;
                at = {x, y};
            }
    return at;
}

}  // namespace assetgen::map
