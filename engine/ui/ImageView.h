#pragma once
// A picture widget; with nine-slice on, the picture stretches to the
// widget's size and keeps its corners (cap insets).

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    ImageView() = default;
    static std::shared_ptr<ImageView> create() { return make<ImageView>(); }
    static std::shared_ptr<ImageView> create(const std::string& name, TextureResType type = TextureResType::Auto);

    // Shows another picture; without nine-slice the size follows it. A
    // missing picture is logged and the old one stays.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::Auto);
    void setSpriteFrame(SpriteFramePtr frame);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    // Picture pixels from the picture's top-left corner.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void draw(Renderer& renderer, const DrawState& self) override;

private:
    SpriteFramePtr frame_;
    bool scale9_ = false;
    Rect capInsets_;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

// The nine-slice image of the pickers' selection boxes: an ImageView with
// nine-slice on, sized at creation.
std::shared_ptr<ImageView> createNineSlice(const std::string& name, const Rect& capInsets, Size size);

}  // namespace eng::ui
