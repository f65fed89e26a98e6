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
    const std::string& getFontName() const { return style_.font; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return color_; }
    // Lines wrap at the area's width (0: one line); the widget keeps at
    // least that width so the alignment has room to act.
    void setTextAreaSize(Size size);
    void setTextHorizontalAlignment(TextAlign align);
    TextAlign getTextHorizontalAlignment() const { return style_.align; }

protected:
    void layoutLabel() override;

private:
    void refresh();
    LabelStyle style_;
    Size area_;
    Color4B color_;
};

}  // namespace eng::ui
