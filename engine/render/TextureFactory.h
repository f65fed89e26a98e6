#pragma once
// How pictures become texture pages. Decoding may run on the texture
// loader's worker thread; creating the page always runs on the main thread
// (the renderer's resources belong to it). The platform layer supplies the
// implementation (SDL_image plus the SDL renderer); without a renderer a
// size-only page is made, so game code that only measures pictures works in
// tests.

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

// A decoded picture waiting to become a page. Backends subclass it to carry
// their pixels.
class DecodedImage {
public:
    DecodedImage(int width, int height) : width_(width), height_(height) {}
    virtual ~DecodedImage() = default;
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

class TextureFactory {
public:
    virtual ~TextureFactory() = default;
    // Decodes the file at `path` (a full path). Safe on any thread. Answers
    // nullptr and fills `error` when the file cannot be read or decoded.
    virtual std::unique_ptr<DecodedImage> decode(const std::string& path, std::string& error) = 0;
    // Main thread only: makes the page. `name` is the asset name the page is
    // cached under, `path` the file it came from (for a grey copy later).
    virtual TexturePtr createTexture(std::unique_ptr<DecodedImage> image, const std::string& name,
                                     const std::string& path) = 0;
};

}  // namespace eng
