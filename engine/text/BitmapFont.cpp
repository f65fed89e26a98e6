/*
 * Reads a bitmap font description, loads its page textures and turns strings into placed glyph
 * rectangles. load() looks in a cache keyed by file name, then hands the text to parse() and
 * fetches the pages that parse() listed. layoutBitmapText() works on the finished font in two
 * passes: the first measures the lines, the second places glyphs once the widest line is known.
 * Both passes must move the pen by the same rules, or alignment drifts from the measured widths.
 */
#include "engine/text/BitmapFont.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

namespace eng {
namespace {

// Splits `key=value key="quoted value"` pairs after the line's tag.
std::map<std::string, std::string> pairs(std::string_view line) {
    // For `char id=65 x=10` the scan starts at the space at index 4, reads key "id" and value
    // "65", and resumes at index 10. A repeated key keeps its last value.
    std::map<std::string, std::string> out;
    size_t i = line.find(' ');
    while (i != std::string_view::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string_view::npos) break;
        std::string key(line.substr(i, eq - i));
        size_t v = eq + 1;
        std::string value;
        // Quoted values may contain spaces, as file names do, so they end at the closing quote, or
        // at the end of the line when there is none.
        if (v < line.size() && line[v] == '"') {
            size_t close = line.find('"', v + 1);
            if (close == std::string_view::npos) close = line.size();
            value = std::string(line.substr(v + 1, close - v - 1));
            i = close + 1;
        } else {
            size_t end = line.find(' ', v);
            if (end == std::string_view::npos) end = line.size();
            value = std::string(line.substr(v, end - v));
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// True only when the whole value is a decimal number: "12" passes, "12px" and "" do not. A missing
// key leaves `out` untouched, which lets callers preset a default for optional fields.
bool number(const std::map<std::string, std::string>& kv, const char* key, long& out) {
    auto it = kv.find(key);
    if (it == kv.end()) return false;
    char* end = nullptr;
    out = std::strtol(it->second.c_str(), &end, 10);
    return !it->second.empty() && end == it->second.c_str() + it->second.size();
}

std::map<std::string, std::shared_ptr<const BitmapFont>>& cache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> c;
    return c;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view text, std::string& error) {
    auto font = std::make_shared<BitmapFont>();
    std::istringstream in{std::string(text)};
    std::string line;
    int n = 0;
    bool common = false;
    while (std::getline(in, line)) {
        ++n;
        // Files with CRLF line ends leave a '\r' here; kept, it would stick to the last value and
        // make number() reject it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag = line.substr(0, line.find(' '));
        auto kv = pairs(line);
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(n) + ": " + what;
            return nullptr;
        };
        if (tag == "common") {
            long lh = 0, base = 0;
            if (!number(kv, "lineHeight", lh) || lh <= 0) return fail("common needs a positive lineHeight");
            number(kv, "base", base);
            font->lineHeight = static_cast<float>(lh);
            font->base = static_cast<float>(base);
            common = true;
        } else if (tag == "page") {
            long id = 0;
            if (!number(kv, "id", id) || id < 0 || id > 64 || kv["file"].empty()) return fail("page needs id and file");
            // Pages may be declared in any order, so the list grows to fit the id: id 2 arriving
            // first makes three entries, with 0 and 1 empty until their own lines come. The limit
            // of 64 bounds this growth.
            if (font->pageFiles.size() <= static_cast<size_t>(id)) font->pageFiles.resize(static_cast<size_t>(id) + 1);
            font->pageFiles[static_cast<size_t>(id)] = kv["file"];
        } else if (tag == "char") {
            long id, x, y, w, h, xo = 0, yo = 0, adv = 0, page = 0;
            if (!number(kv, "id", id) || !number(kv, "x", x) || !number(kv, "y", y) || !number(kv, "width", w) ||
                !number(kv, "height", h) || id < 0 || x < 0 || y < 0 || w < 0 || h < 0)
                return fail("char needs id, x, y, width and height");
            // These four are optional; an absent key keeps the 0 set above.
            number(kv, "xoffset", xo);
            number(kv, "yoffset", yo);
            number(kv, "xadvance", adv);
            number(kv, "page", page);
            Glyph g;
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            g.offset = {static_cast<float>(xo), static_cast<float>(yo)};
            g.advance = static_cast<float>(adv);
            g.page = static_cast<int>(page);
            font->glyphs[static_cast<uint32_t>(id)] = g;
        } else if (tag == "kerning") {
            long a, b, amount;
            if (!number(kv, "first", a) || !number(kv, "second", b) || !number(kv, "amount", amount))
                return fail("kerning needs first, second and amount");
            // The first code point fills the high 32 bits and the second the low 32, the same key
            // kerningBetween() builds. The pair 65, 86 is stored under (65 << 32) | 86, so the
            // order of the pair matters.
            font->kerning[(static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b)] = static_cast<float>(amount);
        }
    }
    if (!common) {
        error = "no common line (lineHeight)";
        return nullptr;
    }
    // Checked after the whole text is read, because a char line may come before the page line it
    // refers to.
    for (const auto& [id, g] : font->glyphs) {
        if (g.page < 0 || static_cast<size_t>(g.page) >= font->pageFiles.size() ||
            font->pageFiles[static_cast<size_t>(g.page)].empty()) {
            error = "char " + std::to_string(id) + " is on page " + std::to_string(g.page) + ", which is not declared";
            return nullptr;
        }
    }
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fntName) {
    // A stored null counts as a hit, so a font that failed is neither read nor logged again until
    // clearCache().
    if (auto it = cache().find(fntName); it != cache().end()) return it->second;
    auto data = FileUtils::getInstance().getDataFromFile(fntName);
    if (!data) return cache()[fntName] = nullptr;
    std::string error;
    auto font = parse(*data, error);
    if (!font) {
        log("bitmap font ", fntName, ": ", error);
        return cache()[fntName] = nullptr;
    }
    std::string folder = std::filesystem::path(fntName).parent_path().string();
    for (const std::string& file : font->pageFiles) {
        // Page names are relative to the .fnt: "fonts/a.fnt" with page "a_0.png" gives
        // "fonts/a_0.png".
        std::string name = folder.empty() ? file : folder + "/" + file;
        TexturePtr page = TextureCache::getInstance().addImage(name);
        if (!page) {
            log("bitmap font ", fntName, ": page ", name, " is missing");
            return cache()[fntName] = nullptr;
        }
        // Appending in pageFiles order keeps pages[i] the texture of page id i, which glyphs rely
        // on when they index it.
        font->pages.push_back(std::move(page));
    }
    return cache()[fntName] = font;
}

// Labels hold their own shared pointer, so fonts in use survive this; the next load() reads the
// file afresh.
void BitmapFont::clearCache() { cache().clear(); }

const BitmapFont::Glyph* BitmapFont::glyph(uint32_t cp) const {
    auto it = glyphs.find(cp);
    return it == glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerningBetween(uint32_t first, uint32_t second) const {
    auto it = kerning.find((static_cast<uint64_t>(first) << 32) | second);
    return it == kerning.end() ? 0.0f : it->second;
}

std::vector<PlacedGlyph> layoutBitmapText(const BitmapFont& font, std::string_view text, TextAlign align,
                                          Size* size) {
    std::vector<uint32_t> cps = decodeUtf8(text);
    struct Line {
        size_t first, last;  // [first, last) into cps
        float width;
    };
    std::vector<Line> lines;
    size_t start = 0;
    // Runs one step past the last code point so that the end of the text closes a line just as
    // '\n' does. "a\n" therefore gives two lines, the second empty.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        float pen = 0, right = 0;
        uint32_t prev = 0;
        for (size_t k = start; k < i; ++k) {
            const auto* g = font.glyph(cps[k]);
            // A skipped code point leaves prev alone, so the glyphs on either side of it are
            // kerned as neighbours.
            if (!g) continue;
            if (prev) pen += font.kerningBetween(prev, cps[k]);
            // A picture can reach past its advance: with the pen at 0, advance 10, offset 2 and
            // width 12 the line needs 14, not 10.
            right = std::max(right, pen + std::max(g->advance, g->offset.x + g->rect.size.width));
            pen += g->advance;
            prev = cps[k];
        }
        lines.push_back({start, i, std::max(pen, right)});
        start = i + 1;
    }
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    float height = font.lineHeight * static_cast<float>(lines.size());
    // Empty text still yields one line above, so its height is forced to 0 here.
    if (size) *size = {width, text.empty() ? 0.0f : height};
    std::vector<PlacedGlyph> out;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // With a widest line of 100 and this one 60, x starts at 0, 20 or 40 for left, centre and
        // right.
        float x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (width - l.width) * 0.5f : width - l.width;
        // Label space has y up, so the first line is at the top: three lines of height 20 have
        // their tops at 60, 40 and 20.
        float top = height - font.lineHeight * static_cast<float>(li);
        uint32_t prev = 0;
        for (size_t k = l.first; k < l.last; ++k) {
            const auto* g = font.glyph(cps[k]);
            if (!g) continue;
            if (prev) x += font.kerningBetween(prev, cps[k]);
            // Glyphs without area, such as a space, make no quad but still move the pen below.
            if (g->rect.size.width > 0 && g->rect.size.height > 0) {
                // The font's offset runs down from the line top, while dst starts at the bottom
                // edge: top 60, offset 4 and height 12 give y = 44.
                Rect dst(x + g->offset.x, top - g->offset.y - g->rect.size.height, g->rect.size.width,
                         g->rect.size.height);
                out.push_back({g->page, g->rect, dst});
            }
            x += g->advance;
            prev = cps[k];
        }
    }
    return out;
}

}  // namespace eng
