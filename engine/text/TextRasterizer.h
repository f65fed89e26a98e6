#pragma once
// Turns text into pixels with a TrueType font. The SDL_ttf implementation
// lives in the platform layer, so the labels include no SDL.

#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/text/TextAlign.h"

namespace eng {

struct TextStyle {
    std::string font;     // asset name of a .ttf file
    float size = 24.0f;   // pixel height of the font
    TextAlign align = TextAlign::Left;
    float maxWidth = 0;   // wrap lines longer than this (0: no wrapping)
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // White text with alpha on a transparent picture, or std::nullopt for
    // empty text. A missing font is logged once and a built-in fallback is used.
    virtual std::optional<Image> render(const std::string& utf8, const TextStyle& style) = 0;
    // Height of one line in pixels.
    virtual float lineHeight(const TextStyle& style) = 0;
};

// The installed rasterizer (SDL_ttf unless a test set another).
TextRasterizer& textRasterizer();
// nullptr restores SDL_ttf.
void setTextRasterizer(TextRasterizer* rasterizer);

}  // namespace eng
