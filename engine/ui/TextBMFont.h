#pragma once
// A text widget drawn with a bitmap font (.fnt file and its pages).

#include "engine/ui/TextBase.h"

namespace eng::ui {

class TextBMFont : public TextBase {
public:
    TextBMFont() = default;
    static std::shared_ptr<TextBMFont> create() { return make<TextBMFont>(); }
    static std::shared_ptr<TextBMFont> create(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return style_.font; }

private:
    LabelStyle style_ = withKind(LabelKind::BMFont);
};

}  // namespace eng::ui
