#pragma once
// Runs the game: the running scene, the fixed 1/60 s step, global pause,
// background and foreground, and the frame loop over a Platform.
//
// One displayed frame (runFrame): poll input -> hand touches and keys to the
// listeners -> frame hooks (async completions) -> fixed steps (steps, timers,
// actions; skipped while paused) -> draw when wanted -> swap in a scene asked
// for with replaceScene. In a window the loop paces itself to the display and
// runs whole fixed steps to catch up, at most kMaxStepsPerFrame per displayed
// frame; headless it runs exactly one step per call, as fast as possible.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/platform/Platform.h"

namespace eng {

class Scene;
class Scheduler;
class EventDispatcher;
using ScenePtr = std::shared_ptr<Scene>;

class Director {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr int kMaxStepsPerFrame = 4;
    static constexpr Size kDesignSize{720.0f, 1280.0f};

    // The one director; never destroyed.
    static Director& getInstance();

    Size getDesignSize() const { return kDesignSize; }
    Size getVisibleSize() const { return kDesignSize; }
    Vec2 getVisibleOrigin() const { return {}; }

    // --- scenes ------------------------------------------------------------
    // Starts the first scene at once.
    void runWithScene(ScenePtr scene);
    // Replaces the running scene at the end of the current frame (the last
    // call in a frame wins). With no running scene it acts as runWithScene.
    void replaceScene(ScenePtr scene);
    Scene* getRunningScene() const { return running_.get(); }
    const ScenePtr& getRunningScenePtr() const { return running_; }
    bool hasPendingScene() const { return next_ != nullptr; }

    // --- time --------------------------------------------------------------
    // Global pause: steps, timers and actions stop; drawing and touch go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stops (restarts) the frame loop's steps and drawing; input is still
    // read so the loop notices the return to the foreground.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Ends the loop after the current frame and lets the scene go.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    // Fixed steps taken since the start (paused ones included).
    uint64_t getTotalFrames() const { return frames_; }
    // Wall time of the simulation steps the last frame took, and how many
    // (a window takes 0, 1 or a few a frame): the step alone, without
    // drawing or waiting for the display. Frame hooks see the frame before.
    double lastFrameStepSeconds() const { return lastStepSeconds_; }
    int lastFrameSteps() const { return lastSteps_; }

    // --- loop --------------------------------------------------------------
    // One displayed frame on `platform` (see above).
    void runFrame(Platform& platform);
    // Runs frames until end() (or `maxFrames` fixed steps when not 0).
    void mainLoop(Platform& platform, uint64_t maxFrames = 0);
    // One fixed step without a platform: frame hooks, then the scheduler.
    void stepOnce();

    // Called every displayed frame on the main thread, paused or not (the
    // texture cache delivers finished loads here). Returns an id for removal.
    int addFrameHook(std::function<void()> hook);
    void removeFrameHook(int id);

    // Headless runs draw only the frames this approves (by the frame number
    // after the frame's step); without it they draw none. Windows draw all.
    void setDrawFilter(std::function<bool(uint64_t frame)> filter) { drawFilter_ = std::move(filter); }
    // Called after a frame is drawn, before it is presented (screenshots).
    void setFrameDrawnHook(std::function<void(Platform&, uint64_t frame)> hook) { drawnHook_ = std::move(hook); }
    // Called when the window goes to the background / comes back. By default
    // they stop and restart the frame loop.
    void setBackgroundHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground);
    // Called when the window loses the keyboard focus (nothing by default).
    void setFocusLostHandler(std::function<void()> handler) { focusLost_ = std::move(handler); }
    // Colour the frame is cleared with before the scene draws.
    void setClearColor(Color4B color) { clearColor_ = color; }

    // Drops the scenes, hooks, counters and flags (a fresh start, for tests).
    void reset();

private:
    Director();
    void handleInput(Platform& platform);
    void step();
    void beginSteps();  // the frame's steps start: the last frame's become lastFrameStep*
    void draw(Platform& platform);
    void swapScene();
    void shutdown();
    void runHooks();

    ScenePtr running_;
    ScenePtr next_;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool inFrame_ = false;
    uint64_t frames_ = 0;
    double stepSeconds_ = 0, lastStepSeconds_ = 0;
    int steps_ = 0, lastSteps_ = 0;
    double lastTime_ = -1;
    double accumulator_ = 0;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::function<bool(uint64_t)> drawFilter_;
    std::function<void(Platform&, uint64_t)> drawnHook_;
    std::function<void()> enterBackground_;
    std::function<void()> enterForeground_;
    std::function<void()> focusLost_;
    std::vector<InputEvent> events_;
    Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace eng
