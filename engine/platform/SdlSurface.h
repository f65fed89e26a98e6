#pragma once
// Internal to engine/platform: SDL surfaces as decoded pictures.

#include <SDL.h>

#include <string>

#include "engine/render/TextureFactory.h"

namespace eng::sdl {

// Every surface we keep is 32-bit ARGB8888 (the software renderer's native
// format, and a format every accelerated renderer accepts).
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

class SurfaceImage : public DecodedImage {
public:
    explicit SurfaceImage(SDL_Surface* s) : DecodedImage(s->w, s->h), surface_(s) {}
    ~SurfaceImage() override { SDL_FreeSurface(surface_); }
    SDL_Surface* surface() const { return surface_; }
    SDL_Surface* release() {
        SDL_Surface* s = surface_;
        surface_ = nullptr;
        return s;
    }

private:
    SDL_Surface* surface_;
};

// Decodes a picture file into an ARGB8888 surface; nullptr with `error`.
SDL_Surface* loadSurface(const std::string& path, std::string& error);
// PNG and JPEG straight into ARGB8888 (SdlDecode.cpp): `known` tells
// whether the file is one of them (then nullptr means `error`).
SDL_Surface* decodeKnownPicture(const std::string& path, std::string& error, bool& known);
// A grey-scale copy (same alpha), or nullptr.
SDL_Surface* greyCopy(SDL_Surface* src);

}  // namespace eng::sdl
