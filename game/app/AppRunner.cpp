#include "game/app/AppRunner.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/HostTurn.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LateContent.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/app/DemoScene.h"
#include "game/data/SavePrint.h"
#include "game/fight/FightFx.h"
#include "game/data/UserDataManager.h"
#include "game/store/CallJniUtil.h"
#include "game/store/SandboxHost.h"

namespace fs = std::filesystem;

AppRunner::AppRunner(CommandLine options, std::string programPath)
    : options_(std::move(options)), programPath_(std::move(programPath)), firstScene_(&createDemoScene) {
    eng::tuneAllocator();
}

AppRunner::~AppRunner() = default;

void AppRunner::setTools(std::unique_ptr<Tools> tools) { tools_ = std::move(tools); }

std::string AppRunner::assetFolder(const CommandLine& options, const std::string& programPath) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = fs::absolute(programPath, ec);
    return (exe.parent_path() / "assets").string();
}

namespace {

// SIGTERM or SIGINT asks the run to end the way closing the window does.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void askToStop(int signal) { g_stopSignal = signal; }

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int AppRunner::run() {
    if (options_.help) {
        std::cout << commandLineHelp();
        return 0;
    }
    // First, so the platform keeps to them (SDL adds its own only where
    // none are set) and a signal during start-up still ends the run.
    catchStopSignals();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setAssetRoot(assetFolder(options_, programPath_));
    eng::AssetResolver::install();
    if (!options_.resolve.empty()) return resolveNames();
    if (!outputsWritable()) return 2;
    if (!prepareFolders()) return 2;
    if (options_.printSave) return printSave(std::cout);
    const uint64_t seed = options_.seed ? *options_.seed : eng::clockSeed();
    eng::seedRandom(seed);
    FightFx::setReducedMotion(options_.reducedMotion);
    return loop(seed);
}

int AppRunner::resolveNames() {
    int status = 0;
    for (const std::string& name : options_.resolve) {
        auto r = eng::AssetResolver::resolve(name);
        std::cout << eng::AssetResolver::describe(name, r) << "\n";
        if (r.kind == eng::AssetResolver::Resolution::Kind::Missing) status = 1;
    }
    return status;
}

bool AppRunner::prepareFolders() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::error_code ec;
    if (!fs::is_directory(files.getAssetRoot(), ec))
        eng::log("velmora: asset folder ", files.getAssetRoot(), " does not exist; pictures and sounds will be missing");
    std::string data = options_.dataDir.empty() ? eng::defaultWritableFolder("velmora") : options_.dataDir;
    if (data.empty()) {
        // A shared temporary folder is no place for a player's progress.
        std::cerr << "velmora: no per-user data folder (HOME is not set to an absolute path); "
                     "pass --data-dir DIR to say where to keep the save\n";
        return false;
    }
    files.setWritablePath(data);
    const std::string& folder = files.getWritablePath();
    if (!fs::is_directory(folder, ec)) {
        std::cerr << "velmora: cannot use " << folder << " as the data folder\n";
        return false;
    }
    if (std::string why = unsafeFolder(folder); !why.empty()) {
        std::cerr << "velmora: will not keep the save in " << folder << ": " << why << "\n";
        return false;
    }
    // One game at a time on a folder: two would overwrite each other's progress.
    eng::FileUtils::LockResult lock = eng::FileUtils::lockFolder(folder, UserDataManager::kLockFileName);
    if (lock.heldElsewhere) {
        std::cerr << "velmora: the data folder " << folder << " is in use by another game"
                  << (lock.holderPid > 0 ? " (process " + std::to_string(lock.holderPid) + ")" : std::string())
                  << "; close it or pass another --data-dir\n";
        return false;
    }
    if (!lock.lock) eng::log("velmora: ", lock.error, "; playing on without the folder lock");
    folderLock_ = std::move(lock.lock);
    return true;
}

namespace {
// Why a file asked for could not be written at `path` ("" when it can be,
// as far as can be told before the run).
std::string unwritable(const std::string& path) {
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return "it is a folder";
    // A device or a pipe in the way would be replaced by the file (or, for a
    // pipe nobody reads, hang the write at the end of the run).
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) return "it is not a regular file";
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(dir, ec)) return "there is no folder " + dir.string();
    if (::access(dir.c_str(), W_OK) != 0) return "the folder " + dir.string() + " cannot be written (" + std::strerror(errno) + ")";
    if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return std::string("the file cannot be written (") + std::strerror(errno) + ")";
    return {};
}
}  // namespace

bool AppRunner::outputsWritable() const {
    std::vector<std::pair<std::string, std::string>> outputs;  // option, path
    for (const FrameShot& s : options_.screenshots) outputs.emplace_back("--screenshot", s.path);
    for (const FrameShot& d : options_.dumpUi) outputs.emplace_back("--dump-ui", d.path);
    if (!options_.reportPath.empty()) outputs.emplace_back("--report", options_.reportPath);
    if (!options_.recordFile.empty()) outputs.emplace_back("--record", options_.recordFile);
    for (const auto& [option, path] : outputs)
        if (std::string why = unwritable(path); !why.empty()) {
            std::cerr << "velmora: " << option << " " << path << " cannot be written: " << why << "\n";
            return false;
        }
    std::error_code ec;
    if (!options_.inputFile.empty() && !fs::is_regular_file(options_.inputFile, ec)) {
        std::cerr << "velmora: cannot read input file " << options_.inputFile
                  << (fs::exists(options_.inputFile, ec) ? " (it is not a file)" : " (there is no such file)") << "\n";
        return false;
    }
    return true;
}

