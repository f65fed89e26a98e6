/*
 * Turns a canvas into PNG bytes by encoding it in several ways and keeping the shortest result.
 * The pixels are first converted to straight alpha, then written losslessly, by Cairo and, if the
 * quantiser reaches its minimum quality, as a palette. encode() serves both the lossless and the
 * palette attempt, collecting libpng's output in a string.
 */
#include "PngOut.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// libpng calls this repeatedly while writing; its io pointer is the string that encode()
// registered.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string needs no flushing, but a null callback would make libpng use its default, which treats
// the io pointer as a FILE.
void flushNothing(png_structp) {}

// One PNG from rows of `channels` bytes a pixel (3 RGB, 4 RGBA) or palette
// indices (channels 1 with a palette).
std::string encode(int width, int height, int channels, const std::vector<uint8_t>& pixels,
                   const liq_palette* palette = nullptr) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng: out of memory");
    }
    std::string out;
    // libpng reports errors by jumping back here with a non-zero value, so this has to be set up
    // before the first writing call.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write a picture");
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    // Palettes are small and gain from the strongest zlib level; colour
    // pages barely do, at several times the time.
    png_set_compression_level(png, palette ? 9 : 6);
    int type = palette ? PNG_COLOR_TYPE_PALETTE : channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    // Depth 8 holds for palettes too: each index takes one whole byte, which matches the
    // one-channel stride below.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette rows compress best unfiltered; colour rows get libpng's choice.
    if (palette) png_set_filter(png, 0, PNG_FILTER_NONE);
    if (palette) {
        std::vector<png_color> colours(palette->count);
        std::vector<png_byte> alpha(palette->count);
        int lastTranslucent = -1;
        for (unsigned i = 0; i < palette->count; ++i) {
            colours[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
            alpha[i] = palette->entries[i].a;
            if (alpha[i] != 255) lastTranslucent = static_cast<int>(i);
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        // PNG takes entries beyond the end of tRNS as opaque, so the list stops at the last
        // translucent one: alphas 0, 128, 255, 255 store two entries. With no translucent entry
        // the chunk is left out.
        if (lastTranslucent >= 0) png_set_tRNS(png, info, alpha.data(), lastTranslucent + 1, nullptr);
    }
    // Writes the header chunks, so the size, palette and transparency must be set by now.
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

static cairo_status_t appendCairo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Each later attempt replaces `best` only when strictly shorter, so the result is never longer
// than the first lossless one.
std::string optimisedPng(const Canvas& c) {
    c.flush();
    const int w = c.width(), h = c.height();
    // Cairo keeps premultiplied ARGB; PNG wants straight alpha.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = c.row(y);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Undoes the premultiplication with rounding: alpha 128 and red 64 give (64 * 255 +
            // 64) / 128 = 128. The cap holds a colour stored above its alpha to 255.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                // Avoids dividing by zero and gives all fully transparent pixels the same bytes.
                r = g = b = 0;
            }
            opaque &= a == 255;
            uint8_t* d = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b);
            d[3] = static_cast<uint8_t>(a);
        }
    }
    std::string best;
    // With every alpha at 255 the fourth byte says nothing, so three bytes a pixel are enough.
    if (opaque) {
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i)
            std::copy_n(&rgba[i * 4], 3, &rgb[i * 3]);
        best = encode(w, h, 3, rgb);
    } else {
        best = encode(w, h, 4, rgba);
    }
    // Cairo's own writer now and then filters a page better.
    std::string cairoPng;
    cairo_surface_write_to_png_stream(c.surface(), appendCairo, &cairoPng);
    if (!cairoPng.empty() && cairoPng.size() < best.size()) best = std::move(cairoPng);

    liq_attr* attr = liq_attr_create();
    // Below the minimum, quantising returns an error instead of a result, and the lossless picture
    // stands.
    liq_set_quality(attr, kMinPaletteQuality, 100);
    // The image refers to `rgba` without copying it, so the buffer must stay unchanged until
    // liq_image_destroy(). Gamma 0 picks the library's default.
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
    liq_result* result = nullptr;
    if (image && liq_image_quantize(image, attr, &result) == LIQ_OK) {
        // Takes effect in the remapping, so it has to be set before it.
        liq_set_dithering_level(result, 1.0f);
        std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (liq_write_remapped_image(result, image, indices.data(), indices.size()) == LIQ_OK) {
            // The palette is read after the remapping, which may still refine it. It belongs to
            // `result`, so the encoding must finish before that is destroyed.
            std::string palette = encode(w, h, 1, indices, liq_get_palette(result));
            if (palette.size() < best.size()) best = std::move(palette);
        }
        liq_result_destroy(result);
    }
    if (image) liq_image_destroy(image);
    liq_attr_destroy(attr);
    return best;
}

}  // namespace assetgen
