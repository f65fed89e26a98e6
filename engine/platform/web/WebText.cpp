// TrueType text for the browser build, drawn with stb_truetype: lines break
// at '\n' and, with a wrap width, between words (a word wider than the line
// breaks between letters), aligned left, centred or right like SDL_ttf's
// wrapped text.
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/text/TextRasterizer.h"

namespace eng {
namespace {

// For text whose font is missing: the game's own face, which every label
// uses anyway (the page packs no second font).
constexpr const char* kFallbackFont = "fonts/game.ttf";

// The stbtt_fontinfo keeps pointing into the bytes it was set up from, so data must stay unchanged
// and in place as long as info is used. That is why a Font lives on the heap and is handed around
// by pointer.
struct Font {
    std::string data;
    stbtt_fontinfo info{};
};

// Decodes one UTF-8 code point; a broken sequence reads as U+FFFD.
char32_t nextCodepoint(const std::string& s, size_t& i) {
    // At least one byte is taken on each call, so a caller looping to the end of the string always
    // gets there. The caller must make sure that i is inside the string.
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so decoding goes on from it and a
        // good letter after a cut sequence is kept.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Draws a text in two passes: the lines are broken and measured first, which gives the picture its
// size, then the glyphs are drawn along a pen position. Fonts are looked up by name on first use
// and kept.
class StbTextRasterizer : public TextRasterizer {
public:
    std::optional<Image> render(const std::string& utf8, const TextStyle& style) override {
        if (utf8.empty()) return std::nullopt;
        Font* font = fontFor(style.font);
        if (!font) return std::nullopt;
        const float px = std::max(1.0f, std::round(style.size));
        const float scale = stbtt_ScaleForMappingEmToPixels(&font->info, px);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
        // Rounded up so that the ascent fits whole above the baseline.
        const int baseline = static_cast<int>(std::ceil(ascent * scale));
        const int lineSkip = lineSkipOf(*font, px);

        std::vector<char32_t> text;
        for (size_t i = 0; i < utf8.size();) text.push_back(nextCodepoint(utf8, i));
        std::vector<std::vector<char32_t>> lines = breakLines(*font, scale, text, style.maxWidth);

        std::vector<float> widths;
        float widest = 0;
        for (const auto& l : lines) {
            widths.push_back(measure(*font, scale, l));
            widest = std::max(widest, widths.back());
        }
        int w = std::max(1, static_cast<int>(std::ceil(widest)));
        int h = std::max(1, lineSkip * static_cast<int>(lines.size()));
        // Glyphs may reach past their advance (italic overhangs): keep a pixel of room.
        Image img(w + 2, h, {255, 255, 255, 0});
        std::vector<uint8_t> glyph;
        for (size_t li = 0; li < lines.size(); ++li) {
            float x = 1;
            // Rounded down so that a centred line starts on a whole pixel: with widest 100 and a
            // line of 61, 19.5 becomes 19 and the pen starts at 20.
            if (style.align == TextAlign::Center) x += std::floor((widest - widths[li]) * 0.5f);
            if (style.align == TextAlign::Right) x += widest - widths[li];
            const int y = static_cast<int>(li) * lineSkip + baseline;
            const auto& line = lines[li];
            for (size_t k = 0; k < line.size(); ++k) {
                const int g = stbtt_FindGlyphIndex(&font->info, static_cast<int>(line[k]));
                int advance = 0, bearing = 0;
                stbtt_GetGlyphHMetrics(&font->info, g, &advance, &bearing);
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                // The pen keeps its fraction between letters. The glyph is rasterized with that
                // fraction, and its box is then placed from the whole part of x.
                float shift = x - std::floor(x);
                stbtt_GetGlyphBitmapBoxSubpixel(&font->info, g, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
                int gw = x1 - x0, gh = y1 - y0;
                if (gw > 0 && gh > 0) {
                    glyph.assign(static_cast<size_t>(gw) * gh, 0);
                    stbtt_MakeGlyphBitmapSubpixel(&font->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, g);
                    // The box is relative to the pen on the baseline with y running down, so y0 is
                    // negative for the parts above the baseline.
                    const int ox = static_cast<int>(std::floor(x)) + x0, oy = y + y0;
                    for (int gy = 0; gy < gh; ++gy)
                        for (int gx = 0; gx < gw; ++gx) {
                            int px2 = ox + gx, py = oy + gy;
                            if (px2 < 0 || py < 0 || px2 >= img.width || py >= img.height) continue;
                            uint8_t& a = img.rgba[(static_cast<size_t>(py) * img.width + px2) * 4 + 3];
                            // The larger coverage wins, so where the boxes of neighbouring glyphs
                            // overlap, the empty part of one does not erase the other.
                            a = std::max(a, glyph[static_cast<size_t>(gy) * gw + gx]);
                        }
                }
                x += advance * scale;
                // Advance and kerning must add up as they do in measure(), or the alignment and
                // the picture's width no longer match what is drawn.
                if (k + 1 < line.size())
                    x += stbtt_GetGlyphKernAdvance(&font->info, g, stbtt_FindGlyphIndex(&font->info, static_cast<int>(line[k + 1]))) * scale;
            }
        }
        return img;
    }

    // Rounds the size as render() does, so the result equals the line step of the drawn picture.
    // Without any font the style's size stands in.
    float lineHeight(const TextStyle& style) override {
        Font* font = fontFor(style.font);
        return font ? static_cast<float>(lineSkipOf(*font, std::max(1.0f, std::round(style.size)))) : style.size;
    }

private:
    static int lineSkipOf(const Font& font, float px) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
        float scale = stbtt_ScaleForMappingEmToPixels(&font.info, px);
        // Descent is negative in font units, so subtracting it adds the part below the baseline.
        // Ascent 800, descent -200 and gap 0 at a scale of 0.02 give 20 pixels.
        return std::max(1, static_cast<int>(std::lround((ascent - descent + gap) * scale)));
    }

    static float advanceOf(const Font& font, float scale, char32_t c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font.info, static_cast<int>(c), &advance, &bearing);
        return advance * scale;
    }

    static float measure(const Font& font, float scale, const std::vector<char32_t>& line) {
        float w = 0;
        for (size_t k = 0; k < line.size(); ++k) {
            w += advanceOf(font, scale, line[k]);
            if (k + 1 < line.size())
                w += stbtt_GetCodepointKernAdvance(&font.info, static_cast<int>(line[k]), static_cast<int>(line[k + 1])) * scale;
        }
        return w;
    }

    static std::vector<std::vector<char32_t>> breakLines(const Font& font, float scale,
                                                         const std::vector<char32_t>& text, float maxWidth) {
        // There is at least one line from the start, so a text without visible letters still gets
        // a height, and a final '\n' adds an empty line.
        std::vector<std::vector<char32_t>> lines(1);
        for (char32_t c : text) {
            if (c == '\n') {
                lines.emplace_back();
                continue;
            }
            // Dropped so that "\r\n" makes one break and no glyph.
            if (c == '\r') continue;
            // Taken anew for each letter, because adding a line can move the vectors and leave an
            // older reference dangling.
            auto& line = lines.back();
            line.push_back(c);
            // A single letter stays on its line even when it is wider than maxWidth; moving it on
            // would never end. A width of zero or less turns wrapping off.
            if (maxWidth <= 0 || line.size() < 2 || measure(font, scale, line) <= maxWidth) continue;
            // Too wide: move the last word to a new line, or the last letter
            // when the line is one word.
            auto space = std::find(line.rbegin(), line.rend(), U' ');
            std::vector<char32_t> rest;
            // A space at the very start is no place to break, as it would leave an empty line
            // behind. Otherwise the space itself is dropped: "one two" that gets too wide at its
            // last letter becomes "one" and "two".
            if (space != line.rend() && space.base() - 1 != line.begin()) {
                auto cut = space.base() - 1;
                rest.assign(cut + 1, line.end());
                line.erase(cut, line.end());
            } else if (c != U' ') {
                rest.push_back(c);
                line.pop_back();
            } else {
                line.pop_back();
            }
            lines.push_back(std::move(rest));
        }
        return lines;
    }

    // Returns the font of a file, or null. A failure is stored as null too, so a bad file is read
    // and reported once.
    Font* load(const std::string& path) {
        if (auto it = byPath_.find(path); it != byPath_.end()) return it->second.get();
        auto font = std::make_unique<Font>();
        auto data = FileUtils::readFile(path);
        Font* result = nullptr;
        if (data && !data->empty()) {
            font->data = std::move(*data);
            // Taken after the bytes have moved into the Font, since info will hold on to this
            // address.
            const auto* bytes = reinterpret_cast<const unsigned char*>(font->data.data());
            int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
            if (offset >= 0 && stbtt_InitFont(&font->info, bytes, offset)) result = font.get();
        }
        if (!result) logOnce("cannot open font " + path + ": not a TrueType font");
        // The Font object itself does not move when its owner does, so result stays valid.
        byPath_[path] = result ? std::move(font) : nullptr;
        return result;
    }

    // Finds the font for a style's name and remembers the answer, null included. A name that had
    // to use the fallback keeps it from then on, and an empty name goes straight to the fallback.
    Font* fontFor(const std::string& name) {
        if (auto it = byName_.find(name); it != byName_.end()) return it->second;
        std::string path = name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
        Font* f = nullptr;
        if (!path.empty()) {
            f = load(path);
        } else if (!name.empty()) {
            FileUtils::getInstance().getDataFromFile(name);  // logs the miss with the path
        }
        // When the fallback itself was asked for and failed, a second try would only fail again.
        if (!f && name != kFallbackFont) {
            std::string fallback = FileUtils::getInstance().fullPathForFilename(kFallbackFont);
            if (!fallback.empty()) f = load(fallback);
        }
        if (!f) logOnce(std::string("no fallback font ") + kFallbackFont + ": text is not drawn");
        byName_[name] = f;
        return f;
    }

    // Owns the fonts; byName_ merely points to them, so an entry removed or replaced here would
    // leave dangling pointers there. Names that resolve to the same path share one Font.
    std::map<std::string, std::unique_ptr<Font>> byPath_;
    std::map<std::string, Font*> byName_;
};

// Not owned: whoever installs a rasterizer must keep it alive until another one, or null, is set.
TextRasterizer* g_installed = nullptr;

}  // namespace

// The built-in rasterizer is created on the first call and keeps its font caches until the program
// ends.
TextRasterizer& textRasterizer() {
    static StbTextRasterizer stbText;
    return g_installed ? *g_installed : stbText;
}

// Null brings back the built-in rasterizer. References fetched earlier still lead to the previous
// one.
void setTextRasterizer(TextRasterizer* rasterizer) { g_installed = rasterizer; }

}  // namespace eng
