#include "engine/platform/web/WebImage.h"

#include <emscripten.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "engine/core/Log.h"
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
    if (bytes->size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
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

namespace {
// Work longer than this between the browser's turns counts as a long task.
constexpr double kSliceMs = 30.0;
double g_lastTurn = 0;
}  // namespace

void noteBrowserTurn() { g_lastTurn = emscripten_get_now(); }

void yieldBeforeDecode() {
    if (emscripten_get_now() - g_lastTurn < kSliceMs) return;
    emscripten_sleep(0);
    noteBrowserTurn();
}

}  // namespace web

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
