#pragma once
// A character-map label: one picture holds equal cells, row by row, for
// consecutive characters from `startChar` on ("0123456789" digit strips).
// Characters outside the map leave an empty cell.

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class CharMapLabel : public Node {
public:
    CharMapLabel();
    static std::shared_ptr<CharMapLabel> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                                int itemHeight, char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Extra room between cells (may be negative).
    void setExtraKerning(float k);
    float getExtraKerning() const { return kerning_; }

    // The page rectangle of a character, or false when it has no cell.
    bool cellFor(char c, Rect& out) const;

    void draw(Renderer& renderer, const DrawState& self) override;

private:
    void resize();
    std::string text_;
    TexturePtr texture_;
    int itemWidth_ = 0, itemHeight_ = 0;
    unsigned char start_ = '0';
    float kerning_ = 0;
};

}  // namespace eng
