/*
 * Draws a button whose picture follows its state, with an optional title label as a child node.
 * The content size comes from the normal picture unless nine-slice drawing is on, and each size
 * change centres the title again. Title text, font and size go through rebuildTitle(), which
 * replaces the label; colour is applied to the existing one. visit() adds the pressed shrink
 * before the usual widget traversal, and draw() paints the picture chosen by currentPicture().
 */
#include "engine/ui/Button.h"

#include "engine/ui/LabelFactory.h"

namespace eng::ui {

Button::Button() { setTouchEnabled(true); }

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, TextureResType type) {
    auto b = make<Button>();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    // An empty name leaves the slot as it was, so reloading with a new normal picture alone keeps
    // the earlier pressed and disabled ones.
    if (!pressed.empty()) loadTexturePressed(pressed, type);
    if (!disabled.empty()) loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    // A picture that fails to load leaves the previous one and the size in place.
    if (SpriteFramePtr f = loadPicture(name, type, "button \"" + getName() + "\"")) {
        normal_ = std::move(f);
        fitToNormal();
    }
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (SpriteFramePtr f = loadPicture(name, type, "button \"" + getName() + "\"")) pressed_ = std::move(f);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (SpriteFramePtr f = loadPicture(name, type, "button \"" + getName() + "\"")) disabled_ = std::move(f);
}

void Button::setPictures(SpriteFramePtr normal, SpriteFramePtr pressed, SpriteFramePtr disabled) {
    // Unlike the load functions, this replaces all three slots, so a null clears one.
    normal_ = std::move(normal);
    pressed_ = std::move(pressed);
    disabled_ = std::move(disabled);
    fitToNormal();
}

void Button::fitToNormal() {
    // In nine-slice mode the size belongs to the caller and the picture stretches to it. Turning
    // the mode off snaps the size back to the picture's.
    if (normal_ && !scale9_) setContentSize(pictureSize(*normal_));
    if (title_) title_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (title_) title_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void Button::setScale9Enabled(bool on) {
    scale9_ = on;
    fitToNormal();
}

const SpriteFramePtr& Button::currentPicture() const {
    // A disabled button never shows the pressed picture; without a disabled picture it falls
    // through to the normal one.
    if (!isEnabled() && disabled_) return disabled_;
    if (isHighlighted() && isEnabled() && pressed_) return pressed_;
    return normal_;
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    rebuildTitle();
}

void Button::setTitleFontName(const std::string& font) {
    titleFont_ = font;
    rebuildTitle();
}

void Button::setTitleFontSize(float size) {
    titleSize_ = size;
    rebuildTitle();
}

void Button::setTitleColor(Color3B color) {
    titleColor_ = color;
    if (title_) title_->setColor(color);
}

void Button::rebuildTitle() {
    // The old label must leave the children before its pointer is dropped, or it would go on being
    // drawn under the new one.
    if (title_) title_->removeFromParent();
    title_.reset();
    if (titleText_.empty()) return;
    LabelStyle style;
    style.font = titleFont_;
    style.fontSize = titleSize_;
    title_ = makeLabel(style, titleText_);
    if (!title_) return;
    addChild(title_, 1);
    // The label is a new node, so colour and position have to be set again.
    title_->setColor(titleColor_);
    title_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void Button::visit(Renderer& renderer, const DrawState& parent) {
    if (!(pressedAction_ && isHighlighted() && isEnabled())) {
        Widget::visit(renderer, parent);
        return;
    }
    // Shrink about the anchor, which sits at the position in the parent's space.
    Vec2 p = getPosition();
    DrawState shrunk = parent;
    // Scaling is done around p: with p.x = 100, a point at 120 moves to 100 + 0.95 * 20 = 119,
    // while p itself stays put. Changing the parent state rather than the node makes the title
    // shrink too.
    shrunk.transform = parent.transform * Affine::translation(p.x, p.y) *
                       Affine::scaling(kPressedScale, kPressedScale) * Affine::translation(-p.x, -p.y);
    Widget::visit(renderer, shrunk);
}

void Button::draw(Renderer& renderer, const DrawState& self) {
    const SpriteFramePtr& pic = currentPicture();
    if (!pic) return;
    if (scale9_) drawNineSlice(renderer, *pic, capInsets_, getContentSize(), self, getBlendMode());
    else drawPicture(renderer, *pic, getContentSize(), self, getBlendMode());
}

}  // namespace eng::ui
