#pragma once
// Where sprites find their pictures. The resources layer installs the
// lookups (texture cache, sprite-frame cache); the scene graph only asks.
// Each lookup returns null when the name is unknown, without logging.

#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

struct SpriteSource {
    // A picture file by asset name ("bg/fight_bg.png").
    std::function<TexturePtr(const std::string& file)> texture;
    // A sprite frame by name ("bullet/bullet_1_1.png").
    std::function<SpriteFramePtr(const std::string& frameName)> frame;
};

// Installs the lookups (an empty member leaves that lookup unanswered).
void setSpriteSource(SpriteSource source);
const SpriteSource& getSpriteSource();

// Asks the installed lookups; null when unknown or not installed.
TexturePtr findTexture(const std::string& file);
SpriteFramePtr findSpriteFrame(const std::string& frameName);

}  // namespace eng
