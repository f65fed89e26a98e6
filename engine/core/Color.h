/*
 * Holds colours as bytes or floats, opaque white by default, and converts and multiplies them down
 * to byte RGBA.
 */
#pragma once
#include <cstdint>

namespace eng {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes opaque.
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    constexpr Color4B toBytes() const {
        // Clamps first, since the cast needs a value within a byte; adding 0.5 makes truncation
        // round to nearest, so 0.5 gives 128.
        auto q = [](float v) { return static_cast<uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
        return {q(r), q(g), q(b), q(a)};
    }
};

// Component-wise product, used when colours and opacity cascade to children.
inline constexpr Color4B modulate(Color4B x, Color4B y) {
    // 255 acts as one and leaves the other factor unchanged; division rounds down, so 128 with 128
    // gives 64.
    return {static_cast<uint8_t>(x.r * y.r / 255), static_cast<uint8_t>(x.g * y.g / 255),
            static_cast<uint8_t>(x.b * y.b / 255), static_cast<uint8_t>(x.a * y.a / 255)};
}

}  // namespace eng
