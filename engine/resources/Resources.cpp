#include "engine/resources/Resources.h"

#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/SpriteSource.h"

namespace eng {
namespace {
int g_hook = 0;
}

void connectResources() {
    SpriteSource source;
    source.texture = [](const std::string& file) { return TextureCache::getInstance().addImage(file); };
    source.frame = [](const std::string& name) { return SpriteFrameCache::getInstance().findSpriteFrame(name); };
    setSpriteSource(std::move(source));
    Director& director = Director::getInstance();
    if (g_hook) director.removeFrameHook(g_hook);
    g_hook = director.addFrameHook([] { TextureCache::getInstance().processAsyncCompletions(); });
}

}  // namespace eng
