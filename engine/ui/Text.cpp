#include "engine/ui/Text.h"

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

void Text::setFontName(const std::string& font) {
    spec_.font = font;
    rebuild(spec_);
    setTextColor(color_);
}

void Text::setFontSize(float size) {
    spec_.fontSize = size;
    rebuild(spec_);
    setTextColor(color_);
}

void Text::setTextColor(Color4B color) {
    color_ = color;
    if (Node* l = getVirtualRenderer()) {
        l->setColor({color.r, color.g, color.b});
        l->setOpacity(color.a);
    }
}

}  // namespace eng::ui
