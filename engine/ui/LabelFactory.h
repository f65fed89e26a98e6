#pragma once
// The labels widgets put their words in: TrueType text, bitmap fonts and
// character maps. Widgets talk to labels only through here, so they do not
// care how the text is drawn.

#include <string>

#include "engine/scene/Node.h"

namespace eng::ui {

enum class LabelKind { TrueType, BMFont, CharMap };

struct LabelSpec {
    LabelKind kind = LabelKind::TrueType;
    std::string font;     // .ttf file, .fnt file, or the character-map picture
    float fontSize = 24;  // TrueType only
    int itemWidth = 0, itemHeight = 0;  // character map only
    char startChar = '0';               // character map only
};

inline LabelSpec withKind(LabelKind kind) {
    LabelSpec s;
    s.kind = kind;
    return s;
}

// A label node showing `text`, centred on its position.
NodePtr makeLabel(const LabelSpec& spec, const std::string& text);
void setLabelText(Node& label, const std::string& text);
const std::string& getLabelText(const Node& label);

}  // namespace eng::ui
