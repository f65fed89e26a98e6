/*
 * Shows a string as textured quads cut from a bitmap font's pages. Changes of text, font or
 * alignment go through relayout(), which places the glyphs and sets the content size, so draw()
 * just walks the finished list.
 */
#include "engine/text/BMFontLabel.h"

namespace eng {

BMFontLabel::BMFontLabel() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<BMFontLabel> BMFontLabel::create(const std::string& text, const std::string& fntFile,
                                                 TextAlign align) {
    auto label = make<BMFontLabel>();
    label->text_ = text;
    label->align_ = align;
    label->setFntFile(fntFile);
    return label;
}

void BMFontLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void BMFontLabel::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = BitmapFont::load(fntFile);
    relayout();
}

void BMFontLabel::setAlignment(TextAlign align) {
    align_ = align;
    relayout();
}

void BMFontLabel::relayout() {
    // Cleared before the font check, so a label whose font failed to load reports no glyphs left
    // over from the previous one.
    glyphs_.clear();
    if (!font_) {
        setContentSize({});
        return;
    }
    Size size;
    glyphs_ = layoutBitmapText(*font_, text_, align_, &size);
    setContentSize(size);
}

void BMFontLabel::draw(Renderer& renderer, const DrawState& self) {
    if (!font_ || self.color.a == 0) return;
    for (const PlacedGlyph& g : glyphs_) {
        // The index needs no check here: parse() rejects a font with a glyph on an undeclared
        // page, and load() fills pages in the same order.
        const TexturePtr& page = font_->pages[static_cast<size_t>(g.page)];
        renderer.drawQuad(*page, g.src, self.transform * Affine::translation(g.dst.origin.x, g.dst.origin.y),
                          g.dst.size, self.color, getBlendMode(), self.grey);
    }
}

}  // namespace eng
