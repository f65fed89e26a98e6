/*
 * Owns a Cairo image surface together with its drawing context and gives access to its pixels.
 * Drawing goes through the context, while pixel, row and the writers work on the surface memory,
 * so Cairo has to be flushed before that memory is read and told with markDirty after it is
 * changed directly. The stored pixels are premultiplied; pixel and packPixel convert from and to
 * straight colours.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace assetgen {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source keeps its size but loses its surface, so afterwards it is fit just for destruction or
// a new assignment.
Canvas::Canvas(Canvas&& o) noexcept
    : width_(o.width_), height_(o.height_), surface_(std::exchange(o.surface_, nullptr)),
      cr_(std::exchange(o.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    if (this != &o) {
        // The old pair must be released here, or overwriting the pointers would leak it.
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        width_ = o.width_;
        height_ = o.height_;
        surface_ = std::exchange(o.surface_, nullptr);
        cr_ = std::exchange(o.cr_, nullptr);
    }
    return *this;
}

void Canvas::flush() const { cairo_surface_flush(surface_); }
void Canvas::markDirty() const { cairo_surface_mark_dirty(surface_); }

// The stride is in bytes, four to a pixel, and may be wider than the picture, so step between rows
// with this and not with width().
int Canvas::stridePixels() const { return cairo_image_surface_get_stride(surface_) / 4; }

// Checks no range and does not flush; callers do both.
uint32_t* Canvas::row(int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                       static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_));
}

const uint32_t* Canvas::row(int y) const {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                             static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_));
}

Rgba Canvas::pixel(int x, int y) const {
    flush();
    uint32_t p = row(y)[x];
    double a = ((p >> 24) & 0xff) / 255.0;
    // A fully transparent pixel has no colour left to recover, and dividing by its alpha would
    // fail.
    if (a <= 0) return {0, 0, 0, 0};
    return {((p >> 16) & 0xff) / 255.0 / a, ((p >> 8) & 0xff) / 255.0 / a, (p & 0xff) / 255.0 / a, a};
}

// Red at alpha 0.5 packs to 0x80800000, which pixel reads back as full red at about 0.5.
uint32_t packPixel(const Rgba& c) {
    double a = std::clamp(c.a, 0.0, 1.0);
    return (uint32_t(toByte(a)) << 24) | (uint32_t(toByte(c.r * a)) << 16) | (uint32_t(toByte(c.g * a)) << 8) |
           uint32_t(toByte(c.b * a));
}

void Canvas::blit(const Canvas& src, int x, int y) {
    src.flush();
    cairo_save(cr_);
    // SOURCE replaces the target, alpha included, instead of blending, so transparent parts of src
    // clear what was there.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr_, src.surface(), x, y);
    cairo_rectangle(cr_, x, y, src.width(), src.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

bool Canvas::writePng(const std::string& path) const {
    flush();
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Canvas::writeJpg(const std::string& path, int quality) const {
    flush();
    // The backgrounds are opaque, so Cairo's premultiplied pixels are plain RGB.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface_), width_, height_, 32,
                                                        cairo_image_surface_get_stride(surface_),
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = IMG_SaveJPG(s, path.c_str(), quality) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace assetgen
