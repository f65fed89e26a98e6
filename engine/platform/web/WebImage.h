#pragma once
// Internal to engine/platform/web: decoded pictures as plain RGBA pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextureFactory.h"

namespace eng::web {

class PixelImage : public DecodedImage {
public:
    PixelImage(int w, int h, std::vector<uint8_t> rgba) : DecodedImage(w, h), rgba(std::move(rgba)) {}
    std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
};

// Decodes a PNG or JPEG file; nullptr with `error`.
std::unique_ptr<PixelImage> loadPixels(const std::string& path, std::string& error);

// A picture the browser decodes on threads of its own (createImageBitmap),
// so the page's one thread only hands over the file and later the pixels
// to WebGL. Its size is known once `wait` has answered; until then many
// can be decoding at once. The browser's copy goes with this object.
class BrowserImage : public DecodedImage {
public:
    // Starts decoding the file's bytes.
    BrowserImage(const std::string& bytes, std::string path);
    ~BrowserImage() override;
    // Waits (the browser runs on meanwhile) until the picture is decoded;
    // false with the browser's reason when it could not be.
    bool wait(std::string& error);
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    const std::string& path() const { return path_; }
    // Copies the decoded picture into the WebGL texture, which is bound.
    void upload(unsigned texture) const;

private:
    int id_ = 0;
    int w_ = 0, h_ = 0;
    std::string path_;
};

// Whether this browser decodes pictures itself (createImageBitmap).
bool browserDecodesPictures();

// The browser build has no threads, so what the browser cannot do for it
// (decoding where it has no decoder of its own, uploading pictures,
// parsing content) runs on the page's only thread. Loading many things at
// once would hold it for seconds (no drawing, no input, long tasks in the
// browser's eyes); `giveTurnIfBusy` gives the browser its turn first
// whenever the work since its last turn has run for a slice's time (kept
// short: a phone is several times slower than a desktop).
// `noteBrowserTurn` marks a turn (each displayed frame).
constexpr double kSliceMs = 4.0;
void noteBrowserTurn();
void giveTurnIfBusy();

}  // namespace eng::web
