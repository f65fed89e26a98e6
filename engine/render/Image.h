#pragma once
// A plain RGBA picture in memory (rows top to bottom, 4 bytes a pixel), for
// screenshots, generated pictures and tests. Reading and writing files goes
// through SDL_image in the platform layer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h, Color4B fill = {0, 0, 0, 0});
    Color4B pixel(int x, int y) const;  // (0, 0) is the top-left corner
    void setPixel(int x, int y, Color4B c);
};

// Decodes a PNG or JPEG file; std::nullopt (with `error`) on failure.
std::optional<Image> readImageFile(const std::string& path, std::string* error = nullptr);
// Writes a PNG (creating its folder); false (logged) on failure.
bool writePng(const Image& image, const std::string& path);

}  // namespace eng
