/*
 * Turns UTF-8 text into RGBA images with SDL_ttf and reports line heights for the same styles.
 * Both requests go through one font lookup, which starts SDL_ttf on demand, opens each font and
 * pixel size once and falls back to a fixed system font. A rasterizer installed from outside takes
 * the place of the built-in one.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/text/TextRasterizer.h"

namespace eng {
namespace {

// Installed by scripts/bootstrap (fonts-dejavu-core); used when a font the
// content names is missing, so text still shows.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class SdlTextRasterizer : public TextRasterizer {
public:
    // The fonts and SDL_ttf itself live as long as the program.
    ~SdlTextRasterizer() override {
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        // Null entries stand for fonts that could not be opened.
        for (auto& [key, f] : fonts_)
            if (f) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }

    std::optional<Image> render(const std::string& utf8, const TextStyle& style) override {
        if (utf8.empty()) return std::nullopt;
        TTF_Font* font = fontFor(style);
        if (!font) return std::nullopt;
        // The cached font is shared by styles that differ only in alignment, so the alignment is
        // set again for each text.
        TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Color white{255, 255, 255, 255};
        // A width of 0 breaks lines only at '\n'; a positive maxWidth below 0.5 also rounds to
        // that.
        auto wrap = static_cast<Uint32>(style.maxWidth > 0 ? std::lround(style.maxWidth) : 0);
        // Wrapped rendering also breaks at '\n', which multi-line texts need.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, wrap);
        if (!s) {
            logOnce("cannot draw text with " + style.font + ": " + TTF_GetError());
            return std::nullopt;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return std::nullopt;
        Image img(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        // Copied row by row because the surface's pitch may be larger than width * 4, while the
        // image's rows are tightly packed.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&img.rgba[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return img;
    }

    float lineHeight(const TextStyle& style) override {
        TTF_Font* font = fontFor(style);
        return font ? static_cast<float>(TTF_FontLineSkip(font)) : style.size;
    }

private:
    TTF_Font* fontFor(const TextStyle& style) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logOnce(std::string("cannot start SDL_ttf: ") + TTF_GetError());
            return nullptr;
        }
        // Sizes are rounded to whole pixels, at least 1, so 23.6 and 24.2 share the entry for 24.
        int px = std::max(1, static_cast<int>(std::lround(style.size)));
        auto key = std::make_pair(style.font, px);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        std::string path = style.font.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(style.font);
        TTF_Font* f = nullptr;
        if (!path.empty()) {
            f = TTF_OpenFont(path.c_str(), px);
            if (!f) logOnce("cannot open font " + style.font + " (" + path + "): " + TTF_GetError());
        } else if (!style.font.empty()) {
            FileUtils::getInstance().getDataFromFile(style.font);  // logs the miss with the path
        }
        if (!f) f = TTF_OpenFont(kFallbackFont, px);
        if (!f) logOnce(std::string("no fallback font at ") + kFallbackFont + ": text is not drawn");
        // A null result is stored too, so a font that failed is not opened again. A failed
        // TTF_Init returns earlier and is retried on the next call.
        fonts_[key] = f;
        return f;
    }

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

TextRasterizer* g_installed = nullptr;

}  // namespace

TextRasterizer& textRasterizer() {
    static SdlTextRasterizer sdlText;
    return g_installed ? *g_installed : sdlText;
}

// Only the pointer is kept, so the rasterizer must outlive its use here; nullptr brings back the
// built-in one.
void setTextRasterizer(TextRasterizer* rasterizer) { g_installed = rasterizer; }

}  // namespace eng
