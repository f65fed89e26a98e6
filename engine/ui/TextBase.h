#pragma once
// What the three text widgets share: a string shown by a label child that
// is centred in the widget, whose size follows the label.

#include <string>

#include "engine/ui/LabelFactory.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class TextBase : public Widget {
public:
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The label node drawing the text (null before any font is set).
    Node* getVirtualRenderer() const { return label_.get(); }

protected:
    void rebuild(const LabelStyle& style);
    // Sizes the widget to the label and centres the label in it.
    virtual void layoutLabel();

private:
    std::string text_;
    NodePtr label_;
};

}  // namespace eng::ui
