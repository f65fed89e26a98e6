/*
 * Shows text in a bitmap font label, which is built anew whenever a font file is set.
 */
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
    auto t = make<TextBMFont>();
    t->setString(text);
    t->setFntFile(fntFile);
    return t;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    style_.font = fntFile;
    rebuild(style_);
}

}  // namespace eng::ui
