#pragma once
// Interface pieces shared by the screens: buttons, captions, stars, bars.

#include <string>

#include "../kit/Canvas.h"
#include "../kit/Color.h"

namespace assetgen {

// A glossy pill button; with a caption when `caption` is not empty.
Canvas buttonPicture(int w, int h, const Rgba& colour, const std::string& caption = "", double fontSize = 0);
// A round icon button (pause, close, sound switches).
Canvas roundButton(int size, const Rgba& colour);
// A caption as a picture sized to its text.
Canvas captionPicture(const std::string& text, double size, const Rgba& fill, const Rgba& outline,
                      double outlineWidth = 4);
Canvas starPicture(int size, bool lit);
// A bar frame and its fill (the fill is what a loading bar reveals).
Canvas barFrame(int w, int h, const Rgba& colour);
Canvas barFill(int w, int h, const Rgba& top, const Rgba& bottom);
Canvas panel(int w, int h, const Rgba& frame, const Rgba& inner, double radius = 28);

}  // namespace assetgen
