/*
 * Turns a name, texture or frame into a picture and draws it as one textured quad. A whole texture
 * is wrapped in a frame that covers all of it, so content size and drawing need only one path,
 * through setSpriteFrame and draw. frameQuadTransform places the quad in content space, and draw
 * then applies the node's own transform on top.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/scene/SpriteSource.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create(const std::string& name) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = make<Sprite>();
    if (SpriteFramePtr frame = findSpriteFrame(frameName)) sprite->setSpriteFrame(std::move(frame));
    else logOnce("missing sprite frame: " + frameName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    auto sprite = make<Sprite>();
    sprite->setTexture(std::move(texture));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture, const Rect& rect) {
    auto sprite = make<Sprite>();
    if (!texture) return sprite;
    auto frame = std::make_shared<SpriteFrame>();
    // The name is read before the pointer is moved into the frame.
    frame->name = texture->name();
    frame->texture = std::move(texture);
    frame->rect = rect;
    frame->originalSize = rect.size;
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    if (!frame_) {
        setContentSize({});
        return;
    }
    Size s = frame_->originalSize;
    // A frame without a usable untrimmed size counts as untrimmed.
    if (s.width <= 0 || s.height <= 0) s = frame_->rect.size;
    setContentSize(s);
}

bool Sprite::setSpriteFrame(const std::string& name) {
    if (SpriteFramePtr frame = findSpriteFrame(name)) {
        setSpriteFrame(std::move(frame));
        return true;
    }
    if (TexturePtr texture = findTexture(name)) {
        setTexture(std::move(texture));
        return true;
    }
    logOnce("missing picture: " + name);
    return false;
}

void Sprite::setTexture(TexturePtr texture) {
    if (!texture) {
        // The explicit type picks the frame overload; a bare nullptr would fit the std::string one
        // as well.
        setSpriteFrame(SpriteFramePtr());
        return;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = texture->name();
    frame->rect = Rect({0, 0}, texture->size());
    frame->originalSize = texture->size();
    frame->texture = std::move(texture);
    setSpriteFrame(std::move(frame));
}

Affine Sprite::frameQuadTransform(const SpriteFrame& frame, Size contentSize, bool flipX, bool flipY,
                                  Size* quadSize) {
    const float w = frame.rect.size.width, h = frame.rect.size.height;
    // Products apply the right-hand matrix first: stand upright, shift for the trim, then flip.
    Affine m;
    // For w 20 and h 10 the turned quad is 10 by 20, and its corner (10, 20) lands on (0, 10).
    if (frame.rotated) {
        // The page holds the picture turned clockwise (h wide, w tall); turn
        // the quad back counter-clockwise so it stands upright in w x h.
        m = Affine{0, 1, -1, 0, w, 0};
        if (quadSize) *quadSize = {h, w};
    } else if (quadSize) {
        *quadSize = {w, h};
    }
    // A trimmed picture sits inside its untrimmed box, shifted by the offset.
    Size full = frame.originalSize.width > 0 && frame.originalSize.height > 0 ? frame.originalSize : frame.rect.size;
    // The offset counts from the centred position: a 60-wide picture in a 100-wide box with
    // offset.x 5 starts at 20 + 5 = 25.
    float ox = (full.width - w) * 0.5f + frame.offset.x;
    float oy = (full.height - h) * 0.5f + frame.offset.y;
    m = Affine::translation(ox, oy) * m;
    if (flipX || flipY) {
        // Mirroring works on the whole content box, so the trim margins swap sides: in a box 100
        // wide, x from 25 to 85 becomes 15 to 75.
        Affine flip = Affine::scaling(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
        flip.tx = flipX ? contentSize.width : 0.0f;
        flip.ty = flipY ? contentSize.height : 0.0f;
        m = flip * m;
    }
    return m;
}

void Sprite::draw(Renderer& renderer, const DrawState& self) {
    if (!frame_ || !frame_->texture || self.color.a == 0) return;
    Size quad;
    Affine local = frameQuadTransform(*frame_, getContentSize(), flipX_, flipY_, &quad);
    Rect src = frame_->rect;
    // Swapping the sides gives the source region the same size as the turned quad.
    if (frame_->rotated) src.size = {frame_->rect.size.height, frame_->rect.size.width};
    renderer.drawQuad(*frame_->texture, src, self.transform * local, quad, self.color, getBlendMode(), self.grey);
}

}  // namespace eng
