#pragma once
// SDL-free view of the platform's picture handling: the default texture
// factory (SDL_image decoding, size-only pages when no renderer exists).

#include "engine/render/Image.h"
#include "engine/render/TextureFactory.h"

namespace eng {

// Decodes with SDL_image; pages made by it carry only their size (nothing
// draws them). The SDL renderer replaces it while a window or offscreen
// surface exists.
TextureFactory& defaultTextureFactory();

// A decoded picture holding a copy of `image`, for any factory.
std::unique_ptr<DecodedImage> decodedFromImage(const Image& image);

// Frees what decoding left behind on the calling thread (SDL keeps its
// error text per thread); the texture loader calls it before its thread ends.
void releaseDecoderThreadState();

}  // namespace eng
