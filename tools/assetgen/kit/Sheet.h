#pragma once
// Packing frames into sheet pages and writing the sheet's property list.

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct PackedFrame {
    std::string name;
    const Canvas* image = nullptr;
    int x = 0, y = 0;
};

struct PackedPage {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames;
};

// Packs the frames into the smallest page up to `maxSide` square, with
// `padding` pixels between frames so filtering never bleeds a neighbour in.
// Returns false when they do not fit.
bool packFrames(const std::vector<PackedFrame>& frames, int maxSide, int padding, PackedPage& out);

// Renders the page's pixels.
Canvas renderPage(const PackedPage& page);

// The sheet's XML property list: "frames" (name -> x, y, w, h, rotated,
// offsetX, offsetY, sourceW, sourceH) and "metadata" (textureFileName,
// width, height).
std::string sheetPlist(const PackedPage& page, const std::string& textureFileName);

std::string xmlEscape(const std::string& s);

}  // namespace assetgen
