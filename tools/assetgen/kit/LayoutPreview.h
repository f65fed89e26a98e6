#pragma once
// Draws a layout file roughly as the engine would (pictures, texts, bars;
// lists and page views as outlines), for the contact sheet.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Canvas.h"

namespace assetgen {

using PictureLookup = std::function<const Canvas*(const std::string& name)>;

// The layout's root drawn into a canvas of its size (720 x 1280 for
// screens), scaled by `scale`; item layouts of size 0 are drawn round the
// middle of a 600 x 300 canvas.
Canvas renderLayoutPreview(const nlohmann::ordered_json& doc, const PictureLookup& lookup, double scale);

}  // namespace assetgen
