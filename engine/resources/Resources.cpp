#include "engine/resources/Resources.h"

#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/SpriteSource.h"

namespace eng {
namespace {
int g_hook = 0;
}

void connectResources(bool deterministic) {
    SpriteSource source;
    source.texture = [](const std::string& file) { return TextureCache::getInstance().addImage(file); };
    source.frame = [](const std::string& name) { return SpriteFrameCache::getInstance().findSpriteFrame(name); };
    setSpriteSource(std::move(source));
    Director& director = Director::getInstance();
    if (g_hook) director.removeFrameHook(g_hook);
    g_hook = director.addFrameHook([deterministic] {
        TextureCache& cache = TextureCache::getInstance();
        if (!deterministic) {
            cache.processAsyncCompletions();
            return;
        }
        if (cache.pendingAsyncCount() == 0) return;
        cache.waitForDecodes();
        cache.processAsyncCompletions(1);
    });
}

}  // namespace eng
