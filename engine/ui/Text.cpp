/*
 * Shows text in a TrueType label. The style setters store a value and call refresh, which replaces
 * the label, lays it out through layoutLabel and puts the colour back on it.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace eng::ui {

Text::Text() {
    style_.kind = LabelKind::TrueType;
    rebuild(style_);
}

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    auto t = make<Text>();
    t->setString(text);
    t->style_.font = font;
    t->style_.fontSize = size;
    // Font and size are written straight into the style so that one rebuild covers both.
    t->rebuild(t->style_);
    return t;
}

void Text::refresh() {
    rebuild(style_);
    // The new label does not know the stored colour yet.
    setTextColor(color_);
}

void Text::layoutLabel() {
    TextBase::layoutLabel();
    Node* l = getVirtualRenderer();
    if (!l || (area_.width <= 0 && area_.height <= 0)) return;
    Size ls = l->getContentSize();
    // An area of 200 by 0 with a label of 120 by 30 gives a 200 by 30 box, with the label centred
    // at x 60 for left and 140 for right.
    Size box{std::max(ls.width, area_.width), std::max(ls.height, area_.height)};
    setContentSize(box);
    // The text block sits at the top of its area, placed by its alignment.
    float x = style_.align == TextAlign::Left    ? ls.width * 0.5f
              : style_.align == TextAlign::Right ? box.width - ls.width * 0.5f
                                                : box.width * 0.5f;
    l->setPosition(x, box.height - ls.height * 0.5f);
}

void Text::setFontName(const std::string& font) {
    style_.font = font;
    refresh();
}

void Text::setFontSize(float size) {
    style_.fontSize = size;
    refresh();
}

void Text::setTextAreaSize(Size size) {
    area_ = size;
    style_.maxLineWidth = size.width;
    refresh();
}

void Text::setTextHorizontalAlignment(TextAlign align) {
    style_.align = align;
    refresh();
}

void Text::setTextColor(Color4B color) {
    color_ = color;
    if (Node* l = getVirtualRenderer()) {
        l->setColor({color.r, color.g, color.b});
        l->setOpacity(color.a);
    }
}

}  // namespace eng::ui
