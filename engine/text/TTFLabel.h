#pragma once
// A TrueType label: the text is rendered once into a picture whenever text,
// font, size, alignment or wrap width change (never while drawing); the
// node's colour tints it. Lines wrap at the maximum width when one is set.

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRasterizer.h"

namespace eng {

class TTFLabel : public Node {
public:
    TTFLabel();
    static std::shared_ptr<TTFLabel> create(const std::string& text, const std::string& font, float size,
                                            TextAlign align = TextAlign::Left, float maxWidth = 0);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return style_.font; }
    void setFontSize(float size);
    float getFontSize() const { return style_.size; }
    void setAlignment(TextAlign align);
    TextAlign getAlignment() const { return style_.align; }
    // Lines longer than this wrap (0: never).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return style_.maxWidth; }
    // Shorthand for the node colour (the text is white underneath).
    void setTextColor(Color4B color);

    void draw(Renderer& renderer, const DrawState& self) override;

private:
    void rebuild();
    std::string text_;
    TextStyle style_;
    TexturePtr texture_;
};

}  // namespace eng
