#pragma once
// A panel: a widget that holds others, with an optional background colour
// and optional clipping of its children to its content rectangle.

#include <optional>

#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    Layout();
    static std::shared_ptr<Layout> create() { return make<Layout>(); }

    // A flat colour behind the children; none by default.
    void setBackGroundColor(Color4B color) { background_ = color; }
    void removeBackGroundColor() { background_.reset(); }
    const std::optional<Color4B>& getBackGroundColor() const { return background_; }

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    using Widget::visit;
    void visit(Renderer& renderer, const DrawState& parent) override;
    void draw(Renderer& renderer, const DrawState& self) override;

private:
    std::optional<Color4B> background_;
    bool clipping_ = false;
};

using LayoutPtr = std::shared_ptr<Layout>;

}  // namespace eng::ui
