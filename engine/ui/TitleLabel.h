#pragma once
// The labels widgets put their words in (button titles). Kept apart so the
// widgets do not care which kind of label draws the text.

#include <string>

#include "engine/scene/Node.h"

namespace eng::ui {

// A TrueType label for `text`; with no font file the default font is used.
NodePtr makeTitleLabel(const std::string& text, const std::string& font, float size);
void updateTitleLabel(Node& label, const std::string& text, const std::string& font, float size);

}  // namespace eng::ui
