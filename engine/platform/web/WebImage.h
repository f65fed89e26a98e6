#pragma once
// Internal to engine/platform/web: decoded pictures as plain RGBA pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextureFactory.h"

namespace eng::web {

class PixelImage : public DecodedImage {
public:
    PixelImage(int w, int h, std::vector<uint8_t> rgba) : DecodedImage(w, h), rgba(std::move(rgba)) {}
    std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
};

// Decodes a PNG or JPEG file; nullptr with `error`.
std::unique_ptr<PixelImage> loadPixels(const std::string& path, std::string& error);

// The browser build has no threads, so pictures and sounds decode on the
// page's only thread. Loading many at once would hold it for seconds (no
// drawing, no input, a long task in the browser's eyes); `yieldBeforeDecode`
// gives the browser its turn first whenever the work since its last turn
// has run for a slice's time. `noteBrowserTurn` marks a turn (each
// displayed frame).
void noteBrowserTurn();
void yieldBeforeDecode();

}  // namespace eng::web
