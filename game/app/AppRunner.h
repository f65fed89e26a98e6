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

#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/app/CommandLine.h"

namespace eng {
class Platform;
}

class AppRunner {
public:
    // What the development tools (game/devtools) add around the frame
    // loop: a player or a recorder between the platform and the game,
    // scene dumps, the run report. The program plugs them in; the game
    // itself knows only this seam.
    class Tools {
    public:
        virtual ~Tools() = default;
        // Before the director is set up: the input the game is to read
        // (`input` itself or a wrapper around it); null with `error` set
        // stops the run with status 2.
        virtual eng::Platform* wrapInput(const CommandLine& options, eng::Platform& input, uint64_t seed,
                                         std::string& error) = 0;
        // The director is reset; the first scene is about to be built.
        virtual void started(const CommandLine& options) = 0;
        // The frame loop has ended: answers the exit status.
        virtual int finished(const CommandLine& options, uint64_t seed) = 0;
        // Everything of the run is closed but the platform.
        virtual void closed() = 0;
    };
    void setTools(std::unique_ptr<Tools> tools);


    // `programPath` is argv[0] (the default asset folder sits beside it).
    AppRunner(CommandLine options, std::string programPath);
    ~AppRunner();

    // Builds the first scene once the platform, caches and audio are up.
    using SceneFactory = std::function<eng::ScenePtr(const CommandLine&)>;
    void setFirstScene(SceneFactory factory) { firstScene_ = std::move(factory); }
    const SceneFactory& firstScene() const { return firstScene_; }

    // Runs to the end; answers the exit status (see --help).
    int run();

    // The asset folder the options name (or the default beside the program).
    static std::string assetFolder(const CommandLine& options, const std::string& programPath);

private:
    int resolveNames();
    bool prepareFolders();
    // The files asked for (screenshots, dumps, report, recording) can be
    // written and the input script read; false with a message when not.
    bool outputsWritable() const;
    // Why a save folder is unsafe to keep progress in ("" when it is fine).
    static std::string unsafeFolder(const std::string& folder);
    int loop(uint64_t seed);

    CommandLine options_;
    std::string programPath_;
    SceneFactory firstScene_;
    std::unique_ptr<Tools> tools_;
    std::unique_ptr<eng::FileUtils::FolderLock> folderLock_;  // the save folder, ours for the run
};
