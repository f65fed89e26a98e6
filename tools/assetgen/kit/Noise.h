#pragma once
// Value noise that can repeat: `periodY` (in cells) makes a pattern that
// tiles top to bottom, which the scrolling backgrounds need.

#include <cmath>
#include <cstdint>

namespace assetgen {

class Noise {
public:
    explicit Noise(uint64_t seed) : seed_(seed) {}

    // One octave at (x, y) in cell units; y wraps every periodY cells (0: no wrap).
    double value(double x, double y, int periodY) const {
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        double fx = x - x0, fy = y - y0;
        double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        auto at = [&](int ix, int iy) {
            if (periodY > 0) iy = ((iy % periodY) + periodY) % periodY;
            return lattice(ix, iy);
        };
        double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
    }

    // Several octaves in 0..1; the period doubles with the frequency, so the
    // sum still tiles.
    double fbm(double x, double y, int periodY, int octaves = 4) const {
        double sum = 0, amp = 0.5, norm = 0, f = 1;
        for (int i = 0; i < octaves; ++i) {
            sum += amp * value(x * f + i * 17.3, y * f, periodY > 0 ? periodY * static_cast<int>(f) : 0);
            norm += amp;
            amp *= 0.5;
            f *= 2;
        }
        return sum / norm;
    }

private:
    double lattice(int x, int y) const {
        uint64_t h = seed_ ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9e3779b97f4a7c15ull) ^
                     (static_cast<uint64_t>(static_cast<uint32_t>(y)) * 0xc2b2ae3d27d4eb4full);
        h ^= h >> 31;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 29;
        return static_cast<double>(h & 0xffffff) / static_cast<double>(0xffffff);
    }
    uint64_t seed_;
};

}  // namespace assetgen
