/*
 * Holds one sprite frame and draws it either whole or as nine slices. Loading ends in
 * setSpriteFrame, where the widget's size follows the picture unless nine-slice is on. With no
 * frame, draw does nothing.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

std::shared_ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    auto v = make<ImageView>();
    v->loadTexture(name, type);
    return v;
}

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    SpriteFramePtr f = loadPicture(name, type, "image view \"" + getName() + "\"");
    if (!f) return false;
    setSpriteFrame(std::move(f));
    return true;
}

void ImageView::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    if (frame_ && !scale9_) setContentSize(pictureSize(*frame_));
}

void ImageView::setScale9Enabled(bool on) {
    scale9_ = on;
    // Turning nine-slice off gives up the stretched size for the picture's own.
    if (!on && frame_) setContentSize(pictureSize(*frame_));
}

void ImageView::draw(Renderer& renderer, const DrawState& self) {
    if (!frame_) return;
    if (scale9_) drawNineSlice(renderer, *frame_, capInsets_, getContentSize(), self, getBlendMode());
    else drawPicture(renderer, *frame_, getContentSize(), self, getBlendMode());
}

std::shared_ptr<ImageView> createNineSlice(const std::string& name, const Rect& capInsets, Size size) {
    auto v = make<ImageView>();
    v->setScale9Enabled(true);
    v->setCapInsets(capInsets);
    v->loadTexture(name);
    // Nine-slice is already on, so loading leaves the size alone; the requested size holds even
    // when the picture is missing.
    v->setContentSize(size);
    return v;
}

}  // namespace eng::ui
