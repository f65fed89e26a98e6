#pragma once
// A progress bar: the picture shown from one edge up to a percentage.

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    // Left: fills from the left edge (the usual); Right: from the right edge.
    enum class Direction { Left, Right };

    LoadingBar() = default;
    static std::shared_ptr<LoadingBar> create() { return make<LoadingBar>(); }
    static std::shared_ptr<LoadingBar> create(const std::string& name, float percent = 0);

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::Auto);
    void setSpriteFrame(SpriteFramePtr frame);

    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    void draw(Renderer& renderer, const DrawState& self) override;

private:
    SpriteFramePtr frame_;
    float percent_ = 100;
    Direction direction_ = Direction::Left;
};

using LoadingBarPtr = std::shared_ptr<LoadingBar>;

}  // namespace eng::ui
