/*
 * Loads pictures for the browser build and writes PNG files without holding the page's one thread
 * for long. loadPixels decodes at once with stb_image, while BrowserImage gives the file to the
 * browser and keeps an id for the result. A BrowserImage must be waited for before it is uploaded,
 * and its destructor releases the id. Waiting and uploading report the browser's turns through
 * noteBrowserTurn, and giveTurnIfBusy measures its slice from that shared time. The functions at
 * the end serve engine code that wants plain images, or only sizes when there is no renderer.
 */
#include "engine/platform/web/WebImage.h"

#include <emscripten.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/HostTurn.h"
#include "engine/platform/SdlTextures.h"
#include "engine/render/Image.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace web {

std::unique_ptr<PixelImage> loadPixels(const std::string& path, std::string& error) {
    auto bytes = FileUtils::readFile(path);
    if (!bytes) {
        error = "cannot read the file";
        return nullptr;
    }
    // stb_image takes the length as an int, so a size above 2147483647 is refused before the cast.
    if (bytes->size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so 100 x 50 gives 20000
    // bytes; n receives the file's own channel count and is not used.
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                        static_cast<int>(bytes->size()), &w, &h, &n, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        error = why ? why : "not a picture";
        return nullptr;
    }
    std::vector<uint8_t> rgba(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return std::make_unique<PixelImage>(w, h, std::move(rgba));
}

}  // namespace web
}  // namespace eng

EM_JS(int, velmora_picture_native, (), { return Module.velmora.pictures.native() ? 1 : 0; });
EM_JS(int, velmora_picture_start, (const char* bytes, int size), {
    return Module.velmora.pictures.decode(bytes, size);
});
// 1 when decoded (its size in out[0], out[1]; out[2] 1 when it was not yet
// and the browser had its turn meanwhile), 0 when the browser could not.
EM_ASYNC_JS(int, velmora_picture_wait, (int id, int* out), {
    var p = Module.velmora.pictures;
    HEAP32[(out >> 2) + 2] = p.settled(id) ? 0 : 1;
    await p.wait(id);
    var size = p.size(id);
    if (!size) return 0;
    HEAP32[out >> 2] = size[0];
    HEAP32[(out >> 2) + 1] = size[1];
    return 1;
});
// The browser's reason for a picture it could not decode, into out (size max).
EM_JS(void, velmora_picture_error, (int id, char* out, int max), {
    stringToUTF8(Module.velmora.pictures.error(id) || "not a picture", out, max);
});
// Sends the decoded picture to the bound texture `texture`. A large one
// goes in strips (cropped from the decoded picture, each its own short
// task), the browser getting its turn whenever `sliceMs` have passed.
// 1 when it had a turn.
EM_ASYNC_JS(int, velmora_picture_upload, (int id, int texture, double sliceMs), {
    var b = Module.velmora.pictures.bitmap(id);
    if (!b) return 0;
    var gl = GLctx, tex = GL.textures[texture];
    var rows = Math.max(16, Math.floor(131072 / b.width));
    if (b.height <= rows * 1.5) {
        // A strip holds about 131072 pixels but at least 16 rows. At width 2048 that is 64 rows,
        // so a picture up to 96 high goes whole and one 2048 high goes in 32 strips.
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, b);
        return 0;
    }
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, b.width, b.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    var turned = 0, since = performance.now();
    for (var y = 0; y < b.height; y += rows) {
        var strip = await createImageBitmap(b, 0, y, b.width, Math.min(rows, b.height - y),
                                            { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        // The await above lets other page code run, and texSubImage2D writes to whatever texture
        // is bound, so it is bound again for each strip.
        gl.bindTexture(gl.TEXTURE_2D, tex);
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y, gl.RGBA, gl.UNSIGNED_BYTE, strip);
        strip.close();
        if (performance.now() - since > sliceMs) {
            await new Promise(function(resolve) { setTimeout(resolve, 0); });
            since = performance.now();
            turned = 1;
        }
    }
    return turned;
});
EM_JS(void, velmora_picture_release, (int id), { Module.velmora.pictures.release(id); });

