/*
 * Loads, saves and converts pictures through SDL surfaces. loadSurface is the common way in: it
 * tries decodeKnownPicture, then SDL_image, and yields a surface in kSurfaceFormat that the caller
 * must free. readImageFile copies such a surface into an Image; writePng and decodedFromImage go
 * the other way by briefly wrapping the Image's own bytes. The factory at the end uses the same
 * loader but keeps just the size.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/SdlSurface.h"
#include "engine/platform/SdlTextures.h"
#include "engine/render/Image.h"
#include "engine/render/RenderHelpers.h"

namespace eng {

namespace sdl {

namespace {
// Two threads may load their first picture together: call_once makes the second wait until
// IMG_Init has returned.
void initImageOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}
}  // namespace

SDL_Surface* loadSurface(const std::string& path, std::string& error) {
    bool known = false;
    if (SDL_Surface* s = decodeKnownPicture(path, error, known)) return s;
    // A file that decodeKnownPicture claims but cannot decode ends here with that error; SDL_image
    // is not tried as well.
    if (known) return nullptr;
    // Any other kind of file (or none): SDL_image, which also names the problem.
    initImageOnce();
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        error = IMG_GetError();
        if (error.empty()) error = "not a picture SDL_image can read";
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, kSurfaceFormat, 0);
    SDL_FreeSurface(raw);
    if (!s) error = SDL_GetError();
    return s;
}

// Returns a new surface which the caller frees; src keeps its colours.
SDL_Surface* greyCopy(SDL_Surface* src) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, kSurfaceFormat, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = render::greyPixel(row[x]);
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace sdl

std::optional<Image> readImageFile(const std::string& path, std::string* error) {
    std::string err;
    SDL_Surface* s = sdl::loadSurface(path, err);
    if (!s) {
        if (error) *error = err;
        return std::nullopt;
    }
    Image img(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // kSurfaceFormat packs a pixel as 0xAARRGGBB: 0x80FF4000 gives red 255, green 64, blue
            // 0 and alpha 128.
            Uint32 p = row[x];
            img.setPixel(x, y, {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                static_cast<uint8_t>(p >> 24)});
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

bool writePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        log("cannot write ", path, ": empty picture");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // With ec this does not throw. If the folder is still missing afterwards, IMG_SavePNG fails
    // below and logs it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the Image's bytes, so the Image must outlive it, and freeing the surface
    // leaves them alone. RGBA32 means r, g, b, a in memory order on any CPU, hence rows of width *
    // 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("cannot write ", path, ": ", SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        log("cannot write ", path, ": ", IMG_GetError());
        return false;
    }
    return true;
}

namespace {

// Pages made without a renderer: they know their size and nothing else.
class SizeOnlyFactory : public TextureFactory {
public:
    std::unique_ptr<DecodedImage> decode(const std::string& path, std::string& error) override {
        SDL_Surface* s = sdl::loadSurface(path, error);
        if (!s) return nullptr;
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        return std::make_unique<DecodedImage>(w, h);
    }
    TexturePtr createTexture(std::unique_ptr<DecodedImage> image, const std::string& name,
                             const std::string&) override {
        return std::make_shared<Texture>(name, image->width(), image->height());
    }
};

}  // namespace

std::unique_ptr<DecodedImage> decodedFromImage(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    // The conversion copies the pixels, so the result does not depend on the Image afterwards. The
    // SurfaceImage takes the copy over.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(view, sdl::kSurfaceFormat, 0);
    SDL_FreeSurface(view);
    if (!s) return nullptr;
    return std::make_unique<sdl::SurfaceImage>(s);
}

// SDL keeps some storage per thread, such as its error text. This frees the calling thread's
// share, so a decoding thread has to call it itself before it ends.
void releaseDecoderThreadState() { SDL_TLSCleanup(); }

TextureFactory& defaultTextureFactory() {
    static SizeOnlyFactory factory;
    return factory;
}

}  // namespace eng
