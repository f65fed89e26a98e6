// PNG and JPEG files decoded straight into the pages' format: the pixels
// they hold, and damaged files refused with the kind of file named.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/platform/SdlSurface.h"
#include "engine/render/Image.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

// The pitch is the length of a row in bytes and may exceed width times four, so the row is found
// in bytes before the cast to pixels.
Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Binary mode keeps line ending bytes inside a picture from being translated.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PictureDecode, PngAndJpegArriveAsArgbWithTheirAlpha) {
    testsupport::ScratchDir dir{"decode"};
    Image img(3, 2, {0, 0, 0, 0});
    img.setPixel(0, 0, {255, 0, 0, 255});
    img.setPixel(2, 1, {10, 20, 30, 128});
    ASSERT_TRUE(writePng(img, dir.file("p.png")));
    std::string error;
    SDL_Surface* s = sdl::loadSurface(dir.file("p.png"), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->format->format, sdl::kSurfaceFormat);
    EXPECT_EQ(pixelAt(s, 0, 0), 0xffff0000u);
    // Alpha 128 is 0x80, and 10, 20, 30 are 0a, 14, 1e: the colour is stored as written, not
    // multiplied by its alpha.
    EXPECT_EQ(pixelAt(s, 2, 1), 0x800a141eu);
    // For a fully transparent pixel only the alpha is checked.
    EXPECT_EQ(pixelAt(s, 1, 0) >> 24, 0u);
    // The surface belongs to the caller, so s has to be freed before it is used for the next file.
    SDL_FreeSurface(s);

    // A JPEG background: opaque everywhere.
    s = sdl::loadSurface(std::string(VELMORA_ASSET_DIR) + "/bg/game_bg_1.jpg", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    EXPECT_EQ(s->format->format, sdl::kSurfaceFormat);
    // A coarse grid of samples is enough to notice an alpha that was left unset.
    for (int y = 0; y < s->h; y += 97)
        for (int x = 0; x < s->w; x += 31) EXPECT_EQ(pixelAt(s, x, y) >> 24, 255u);
    SDL_FreeSurface(s);
}

TEST(PictureDecode, DamagedFilesAreRefusedAndNamed) {
    testsupport::ScratchDir dir{"decode"};
    ASSERT_TRUE(writePng(Image(40, 40, {9, 9, 9, 255}), dir.file("whole.png")));
    const std::string png = bytesOf(dir.file("whole.png"));
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;  // the error starts with it
    };
    // The byte strings carry explicit lengths, so their size doesn't depend on how a literal ends.
    // Text and the empty file have no known start, so no prefix is asked of their message, only
    // that there is one.
    const Case cases[] = {
        {"a PNG signature and nothing else", std::string("\x89PNG\r\n\x1a\n", 8), "PNG: "},
        {"a PNG cut short", png.substr(0, png.size() / 2), "PNG: "},
        {"a JPEG start and noise", std::string("\xff\xd8\xff\xe0 not really", 15), "JPEG: "},
        {"text", "this is no picture", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("bad.img", c.bytes);
        std::string error;
        SDL_Surface* s = sdl::loadSurface(path, error);
        EXPECT_EQ(s, nullptr) << c.what;
        if (s) SDL_FreeSurface(s);
        EXPECT_FALSE(error.empty()) << c.what;
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for a prefix. An empty prefix matches any message.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace eng
