/*
 * Shows text as a single textured quad holding the whole rendered string. The setters compare
 * first and call rebuild() only on a real change, since that renders the text and creates a
 * texture again. draw() then uses the stored result.
 */
#include "engine/text/TTFLabel.h"

#include "engine/resources/TextureCache.h"

namespace eng {

TTFLabel::TTFLabel() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<TTFLabel> TTFLabel::create(const std::string& text, const std::string& font, float size,
                                           TextAlign align, float maxWidth) {
    auto label = make<TTFLabel>();
    label->style_ = TextStyle{font, size, align, maxWidth};
    label->text_ = text;
    // Style and text are set directly so that the text is rendered once, not once per setter.
    label->rebuild();
    return label;
}

void TTFLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void TTFLabel::setFontName(const std::string& font) {
    if (font == style_.font) return;
    style_.font = font;
    rebuild();
}

void TTFLabel::setFontSize(float size) {
    if (size == style_.size) return;
    style_.size = size;
    rebuild();
}

void TTFLabel::setAlignment(TextAlign align) {
    if (align == style_.align) return;
    style_.align = align;
    rebuild();
}

void TTFLabel::setMaxLineWidth(float width) {
    if (width == style_.maxWidth) return;
    style_.maxWidth = width;
    rebuild();
}

// Splits the colour into node colour and opacity; the texture stays as it is, so recolouring needs
// no rebuild().
void TTFLabel::setTextColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void TTFLabel::rebuild() {
    texture_.reset();
    std::optional<Image> img = textRasterizer().render(text_, style_);
    if (!img) {
        // Without a picture, non-empty text still takes the height of one line at zero width,
        // while empty text takes no room.
        setContentSize({0, text_.empty() ? 0 : textRasterizer().lineHeight(style_)});
        return;
    }
    texture_ = TextureCache::getInstance().createTexture("text:" + text_.substr(0, 32), *img);
    setContentSize({static_cast<float>(img->width), static_cast<float>(img->height)});
}

void TTFLabel::draw(Renderer& renderer, const DrawState& self) {
    if (!texture_ || self.color.a == 0) return;
    // The whole texture is stretched over the content size, which rebuild() set to the picture's
    // own pixels.
    renderer.drawQuad(*texture_, Rect({0, 0}, texture_->size()), self.transform, getContentSize(), self.color,
                      getBlendMode(), self.grey);
}

}  // namespace eng
