/*
 * Carries each frame from polled input through hooks, fixed steps and drawing to the scene switch.
 * A switch or an end asked for mid-frame is only noted in next_ or ended_, and runFrame acts on it
 * once stepping and drawing are over, so a scene is not torn down under its own callbacks. In a
 * window, real time collects in accumulator_ and is spent in steps of kFrameTime; headless, the
 * clock does not pace the loop. frames_ counts steps, not pictures, and is the number handed to
 * the draw filter and the drawn hook.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Memory.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

Director& Director::getInstance() {
    static Director* instance = new Director();
    return *instance;
}

Director::Director() { setBackgroundHandlers(nullptr, nullptr); }

// A null argument puts the default back, so passing two nulls undoes earlier custom handlers; the
// constructor and reset() rely on this.
void Director::setBackgroundHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground) {
    enterBackground_ = enterBackground ? std::move(enterBackground) : [this] { stopAnimation(); };
    enterForeground_ = enterForeground ? std::move(enterForeground) : [this] { startAnimation(); };
}

void Director::runWithScene(ScenePtr scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    // Set before onEnter, so code there already finds this scene as the running one.
    running_ = std::move(scene);
    running_->onEnter();
}

void Director::replaceScene(ScenePtr scene) {
    if (!scene) return;
    if (scene == running_) {
        next_.reset();  // asking for the scene already shown cancels a pending switch
        return;
    }
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    next_ = std::move(scene);
}

void Director::swapScene() {
    if (!next_) return;
    // Moving both pointers out first leaves next_ empty, so a replaceScene call made from the
    // callbacks below is kept for a later swap.
    ScenePtr old = std::move(running_);
    running_ = std::move(next_);
    // Must come before onExit: touchChanged skips listeners whose node is not running, and they
    // would miss the cancel.
    EventDispatcher::getInstance().cancelAllTouches();
    if (old) {
        old->onExit();
        old->cleanup();
        // Drops this reference before the heap is trimmed, so whatever the scene frees can go back
        // as well.
        old.reset();
        releaseFreedMemory();  // the old screen's pictures and nodes
    }
    running_->onEnter();
}

void Director::startAnimation() {
    animating_ = true;
    // Time spent in the background is not caught up afterwards.
    lastTime_ = -1;
    accumulator_ = 0;
}

int Director::addFrameHook(std::function<void()> hook) {
    // Ids keep rising, even across reset(), so a stale id cannot remove a newer hook.
    int id = nextHookId_++;
    hooks_.push_back({id, std::move(hook)});
    return id;
}

void Director::removeFrameHook(int id) {
    // Only empties the entry: erasing it here would shift the indexes runHooks may be looping
    // over. runHooks erases it after its loop.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void Director::runHooks() {
    // Hooks may add or remove hooks; run the ones present at the start.
    const size_t n = hooks_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!hooks_[i].fn) continue;
        // A copy is also needed because a hook that adds another may move the vector's storage.
        // State held by value in a mutable lambda therefore starts afresh each frame.
        auto fn = hooks_[i].fn;  // survives the hook removing itself
        fn();
    }
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void Director::handleInput(Platform& platform) {
    events_.clear();
    platform.pollEvents(events_);
    for (const InputEvent& e : events_) {
        switch (e.type) {
        case InputEvent::Type::Quit:
            // Only sets a flag, so the rest of the polled events are still handled.
            end();
            break;
        case InputEvent::Type::Background:
            EventDispatcher::getInstance().cancelAllTouches();
            if (enterBackground_) enterBackground_();
            break;
        case InputEvent::Type::Foreground:
            if (enterForeground_) enterForeground_();
            break;
        case InputEvent::Type::FocusLost:
            if (focusLost_) focusLost_();
            break;
        case InputEvent::Type::FocusGained:
            break;
        default:
            // With no running scene the root is null and only global listeners can hear the event.
            EventDispatcher::getInstance().dispatch(e, running_.get());
            break;
        }
    }
}

void Director::step() {
    // Counted before the scheduler runs, so code inside the step sees its own step's number, and
    // counted while paused too.
    ++frames_;
    const auto t0 = std::chrono::steady_clock::now();
    if (!paused_) Scheduler::getInstance().step(kFrameTime);
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++steps_;
}

void Director::beginSteps() {
    lastStepSeconds_ = stepSeconds_;
    lastSteps_ = steps_;
    stepSeconds_ = 0;
    steps_ = 0;
}

// Ignores the animating and ended flags and neither polls input nor draws, but still swaps in a
// pending scene.
void Director::stepOnce() {
    inFrame_ = true;
    runHooks();
    beginSteps();
    step();
    inFrame_ = false;
    swapScene();
}

void Director::draw(Platform& platform) {
    platform.beginFrame();
    Renderer& renderer = platform.renderer();
    renderer.clear(clearColor_);
    if (running_) running_->visit(renderer);
    if (drawnHook_) drawnHook_(platform, frames_);
    platform.endFrame();
}

void Director::runFrame(Platform& platform) {
    inFrame_ = true;
    handleInput(platform);
    runHooks();
    beginSteps();
    // This path returns before swapScene, so while the animation is stopped a pending scene keeps
    // waiting. The short sleep keeps a window polling about 20 times a second without spinning.
    if (!animating_ || ended_) {
        inFrame_ = false;
        if (!ended_ && !platform.isHeadless()) platform.sleepSeconds(0.05);
        // Ended by a hook: the last state is still drawn once if wanted, so
        // an end-of-run screenshot has a frame to take.
        if (ended_) {
            if (!platform.isHeadless() || (drawFilter_ && drawFilter_(frames_))) draw(platform);
            shutdown();
        }
        return;
    }

    bool drawIt = true;
    if (platform.isHeadless()) {
        step();
        drawIt = drawFilter_ && drawFilter_(frames_);
    } else {
        // Whole fixed steps for the real time that passed, a little slack so
        // display jitter does not skip a step, and a cap so a long stall is
        // not chased with a burst of steps.
        double now = platform.now();
        if (lastTime_ < 0) {
            // Pretends one step's time has passed, so the first frame after a start or a return
            // steps at once.
            lastTime_ = now - kFrameTime;
        }
        accumulator_ += now - lastTime_;
        lastTime_ = now;
        constexpr double slack = 0.002;
        // With 0.010 s collected, 0.012 is below 0.0167, so it sleeps about 0.0067 s and measures
        // again, since a sleep can end early or late. With 0.015 s the slack lets the step run now
        // and leaves about -0.0017 s, which the next frame pays back.
        if (accumulator_ + slack < kFrameTime) {
            // No vsync holding us back: wait for the next step to be due.
            platform.sleepSeconds(kFrameTime - accumulator_);
            now = platform.now();
            accumulator_ += now - lastTime_;
            lastTime_ = now;
        }
        int steps = 0;
        while (accumulator_ + slack >= kFrameTime && steps < kMaxStepsPerFrame) {
            step();
            accumulator_ -= kFrameTime;
            ++steps;
        }
        // After a 0.5 s stall, four steps use about 0.067 s and the remaining 0.433 s is dropped.
        // A remainder of one step or less is kept.
        if (steps == kMaxStepsPerFrame && accumulator_ > kFrameTime) accumulator_ = 0;
    }
    // Drawn before the swap, so the picture shows the scene that was just stepped; a new scene
    // first appears in the next frame.
    if (drawIt) draw(platform);
    inFrame_ = false;
    swapScene();
    if (ended_) shutdown();
}

void Director::mainLoop(Platform& platform, uint64_t maxFrames) {
    const uint64_t start = frames_;
    while (!ended_) {
        runFrame(platform);
        // Tested between frames, so a window may overshoot by up to three steps: at 9 of 10, a
        // frame of four steps ends at 13. Leaving this way does not shut the scene down.
        if (maxFrames > 0 && frames_ - start >= maxFrames) break;
    }
}

void Director::shutdown() {
    next_.reset();
    if (running_) {
        // Moved out first, so running_ is already empty during onExit and a second shutdown finds
        // nothing to do. A pending scene is dropped without being entered.
        ScenePtr old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
}

void Director::reset() {
    // Goes first, so the scene's exit code runs while the hooks and handlers are still in place.
    shutdown();
    EventDispatcher::getInstance().reset();
    ended_ = false;
    frames_ = 0;
    paused_ = false;
    animating_ = true;
    lastTime_ = -1;
    accumulator_ = 0;
    hooks_.clear();
    drawFilter_ = nullptr;
    drawnHook_ = nullptr;
    setBackgroundHandlers(nullptr, nullptr);
    focusLost_ = nullptr;
}

}  // namespace eng
