#pragma once
// Pictures for widgets: lookup by name (a sprite frame of a loaded sheet or
// an image file) and the drawing shared by images, buttons and bars:
// stretched, cropped, or nine-sliced with cap insets.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng::ui {

// Where a picture name points: a whole image file, or a sprite frame of a
// sheet already loaded. Auto tries the frame first, then the file.
enum class TextureResType { Local, Plist, Auto };

// The picture, or null (logged once, naming `context`) when there is none.
SpriteFramePtr loadPicture(const std::string& name, TextureResType type, const std::string& context);

// The picture's untrimmed upright size.
Size pictureSize(const SpriteFrame& frame);

// Draws the picture stretched over (0,0)-(size).
void drawPicture(Renderer& r, const SpriteFrame& frame, Size size, const DrawState& s, BlendMode blend);

// Draws `part` of the upright picture (picture pixels, origin top-left)
// stretched over the local rectangle `dst` (origin bottom-left, y up).
void drawPicturePart(Renderer& r, const SpriteFrame& frame, const Rect& part, const Rect& dst, const DrawState& s,
                     BlendMode blend);

// Nine-slice: the corners keep their size, the edges stretch one way, the
// centre (`capInsets`, picture pixels from the top-left) both ways. When
// `size` is smaller than the corners, they shrink to fit.
void drawNineSlice(Renderer& r, const SpriteFrame& frame, const Rect& capInsets, Size size, const DrawState& s,
                   BlendMode blend);

// A flat colour over (0,0)-(size).
void drawColorRect(Renderer& r, Color4B color, const Rect& rect, const DrawState& s);

}  // namespace eng::ui
