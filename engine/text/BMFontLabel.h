#pragma once
// A label drawn with a bitmap font (BMFont ".fnt" and its page pictures).
// A missing font is logged once and the label stays empty.

#include <string>

#include "engine/scene/Node.h"
#include "engine/text/BitmapFont.h"

namespace eng {

class BMFontLabel : public Node {
public:
    BMFontLabel();
    static std::shared_ptr<BMFontLabel> create(const std::string& text, const std::string& fntFile,
                                               TextAlign align = TextAlign::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setAlignment(TextAlign align);
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

    void draw(Renderer& renderer, const DrawState& self) override;

private:
    void relayout();
    std::string text_;
    std::string fntFile_;
    TextAlign align_ = TextAlign::Left;
    std::shared_ptr<const BitmapFont> font_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace eng
