/*
 * Shows text with a character map label, gathering the map file, cell size and first character
 * into one style.
 */
#include "engine/ui/TextAtlas.h"

namespace eng::ui {

std::shared_ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startChar) {
    auto t = make<TextAtlas>();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            char startChar) {
    style_.font = charMapFile;
    style_.itemWidth = itemWidth;
    style_.itemHeight = itemHeight;
    style_.startChar = startChar;
    // The text is stored first because rebuild makes the new label from it.
    setString(text);
    rebuild(style_);
}

}  // namespace eng::ui
