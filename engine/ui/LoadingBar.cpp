/*
 * Shows a picture cut to a percentage of its width. Loading a picture sets the frame and the
 * widget's size, setPercent only stores a number, and draw turns both into a strip of the picture
 * and a matching strip of the widget.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>

namespace eng::ui {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& name, float percent) {
    auto bar = make<LoadingBar>();
    bar->loadTexture(name);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    SpriteFramePtr f = loadPicture(name, type, "loading bar \"" + getName() + "\"");
    // A failed load keeps the previous frame and size.
    if (!f) return false;
    setSpriteFrame(std::move(f));
    return true;
}

void LoadingBar::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    if (frame_) setContentSize(pictureSize(*frame_));
}

void LoadingBar::setPercent(float percent) {
    // NaN would pass both comparisons below and be stored, so it becomes 0 first.
    if (std::isnan(percent)) percent = 0;
    percent_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

void LoadingBar::draw(Renderer& renderer, const DrawState& self) {
    if (!frame_ || percent_ <= 0) return;
    Size pic = frame_->rect.size;  // the stored picture, without trim
    Size size = getContentSize();
    // A 200 pixel wide picture in a 100 wide widget at 25 percent gives pw 50 and dw 25.
    float share = percent_ / 100.0f;
    float pw = pic.width * share, dw = size.width * share;
    if (direction_ == Direction::Left) {
        drawPicturePart(renderer, *frame_, Rect(0, 0, pw, pic.height), Rect(0, 0, dw, size.height), self,
                        getBlendMode());
    } else {
        drawPicturePart(renderer, *frame_, Rect(pic.width - pw, 0, pw, pic.height),
                        Rect(size.width - dw, 0, dw, size.height), self, getBlendMode());
    }
}

}  // namespace eng::ui
