/*
 * Draws text from a picture cut into equal cells, one cell per byte of the string. create()
 * settles the texture and cell size, resize() derives the content size from the byte count, and
 * draw() asks cellFor() for the source of each byte.
 */
#include "engine/text/CharMapLabel.h"

#include "engine/core/Log.h"
#include "engine/resources/TextureCache.h"

namespace eng {

CharMapLabel::CharMapLabel() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<CharMapLabel> CharMapLabel::create(const std::string& text, const std::string& charMapFile,
                                                   int itemWidth, int itemHeight, char startChar) {
    auto label = make<CharMapLabel>();
    label->texture_ = TextureCache::getInstance().addImage(charMapFile);
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("character map ", charMapFile, ": cell size ", itemWidth, " x ", itemHeight, " is not usable");
        // Dropping the texture is what keeps cellFor() from dividing by a zero cell size, as it
        // returns early without one.
        label->texture_.reset();
    }
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    label->start_ = static_cast<unsigned char>(startChar);
    label->text_ = text;
    label->resize();
    return label;
}

void CharMapLabel::setString(const std::string& text) {
    text_ = text;
    resize();
}

void CharMapLabel::setExtraKerning(float k) {
    kerning_ = k;
    resize();
}

void CharMapLabel::resize() {
    float n = static_cast<float>(text_.size());
    // Kerning goes between cells, not after the last: 3 cells of 10 with kerning -2 give 30 - 4 =
    // 26. A strongly negative kerning could push this below zero, hence the clamp below.
    float w = n > 0 ? n * static_cast<float>(itemWidth_) + (n - 1) * kerning_ : 0;
    setContentSize({std::max(0.0f, w), text_.empty() ? 0.0f : static_cast<float>(itemHeight_)});
}

bool CharMapLabel::cellFor(char c, Rect& out) const {
    if (!texture_) return false;
    auto uc = static_cast<unsigned char>(c);
    int cols = texture_->width() / itemWidth_, rows = texture_->height() / itemHeight_;
    if (uc < start_ || cols <= 0) return false;
    int index = uc - start_;
    if (index >= cols * rows) return false;
    // With 10 x 10 cells on a 100 x 20 picture starting at '0', 'A' has index 65 - 48 = 17, so
    // column 7 of row 1, at (70, 10).
    out = Rect(static_cast<float>(index % cols * itemWidth_), static_cast<float>(index / cols * itemHeight_),
               static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
    return true;
}

void CharMapLabel::draw(Renderer& renderer, const DrawState& self) {
    if (!texture_ || self.color.a == 0) return;
    Size cell{static_cast<float>(itemWidth_), static_cast<float>(itemHeight_)};
    float x = 0;
    for (char c : text_) {
        Rect src;
        if (cellFor(c, src))
            renderer.drawQuad(*texture_, src, self.transform * Affine::translation(x, 0), cell, self.color,
                              getBlendMode(), self.grey);
        // Moves on even when the character has no cell, matching the width resize() counted.
        x += cell.width + kerning_;
    }
}

}  // namespace eng
