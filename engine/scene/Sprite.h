#pragma once
// A picture: a sprite frame (a region of a texture page, possibly trimmed
// or stored turned) or a whole texture. As in sheet files, a frame's `rect`
// has the picture's upright size; a frame stored turned occupies
// (x, y, rect.height, rect.width) in the page. The content size is the frame's
// untrimmed size; the anchor defaults to the centre. A missing picture is
// logged once and leaves an empty sprite, so the game goes on.

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    Sprite();
    static std::shared_ptr<Sprite> create() { return make<Sprite>(); }
    // A known sprite frame of that name, else the picture file.
    static std::shared_ptr<Sprite> create(const std::string& name);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture);
    // A region of a texture (texture pixels, origin top left).
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture, const Rect& rect);

    // Shows another frame; the content size follows the frame.
    void setSpriteFrame(SpriteFramePtr frame);
    // By name (frame first, then file); logs once and keeps the old picture
    // when missing. Returns whether the picture was found.
    bool setSpriteFrame(const std::string& name);
    void setTexture(TexturePtr texture);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    Texture* getTexture() const { return frame_ ? frame_->texture.get() : nullptr; }

    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    // Glows and flashes add their light.
    void setAdditive(bool additive) { setBlendMode(additive ? BlendMode::Additive : BlendMode::Alpha); }

    void draw(Renderer& renderer, const DrawState& self) override;

    // The transform from the quad drawn for `frame` (page region stretched
    // over (0,0)-(quadSize)) into the sprite's content space, with trim,
    // turned storage and flips applied. Exposed for tests and batching.
    static Affine frameQuadTransform(const SpriteFrame& frame, Size contentSize, bool flipX, bool flipY,
                                     Size* quadSize);

private:
    SpriteFramePtr frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
