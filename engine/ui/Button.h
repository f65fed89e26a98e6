#pragma once
// A button: normal, pressed and disabled pictures, an optional title, and a
// slight shrink while pressed. Touches report through the widget listener;
// the game acts on "ended".

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    Button();
    static std::shared_ptr<Button> create() { return make<Button>(); }
    // Pressed and disabled default to the normal picture when empty.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "",
                                          TextureResType type = TextureResType::Auto);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Auto);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Auto);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Auto);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Auto);
    void setPictures(SpriteFramePtr normal, SpriteFramePtr pressed, SpriteFramePtr disabled);

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }

    // The shrink to 95 % while pressed (drawing only: the touch area stays).
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    static constexpr float kPressedScale = 0.95f;

    // The title, a label centred on the button; built on first use.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleSize_; }
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return titleColor_; }
    // The label node showing the title (null until a title is set).
    Node* getTitleRenderer() const { return title_.get(); }

    // The picture drawn in the current state.
    const SpriteFramePtr& currentPicture() const;

    using Widget::visit;
    void setContentSize(Size size) override;
    void visit(Renderer& renderer, const DrawState& parent) override;
    void draw(Renderer& renderer, const DrawState& self) override;

private:
    void rebuildTitle();
    void fitToNormal();

    SpriteFramePtr normal_, pressed_, disabled_;
    bool scale9_ = false;
    Rect capInsets_;
    bool pressedAction_ = true;
    std::string titleText_, titleFont_;
    float titleSize_ = 24;
    Color3B titleColor_ = Color3B::white();
    NodePtr title_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace eng::ui
