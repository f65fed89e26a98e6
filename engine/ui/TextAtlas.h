#pragma once
// A text widget drawn from a character map: one picture holding glyphs of
// equal size in character order from `startChar`.

#include "engine/ui/TextBase.h"

namespace eng::ui {

class TextAtlas : public TextBase {
public:
    TextAtlas() = default;
    static std::shared_ptr<TextAtlas> create() { return make<TextAtlas>(); }
    static std::shared_ptr<TextAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startChar);

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     char startChar);

private:
    LabelStyle style_ = withKind(LabelKind::CharMap);
};

}  // namespace eng::ui
