#pragma once
// A picture being drawn: a Cairo ARGB surface with its context.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "Color.h"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Straight-alpha read and write of one pixel (flushes/marks the surface).
    Rgba pixel(int x, int y) const;
    uint32_t* row(int y);
    const uint32_t* row(int y) const;
    int stridePixels() const;
    void flush() const;
    void markDirty() const;

    // Copies `src` with its top-left corner at (x, y).
    void blit(const Canvas& src, int x, int y);

    bool writePng(const std::string& path) const;
    bool writeJpg(const std::string& path, int quality) const;

private:
    int width_ = 0, height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Premultiplied 0xAARRGGBB for a straight colour.
uint32_t packPixel(const Rgba& c);

}  // namespace assetgen
