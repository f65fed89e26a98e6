#pragma once
// Bitmap fonts in the BMFont text format (".fnt"): lines of "key=value"
// pairs, `common lineHeight= base=`, `page id= file="..."` (relative to the
// .fnt), `char id= x= y= width= height= xoffset= yoffset= xadvance= page=`,
// `kerning first= second= amount=`. Loaded once per file and shared.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/text/TextAlign.h"

namespace eng {

class BitmapFont {
public:
    struct Glyph {
        Rect rect;    // in the page, pixels, origin top left
        Vec2 offset;  // from the pen's top-left to the glyph's top-left, y down
        float advance = 0;
        int page = 0;
    };

    // Parses the text of a .fnt; nullptr with `error` ("line N: problem").
    static std::shared_ptr<BitmapFont> parse(std::string_view text, std::string& error);
    // Loads (once) a font and its pages; nullptr, logged with the file name,
    // when the file or a page is missing or malformed.
    static std::shared_ptr<const BitmapFont> load(const std::string& fntName);
    static void clearCache();

    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pageFiles;
    std::vector<TexturePtr> pages;
    std::map<uint32_t, Glyph> glyphs;
    std::map<uint64_t, float> kerning;  // (first << 32 | second) -> amount

    const Glyph* glyph(uint32_t cp) const;
    float kerningBetween(uint32_t first, uint32_t second) const;
};

// A glyph placed in a label's local space (y up).
struct PlacedGlyph {
    int page = 0;
    Rect src;  // page pixels
    Rect dst;  // label space
};

// Lays `text` out in lines ('\n' breaks) aligned against each other; the
// label's size is the widest line by the lines' height. Code points the
// font lacks take no room.
std::vector<PlacedGlyph> layoutBitmapText(const BitmapFont& font, std::string_view text, TextAlign align,
                                          Size* size);

}  // namespace eng
