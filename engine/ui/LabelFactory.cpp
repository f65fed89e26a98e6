/*
 * Builds one of three label classes from a style, and later reads or changes its words. Callers
 * hold a plain Node, so the text functions find the class by trying dynamic casts in turn. A
 * further kind needs a branch in all three functions.
 */
#include "engine/ui/LabelFactory.h"

#include "engine/text/BMFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TTFLabel.h"

namespace eng::ui {

NodePtr makeLabel(const LabelStyle& style, const std::string& text) {
    switch (style.kind) {
        case LabelKind::TrueType:
            return TTFLabel::create(text, style.font, style.fontSize, style.align, style.maxLineWidth);
        case LabelKind::BMFont:
            return BMFontLabel::create(text, style.font, style.align);
        case LabelKind::CharMap:
            return CharMapLabel::create(text, style.font, style.itemWidth, style.itemHeight, style.startChar);
    }
    return nullptr;
}

// A node of another class is left unchanged, without an error.
void setLabelText(Node& label, const std::string& text) {
    if (auto* t = dynamic_cast<TTFLabel*>(&label)) t->setString(text);
    else if (auto* b = dynamic_cast<BMFontLabel*>(&label)) b->setString(text);
    else if (auto* c = dynamic_cast<CharMapLabel*>(&label)) c->setString(text);
}

const std::string& getLabelText(const Node& label) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (auto* t = dynamic_cast<const TTFLabel*>(&label)) return t->getString();
    if (auto* b = dynamic_cast<const BMFontLabel*>(&label)) return b->getString();
    if (auto* c = dynamic_cast<const CharMapLabel*>(&label)) return c->getString();
    return none;
}

}  // namespace eng::ui
