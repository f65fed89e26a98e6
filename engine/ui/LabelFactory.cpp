#include "engine/ui/LabelFactory.h"

namespace eng::ui {

namespace {
// Keeps the words (and the tree's shape) until drawn text is wired in.
class TextHolder : public Node {
public:
    std::string text;
};
}  // namespace

NodePtr makeLabel(const LabelSpec&, const std::string& text) {
    auto n = make<TextHolder>();
    n->setAnchorPoint({0.5f, 0.5f});
    n->text = text;
    return n;
}

void setLabelText(Node& label, const std::string& text) {
    if (auto* h = dynamic_cast<TextHolder*>(&label)) h->text = text;
}

const std::string& getLabelText(const Node& label) {
    static const std::string none;
    auto* h = dynamic_cast<const TextHolder*>(&label);
    return h ? h->text : none;
}

}  // namespace eng::ui
