#pragma once
// A texture page owned by the renderer backend. The scene graph only reads
// its size; the backend keeps the real pixels (and a grey copy on demand).

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {

class Texture {
public:
    Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

private:
    std::string name_;
    int width_;
    int height_;
};

using TexturePtr = std::shared_ptr<Texture>;

// A picture inside a texture page. `rect` is in texture pixels with the
// origin at the page's top-left corner (image space). Trimmed frames keep
// their untrimmed size in `originalSize` and the trim's centre shift in
// `offset` (design units, y up).
struct SpriteFrame {
    TexturePtr texture;
    Rect rect;
    bool rotated = false;  // stored turned 90 degrees clockwise in the page
    Vec2 offset;
    Size originalSize;
    std::string name;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace eng
