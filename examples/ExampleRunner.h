#pragma once
// Shared start-up of the example programs: a window, or with --headless the
// offscreen backend; --frames N stops after N frames; --screenshot PATH
// writes the last frame. Each example only builds its scene.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"

namespace example {

inline int run(int argc, char** argv, const std::function<eng::ScenePtr()>& build) {
    eng::PlatformOptions options;
    uint64_t frames = 0;
    std::string shot;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) {
            options.headless = true;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::strtoull(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) {
            shot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--screenshot PATH]\n", argv[0]);
            return 2;
        }
    }
    if (options.headless && frames == 0) frames = 120;
    auto platform = eng::createPlatform(options);
    if (!platform) return 1;
    // The build's content folder: examples live in build/examples/.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    eng::FileUtils::getInstance().setAssetRoot(ec ? "assets" : (exe.parent_path().parent_path() / "assets").string());
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    eng::connectResources();
    director.setDrawFilter([frames](uint64_t f) { return f == frames; });
    director.setFrameDrawnHook([&](eng::Platform& p, uint64_t f) {
        if (!shot.empty() && f >= frames && frames > 0) {
            p.saveScreenshot(shot);
            shot.clear();
        }
    });
    director.runWithScene(build());
    director.mainLoop(*platform, frames);
    director.reset();
    eng::SpriteFrameCache::getInstance().removeAll();
    eng::TextureCache::getInstance().removeAllTextures();
    return 0;
}

}  // namespace example
