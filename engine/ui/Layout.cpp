/*
 * Draws a panel's flat background and, when clipping is on, limits the drawing of its subtree to
 * its content rectangle.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Picture.h"

namespace eng::ui {

Layout::Layout() { setAnchorPoint({0, 0}); }

void Layout::visit(Renderer& renderer, const DrawState& parent) {
    if (!isVisible()) return;
    if (!clipping_) {
        Widget::visit(renderer, parent);
        return;
    }
    // The parent's state does not yet include this node's own transform, so it is multiplied in
    // here.
    Affine world = parent.transform * getNodeToParentTransform();
    renderer.pushClip(world.applyRect(Rect({0, 0}, getContentSize())));
    Widget::visit(renderer, parent);
    renderer.popClip();
}

void Layout::draw(Renderer& renderer, const DrawState& self) {
    if (background_) drawColorRect(renderer, *background_, Rect({0, 0}, getContentSize()), self);
}

}  // namespace eng::ui
