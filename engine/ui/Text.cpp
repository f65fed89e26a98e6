#include "engine/ui/Text.h"

#include <algorithm>

namespace eng::ui {

Text::Text() {
    spec_.kind = LabelKind::TrueType;
    rebuild(spec_);
}

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    auto t = make<Text>();
    t->setString(text);
    t->spec_.font = font;
    t->spec_.fontSize = size;
    t->rebuild(t->spec_);
    return t;
}

void Text::refresh() {
    rebuild(spec_);
    setTextColor(color_);
}

void Text::layoutLabel() {
    TextBase::layoutLabel();
    Node* l = getVirtualRenderer();
    if (!l || (area_.width <= 0 && area_.height <= 0)) return;
    Size ls = l->getContentSize();
    Size box{std::max(ls.width, area_.width), std::max(ls.height, area_.height)};
    setContentSize(box);
    // The text block sits at the top of its area, placed by its alignment.
    float x = spec_.align == TextAlign::Left    ? ls.width * 0.5f
              : spec_.align == TextAlign::Right ? box.width - ls.width * 0.5f
                                                : box.width * 0.5f;
    l->setPosition(x, box.height - ls.height * 0.5f);
}

void Text::setFontName(const std::string& font) {
    spec_.font = font;
    refresh();
}

void Text::setFontSize(float size) {
    spec_.fontSize = size;
    refresh();
}

void Text::setTextAreaSize(Size size) {
    area_ = size;
    spec_.maxLineWidth = size.width;
    refresh();
}

void Text::setTextHorizontalAlignment(TextAlign align) {
    spec_.align = align;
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