namespace eng {
namespace web {

bool browserDecodesPictures() {
    static const bool native = velmora_picture_native() != 0;
    return native;
}

// The base gets 0 x 0 because the size is not known yet; wait fills w_ and h_, which pixelWidth
// and pixelHeight return.
BrowserImage::BrowserImage(const std::string& bytes, std::string path)
    : DecodedImage(0, 0), path_(std::move(path)) {
    id_ = velmora_picture_start(bytes.data(), static_cast<int>(bytes.size()));
}

BrowserImage::~BrowserImage() {
    if (id_) velmora_picture_release(id_);
}

bool BrowserImage::wait(std::string& error) {
    int size[3] = {0, 0, 0};
    bool decoded = velmora_picture_wait(id_, size) != 0;
    if (size[2]) noteBrowserTurn();
    if (decoded) {
        w_ = size[0];
        h_ = size[1];
        return true;
    }
    char why[256] = {};
    velmora_picture_error(id_, why, sizeof why);
    error = why;
    return false;
}

void BrowserImage::upload(unsigned texture) const {
    giveTurnIfBusy();
    if (velmora_picture_upload(id_, static_cast<int>(texture), kSliceMs)) noteBrowserTurn();
}

namespace {
double g_lastTurn = 0;
}  // namespace

void noteBrowserTurn() { g_lastTurn = emscripten_get_now(); }

// With the last turn at 100 ms, a call at 103 returns at once and a call at 104 yields. The time
// is noted after the sleep, so what the browser spent in its turn does not count against the next
// slice.
void giveTurnIfBusy() {
    if (emscripten_get_now() - g_lastTurn < kSliceMs) return;
    emscripten_sleep(0);
    noteBrowserTurn();
}

}  // namespace web

void giveHostTurn() { web::giveTurnIfBusy(); }

std::optional<Image> readImageFile(const std::string& path, std::string* error) {
    std::string err;
    auto px = web::loadPixels(path, err);
    if (!px) {
        if (error) *error = err;
        return std::nullopt;
    }
    Image img;
    img.width = px->width();
    img.height = px->height();
    img.rgba = std::move(px->rgba);
    return img;
}

bool writePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        log("cannot write ", path, ": empty picture");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string out;
    // The callback may run several times, so the whole PNG is gathered in memory before the file
    // is written. The last argument is the row stride in bytes, 400 for a width of 100.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    if (out.empty()) {
        log("cannot write ", path, ": PNG encoding failed");
        return false;
    }
    return FileUtils::writeFileAtomically(path, out);
}

namespace {

// Pages made without a renderer: they know their size and nothing else.
class SizeOnlyFactory : public TextureFactory {
public:
    // Decodes the whole picture just to learn its size; the pixels are dropped on return.
    std::unique_ptr<DecodedImage> decode(const std::string& path, std::string& error) override {
        auto px = web::loadPixels(path, error);
        if (!px) return nullptr;
        return std::make_unique<DecodedImage>(px->width(), px->height());
    }
    TexturePtr createTexture(std::unique_ptr<DecodedImage> image, const std::string& name,
                             const std::string&) override {
        return std::make_shared<Texture>(name, image->width(), image->height());
    }
};

}  // namespace

// Gives null unless the pixels match the size exactly: 2 x 3 needs 24 bytes. The pixels are
// copied, so the caller's image stays as it was.
std::unique_ptr<DecodedImage> decodedFromImage(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return nullptr;
    return std::make_unique<web::PixelImage>(image.width, image.height, image.rgba);
}

void releaseDecoderThreadState() {}

TextureFactory& defaultTextureFactory() {
    static SizeOnlyFactory factory;
    return factory;
}

}  // namespace eng
