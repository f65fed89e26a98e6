#pragma once
// Shared start-up of the example programs: a window, or with --headless the
// offscreen backend; --frames N stops after N frames; --screenshot PATH
// writes the last frame. Each example only builds its scene (and may say
// how the run went once `run` returns).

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

struct Args {
    eng::PlatformOptions platform;
    uint64_t frames = 0;  // 0: until the window closes
    std::string shot;     // --screenshot: where the last frame goes
};

// Reads --headless, --frames N and --screenshot PATH (also spelt --shot); a
// headless run without --frames lasts `headlessFrames`. False, after the
// usage line, for anything else.
inline bool parseArgs(int argc, char** argv, uint64_t headlessFrames, Args& out) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) {
            out.platform.headless = true;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            out.frames = std::strtoull(argv[++i], nullptr, 10);
        } else if ((!std::strcmp(argv[i], "--screenshot") || !std::strcmp(argv[i], "--shot")) && i + 1 < argc) {
            out.shot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--screenshot PATH]\n", argv[0]);
            return false;
        }
    }
    if (out.platform.headless && out.frames == 0) out.frames = headlessFrames;
    return true;
}

// Draws the last frame and writes it to --screenshot's path, when one is
// asked for (call after the director's reset).
inline void shootLastFrame(const Args& args) {
    eng::Director& director = eng::Director::getInstance();
    const uint64_t last = args.frames;
    director.setDrawFilter([last](uint64_t f) { return f == last; });
    director.setFrameDrawnHook([shot = args.shot, last](eng::Platform& p, uint64_t f) mutable {
        if (!shot.empty() && f >= last && last > 0) {
            p.saveScreenshot(shot);
            shot.clear();
        }
    });
}

// Runs the scene `build` makes (null: the example could not be built, exit
// status 1) until the window closes or the frames are done; a headless run
// without --frames lasts `headlessFrames`.
inline int run(int argc, char** argv, uint64_t headlessFrames, const std::function<eng::ScenePtr(const Args&)>& build) {
    Args args;
    if (!parseArgs(argc, argv, headlessFrames, args)) return 2;
    eng::PlatformOptions options = args.platform;
    auto platform = eng::createPlatform(options);
    if (!platform) return 1;
    // The build's content folder: examples live in build/examples/.
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    eng::FileUtils::getInstance().setAssetRoot(ec ? "assets" : (exe.parent_path().parent_path() / "assets").string());
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    eng::connectResources();
    shootLastFrame(args);
    eng::ScenePtr scene = build(args);
    if (scene) {
        director.runWithScene(scene);
        director.mainLoop(*platform, args.frames);
    }
    director.reset();
    eng::SpriteFrameCache::getInstance().removeAll();
    eng::TextureCache::getInstance().removeAllTextures();
    return scene ? 0 : 1;
}

inline int run(int argc, char** argv, const std::function<eng::ScenePtr()>& build) {
    return run(argc, argv, 120, [&build](const Args&) { return build(); });
}

}  // namespace example