std::string AppRunner::unsafeFolder(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    return {};
#else
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::strerror(errno);
    if (st.st_uid != ::geteuid())
        return "it belongs to user " + std::to_string(st.st_uid) + ", not to this user (" +
               std::to_string(::geteuid()) + ")";
    if ((st.st_mode & S_IWOTH) != 0) return "other users may write in it";
    return {};
#endif
}

int AppRunner::loop(uint64_t seed) {
    std::vector<eng::ScriptedEvent> script;
    if (!options_.inputFile.empty()) {
        auto text = eng::FileUtils::readFile(options_.inputFile);
        if (!text) {
            std::cerr << "velmora: cannot read input file " << options_.inputFile << "\n";
            return 2;
        }
        std::string error;
        if (!eng::parseInputScript(*text, options_.inputFile, script, error)) {
            std::cerr << "velmora: " << error << "\n";
            return 2;
        }
    }

    eng::PlatformOptions po;
    po.headless = options_.headless;
    eng::parseRendererRequest(options_.renderer, po.renderer);  // checked by the command line
    std::unique_ptr<eng::Platform> platform = eng::createPlatform(po);
    if (!platform) {
        std::cerr << "velmora: cannot start the " << (po.headless ? "offscreen renderer" : "window")
                  << (po.headless ? "" : " (try --headless)") << "\n";
        return 2;
    }
    eng::giveHostTurn();
    // The sound device opens while the logo shows; the first sound waits for it.
    eng::Audio::setInstance(eng::openAudioInBackground([] { return eng::createSdlAudio(); }));
    eng::ScriptedPlatform scripted(*platform, std::move(script));
    eng::Platform* input = &scripted;
    if (tools_) {
        std::string error;
        input = tools_->wrapInput(options_, scripted, seed, error);
        if (!input) {
            std::cerr << "velmora: " << error << "\n";
            return 2;
        }
    }

    eng::Director& director = eng::Director::getInstance();
    director.reset();
    eng::connectResources(options_.headless);
    director.addFrameHook([&director] {
        if (g_stopSignal != 0) director.end();
    });
    if (options_.lateContent) {
        // The browser build's start on a slow network, its content arriving at that frame.
        eng::LateContent::get().expect();
        director.addFrameHook([&director, at = *options_.lateContent] {
            if (director.getTotalFrames() + 1 >= at) eng::LateContent::get().markArrived();
        });
    }

    const uint64_t last = options_.frames;
    std::vector<FrameShot> pending = options_.screenshots;
    // The run's end: the frame limit, a scripted quit, or the game ending
    // by itself (an autoplayed level, a replay, the quit dialog).
    auto atEnd = [&](uint64_t frame) { return scripted.isQuitting() || frame == last || director.hasEnded(); };
    auto wanted = [&](uint64_t frame) {
        if (scripted.isQuitting()) return true;
        for (const FrameShot& s : pending)
            if (s.frame == frame || (s.frame == 0 && atEnd(frame)) || (s.frame != 0 && s.frame < frame)) return true;
        return false;
    };
    director.setDrawFilter(wanted);
    director.setFrameDrawnHook([&](eng::Platform& p, uint64_t frame) {
        bool end = atEnd(frame);
        // A window may step more than one frame per drawing: take the first
        // drawing at or after the frame asked for.
        std::erase_if(pending, [&](const FrameShot& s) {
            if ((s.frame != 0 && s.frame <= frame) || (s.frame == 0 && end)) {
                p.saveScreenshot(s.path);
                return true;
            }
            return false;
        });
    });

    if (tools_) tools_->started(options_);

    // The host behind the bridge: none (every call falls back) or the local sandbox shop.
    if (options_.host == "sandbox")
        CallJniUtil::setHost(std::make_shared<SandboxHost>());
    else
        CallJniUtil::setHost(std::make_shared<NoHostApp>());
    // A first scene that cannot be built (logged by its factory) ends the
    // run with status 2 before a frame is played.
    const eng::ScenePtr first = firstScene_ ? firstScene_(options_) : nullptr;
    if (first) {
        director.runWithScene(first);
        director.mainLoop(*input, options_.frames);
    }
    if (g_stopSignal != 0)
        eng::log("velmora: ", g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM", " ended the run after frame ",
                 director.getTotalFrames());
    const int status = !first ? 2 : tools_ ? tools_->finished(options_, seed) : 0;
    CallJniUtil::setHost(std::make_shared<NoHostApp>());

    for (const FrameShot& s : pending)
        eng::log("velmora: no screenshot ", s.path, s.frame ? " (the run ended before frame " + std::to_string(s.frame) + ")" : "");

    // Close in order: the scene and its pictures go before the renderer,
    // the renderer before SDL.
    director.reset();
    eng::TextureCache::getInstance().cancelAsync();
    eng::SpriteFrameCache::getInstance().removeAll();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::Audio::setInstance(nullptr);
    if (tools_) tools_->closed();
    platform.reset();
    return status;
}
