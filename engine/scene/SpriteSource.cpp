/*
 * Keeps one process-wide set of lookups, allocated once and never destroyed, so it can still be
 * asked during static teardown; setSpriteSource replaces the whole set at once.
 */
#include "engine/scene/SpriteSource.h"

namespace eng {
namespace {
SpriteSource& source() {
    static SpriteSource* s = new SpriteSource();
    return *s;
}
}  // namespace

void setSpriteSource(SpriteSource s) { source() = std::move(s); }
const SpriteSource& getSpriteSource() { return source(); }

TexturePtr findTexture(const std::string& file) {
    return source().texture ? source().texture(file) : nullptr;
}

SpriteFramePtr findSpriteFrame(const std::string& frameName) {
    return source().frame ? source().frame(frameName) : nullptr;
}

}  // namespace eng
