#pragma once
// The generator's PNG writer: every picture as small as it can go without
// a visible change. A picture is written losslessly (RGB when it has no
// transparency, RGBA otherwise, or Cairo's own writing when smaller), or as a palette of
// at most 256 colours with alpha (libimagequant, dithered) when that keeps
// the quantiser's quality at or above kMinPaletteQuality and is smaller.

#include <string>

#include "Canvas.h"

namespace assetgen {

// libimagequant's quality scale (0..100). Pages it can keep at 75 or more
// (icons, widgets, most figures) look the same at their drawn size; the
// soft glows of the effect and bullet sheets fall below and stay lossless.
constexpr int kMinPaletteQuality = 75;

std::string optimisedPng(const Canvas& c);

}  // namespace assetgen
