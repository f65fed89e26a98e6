#include "engine/resources/Resources.h"

#include <limits>

#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/SpriteSource.h"

namespace eng {
namespace {
int g_hook = 0;

// Making a page (its upload) takes milliseconds for a big one: a frame makes
// the pages decoded so far until this much time has gone, so a burst of
// finished pages (a screen's head start behind the logo) never holds up a
// frame. The browser build keeps its own pacing (its pages are made as they
// arrive, in turns of its own).
#if defined(__EMSCRIPTEN__)
constexpr double kPageBudgetSeconds = std::numeric_limits<double>::infinity();
#else
constexpr double kPageBudgetSeconds = 0.004;
#endif
}  // namespace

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
            cache.processAsyncCompletions(std::numeric_limits<int>::max(), kPageBudgetSeconds);
            return;
        }
        if (cache.pendingAsyncCount() == 0) return;
        cache.waitForDecodes();
        cache.processAsyncCompletions(1);
    });
}

}  // namespace eng
