// Number fonts: the character maps (fixed glyph cells from a first
// character), the bitmap fonts (BMFont text files with their pages) and the
// TrueType face every text label uses.

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../kit/Draw.h"
#include "Families.h"
#include "Look.h"

namespace assetgen {

namespace {

struct NumberStyle {
    Rgba fill, outline;
};

// Each glyph is centred in its cell and squeezed sideways if it would not fit.
Canvas characterMap(const std::string& chars, int cellW, int cellH, const NumberStyle& s) {
    Canvas img(cellW * static_cast<int>(chars.size()), cellH);
    cairo_t* cr = img.cr();
    double size = cellH * 0.92;
    double outline = std::max(1.5, cellH * 0.07);
    for (size_t i = 0; i < chars.size(); ++i) {
        std::string g(1, chars[i]);
        double w = textWidth(cr, g, size);
        double squeeze = std::min(1.0, (cellW - outline * 2) / std::max(1.0, w));
        cairo_save(cr);
        cairo_translate(cr, cellW * (i + 0.5), 0);
        cairo_scale(cr, squeeze, 1);
        drawText(cr, g, 0, cellH * 0.5 + size * 0.36, size, s.fill, s.outline, outline);
        cairo_restore(cr);
    }
    return img;
}

// A map whose cells run on, ten to a row, from "0" to "x": only the digits
// and "x" are drawn, so "x12" shows whole.
Canvas timesMap(int cellW, int cellH, const NumberStyle& s) {
    const int cols = 10, count = 'x' - '0' + 1, rows = (count + cols - 1) / cols;
    Canvas img(cellW * cols, cellH * rows);
    Canvas digitsRow = characterMap("0123456789", cellW, cellH, s);
    Canvas times = characterMap("x", cellW, cellH, s);
    cairo_t* cr = img.cr();
    digitsRow.flush();
    cairo_set_source_surface(cr, digitsRow.surface(), 0, 0);
    cairo_paint(cr);
    int at = 'x' - '0';
    times.flush();
    cairo_set_source_surface(cr, times.surface(), (at % cols) * cellW, (at / cols) * cellH);
    cairo_paint(cr);
    return img;
}

std::string digits(char first) {
    std::string s;
    if (first == '/') s += '/';
    for (char c = '0'; c <= '9'; ++c) s += c;
    return s;
}

struct BitmapFont {
    std::string fnt;
    Canvas page;
};

// The code point of a one- to three-byte UTF-8 character.
uint32_t codePoint(const std::string& g) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(g[i])); };
    if (g.size() >= 3 && (b(0) & 0xf0) == 0xe0) return (b(0) & 0x0f) << 12 | (b(1) & 0x3f) << 6 | (b(2) & 0x3f);
    if (g.size() >= 2 && (b(0) & 0xe0) == 0xc0) return (b(0) & 0x1f) << 6 | (b(1) & 0x3f);
    return b(0);
}

// A glyph: the character the text holds and what its cell shows ("l" is
// drawn as "Lv", so "l5" reads "Lv5" on a plain plate).
struct Glyph {
    std::string ch, shown;
};

std::vector<Glyph> glyphsOf(const std::string& chars, const std::vector<Glyph>& extra = {}) {
    std::vector<Glyph> out;
    for (char c : chars) out.push_back({std::string(1, c), std::string(1, c)});
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

BitmapFont bitmapFont(const std::string& face, const std::string& pageFile, const std::vector<Glyph>& chars, double size,
                      const NumberStyle& s) {
    double outline = std::max(2.0, size * 0.08);
    int cellH = static_cast<int>(std::ceil(size * 1.25 + outline * 2));
    Canvas probe(4, 4);
    std::vector<int> widths;
    int total = 0;
    for (const Glyph& g : chars) {
        int w = static_cast<int>(std::ceil(textWidth(probe.cr(), g.shown, size) + outline * 2 + 2));
        widths.push_back(w);
        total += w + 2;
    }
    Canvas page(total, cellH);
    std::ostringstream fnt;
    int base = static_cast<int>(outline + size * 0.98);
    fnt << "info face=\"" << face << "\" size=" << static_cast<int>(size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << cellH << " base=" << base << " scaleW=" << total << " scaleH=" << cellH
        << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=" << chars.size() << "\n";
    int x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        drawText(page.cr(), chars[i].shown, x + widths[i] / 2.0, base, size, s.fill, s.outline, outline);
        fnt << "char id=" << codePoint(chars[i].ch) << " x=" << x << " y=0 width="
            << widths[i] << " height=" << cellH << " xoffset=0 yoffset=0 xadvance=" << widths[i] - static_cast<int>(outline)
            << " page=0 chnl=15\n";
        x += widths[i] + 2;
    }
    return {fnt.str(), std::move(page)};
}

}  // namespace

void drawFonts(Assets& out, const std::string& ttf) {
    const NumberStyle white{look::white, Rgba::hex(0x3a1a6a)};
    const NumberStyle gold{Rgba::hex(0xffe04a), Rgba::hex(0x6a2a0a)};
    const NumberStyle blue{Rgba::hex(0xe8f8ff), Rgba::hex(0x1a4a9a)};
    const struct {
        const char* name;
        int w, h;
        char first;
        NumberStyle style;
    } maps[] = {
        {"bmfont/skill_num.png", 18, 30, '0', white},       {"bmfont/choose_lv_num.png", 25, 38, '0', blue},
        {"bmfont/choose_layer_lv_num.png", 19, 24, '0', white}, {"bmfont/unlock_price.png", 21, 32, '0', gold},
        {"bmfont/unlock_price_2.png", 31, 44, '0', gold},    {"bmfont/choose_level_money.png", 28, 54, '/', white},
        {"bmfont/shop_num.png", 37, 52, '0', blue},
    };
    for (const auto& m : maps) out.picture(m.name, characterMap(digits(m.first), m.w, m.h, m.style));
    out.picture("bmfont/lottery_price.png", timesMap(41, 66, gold));  // the draw's price, "x%d"

    // Level texts read "l%d"; shop prices are the host's "0,99" and a currency.
    const std::vector<Glyph> extra = {{"l", "Lv"}, {",", ","}, {" ", " "}, {"\u20ac", "\u20ac"}, {"$", "$"}};
    const struct {
        const char* face;
        std::vector<Glyph> chars;
        double size;
        NumberStyle style;
    } fonts[] = {
        {"lottery_num", glyphsOf("0123456789x+"), 40, gold},
        {"number", glyphsOf("0123456789%/x+-:.()", extra), 36, white},  // "(3)": the revive screen's stock
        {"gold_num", glyphsOf("0123456789%/x+-:.", extra), 36, gold},
    };
    for (const auto& f : fonts) {
        std::string page = std::string(f.face) + ".png";
        BitmapFont bf = bitmapFont(f.face, page, f.chars, f.size, f.style);
        out.file(std::string("bmfont/") + f.face + ".fnt", bf.fnt);
        out.picture("bmfont/" + page, std::move(bf.page));
    }

    std::ifstream in(ttf, std::ios::binary);
    std::string face((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!face.empty()) out.file("fonts/game.ttf", face);
}

}  // namespace assetgen
