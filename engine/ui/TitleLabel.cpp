#include "engine/ui/TitleLabel.h"

namespace eng::ui {

// Until the TrueType labels are in, titles are placeholders that keep the
// tree's shape (and their text for tests).
namespace {
class TextHolder : public Node {
public:
    std::string text;
};
}  // namespace

NodePtr makeTitleLabel(const std::string& text, const std::string&, float) {
    auto n = make<TextHolder>();
    n->text = text;
    return n;
}

void updateTitleLabel(Node& label, const std::string& text, const std::string&, float) {
    if (auto* h = dynamic_cast<TextHolder*>(&label)) h->text = text;
}

}  // namespace eng::ui
