// PNG and JPEG files decoded straight into the pages' 32-bit format, so a
// picture takes its final size once while it decodes: going through
// SDL_image first decodes into the file's own layout and then converts, two
// copies of every picture at once (and a second pass over it).

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/SdlSurface.h"

namespace eng::sdl {

namespace {

// Recognises PNG and JPEG files by their first bytes and decodes them directly into SDL surfaces.
// decodeKnownPicture reads the head, closes the file and passes the path to the matching decoder,
// which opens it anew. Both decoders report failure as a null surface with a message; libpng
// returns its errors, while libjpeg's come back by a jump into decodeJpegFile. A surface that is
// returned belongs to the caller.
static_assert(kSurfaceFormat == SDL_PIXELFORMAT_ARGB8888, "the decoders write ARGB8888");
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
// ARGB8888 names a 32-bit value, while these constants name byte order: 0xFF112233 lies in memory
// as 33 22 11 FF on a little-endian machine, which is BGRA.
constexpr png_uint_32 kPngLayout = PNG_FORMAT_BGRA;
constexpr J_COLOR_SPACE kJpegLayout = JCS_EXT_BGRA;
#else
constexpr png_uint_32 kPngLayout = PNG_FORMAT_ARGB;
constexpr J_COLOR_SPACE kJpegLayout = JCS_EXT_ARGB;
#endif

SDL_Surface* newSurface(unsigned w, unsigned h, std::string& error) {
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, kSurfaceFormat);
    if (!s) error = SDL_GetError();
    return s;
}

SDL_Surface* decodePng(const std::string& path, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    image.format = kPngLayout;
    SDL_Surface* s = newSurface(image.width, image.height, error);
    if (!s) {
        png_image_free(&image);
        return nullptr;
    }
    // The pitch goes in as the row stride, so padding at the end of rows is respected. A
    // successful finish frees libpng's own state, which is why only the failure paths call
    // png_image_free.
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// mgr has to stay the first member: jpegFails gets a pointer to it and casts that back to the
// whole struct.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg expects this handler not to return, and its default one ends the process. The text is
// formatted before the jump, while the error details are still there.
void jpegFails(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

void jpegWarns(j_common_ptr, int) {}  // damaged data is still drawn as decoded, as SDL_image did

// Nothing with a destructor lives across the jump back from jpegFails.
SDL_Surface* decodeJpegFile(std::FILE* f, char* message) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFails;
    errors.mgr.emit_message = jpegWarns;
    // Volatile because it changes between setjmp and a possible longjmp; otherwise its value after
    // the jump would be indeterminate and the surface couldn't be freed reliably.
    SDL_Surface* volatile s = nullptr;
    if (setjmp(errors.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    // Must come after the header is read, which sets a default here, and before decompression
    // starts, which fixes the output format.
    info.out_color_space = kJpegLayout;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > 16384 || info.output_height > 16384) {
        std::snprintf(message, JMSG_LENGTH_MAX, "picture of %u x %u pixels", info.output_width, info.output_height);
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                                       32, kSurfaceFormat);
    if (!s) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", SDL_GetError());
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out afresh
    // each time.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(s->pixels) + static_cast<size_t>(info.output_scanline) * s->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return s;
}

SDL_Surface* decodeJpeg(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return nullptr;
    }
    char message[JMSG_LENGTH_MAX] = {};
    SDL_Surface* s = decodeJpegFile(f, message);
    std::fclose(f);
    if (!s) error = std::string("JPEG: ") + message;
    return s;
}

}  // namespace

// known tells two kinds of null apart: false means the file is unreadable or of neither type, with
// error left alone; true means the decoder failed and error says why.
SDL_Surface* decodeKnownPicture(const std::string& path, std::string& error, bool& known) {
    known = false;
    unsigned char head[8] = {};
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        const size_t n = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        if (n < 3) return nullptr;
    } else {
        return nullptr;
    }
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kPng, 8) == 0) {
        known = true;
        return decodePng(path, error);
    }
    if (head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff) {
        known = true;
        return decodeJpeg(path, error);
    }
    return nullptr;
}

}  // namespace eng::sdl
