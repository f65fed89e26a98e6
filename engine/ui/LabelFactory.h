#pragma once
// The labels widgets put their words in: TrueType text, bitmap fonts and
// character maps. Widgets talk to labels only through here, so they do not
// care how the text is drawn.

#include <string>

#include "engine/scene/Node.h"
#include "engine/text/TextAlign.h"

namespace eng::ui {

enum class LabelKind { TrueType, BMFont, CharMap };

struct LabelStyle {
    LabelKind kind = LabelKind::TrueType;
    std::string font;     // .ttf file, .fnt file, or the character-map picture
    float fontSize = 24;  // TrueType only
    TextAlign align = TextAlign::Center;  // TrueType and bitmap fonts
    float maxLineWidth = 0;               // TrueType only: wrap longer lines (0 never)
    int itemWidth = 0, itemHeight = 0;  // character map only
    char startChar = '0';               // character map only
};

inline LabelStyle withKind(LabelKind kind) {
    LabelStyle s;
    s.kind = kind;
    return s;
}

// A label node showing `text`, centred on its position.
NodePtr makeLabel(const LabelStyle& style, const std::string& text);
void setLabelText(Node& label, const std::string& text);
const std::string& getLabelText(const Node& label);

}  // namespace eng::ui
