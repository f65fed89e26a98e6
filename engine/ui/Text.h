#pragma once
// A TrueType text widget.

#include "engine/ui/TextBase.h"

namespace eng::ui {

class Text : public TextBase {
public:
    Text();
    static std::shared_ptr<Text> create() { return make<Text>(); }
    static std::shared_ptr<Text> create(const std::string& text, const std::string& font, float size);

    void setFontName(const std::string& font);
    const std::string& getFontName() const { return spec_.font; }
    void setFontSize(float size);
    float getFontSize() const { return spec_.fontSize; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return color_; }

private:
    LabelSpec spec_;
    Color4B color_;
};

}  // namespace eng::ui
