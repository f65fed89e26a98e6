#pragma once
// The program around the game: reads the command line's effects (asset
// root, writable folder, seed, screenshots, scripted input), opens the
// window or the headless backend and the audio, runs the frame loop, and
// closes everything in order. The game's start-up plugs in as the first
// scene; until it exists the engine demo scene runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "game/app/CommandLine.h"

class AppRunner {
public:
    // `programPath` is argv[0] (the default asset folder sits beside it).
    AppRunner(CommandLine options, std::string programPath);
    ~AppRunner();

    // Builds the first scene once the platform, caches and audio are up.
    using SceneFactory = std::function<eng::ScenePtr(const CommandLine&)>;
    void setFirstScene(SceneFactory factory) { firstScene_ = std::move(factory); }

    // Runs to the end; answers the exit status (see --help).
    int run();

    // The asset folder the options name (or the default beside the program).
    static std::string assetFolder(const CommandLine& options, const std::string& programPath);

private:
    int resolveNames();
    bool prepareFolders();
    int loop(uint64_t seed);

    CommandLine options_;
    std::string programPath_;
    SceneFactory firstScene_;
};
