/*
 * Holds a string and the label showing it: setString updates the label in place, rebuild replaces
 * it, and both then run layoutLabel.
 */
#include "engine/ui/TextBase.h"

namespace eng::ui {

void TextBase::setString(const std::string& text) {
    text_ = text;
    if (label_) {
        setLabelText(*label_, text_);
        layoutLabel();
    }
}

void TextBase::rebuild(const LabelStyle& style) {
    if (label_) label_->removeFromParent();
    label_ = makeLabel(style, text_);
    // Without a label the text stays stored for the next rebuild.
    if (!label_) return;
    addChild(label_);
    layoutLabel();
}

void TextBase::layoutLabel() {
    Size s = label_->getContentSize();
    s.width *= label_->getScaleX();
    s.height *= label_->getScaleY();
    setContentSize(s);
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(s.width * 0.5f, s.height * 0.5f);
}

}  // namespace eng::ui
