/*
 * Drives the Director frame by frame against a fake platform with queued input and its own clock.
 * Scenes write their enter and exit to a journal and count their steps, so a test can check both
 * the order of events and how often the game advanced. The tests cover scene replacement, pausing,
 * going to the background, step timing, frame hooks, drawing and ending. A headless platform takes
 * one step per frame and draws what the filter asks for, while a windowed one is paced by the
 * clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/FakePlatform.h"

namespace {

using Type = eng::InputEvent::Type;
using testsupport::FakePlatform;
using testsupport::touchEvent;

// A scene that journals its life and its per-frame steps.
class JournalScene : public eng::Scene {
public:
    // The journal is not owned and must outlive the scene, because onExit still writes to it.
    // Without scheduleUpdate the scene would not be stepped and steps would stay 0.
    JournalScene(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {
        scheduleUpdate();
    }
    void onEnter() override {
        eng::Scene::onEnter();
        journal_->push_back(name_ + " enter");
    }
    void onExit() override {
        eng::Scene::onExit();
        journal_->push_back(name_ + " exit");
    }
    void update(float) override {
        ++steps;
        if (onStep) onStep();
    }
    int steps = 0;
    std::function<void()> onStep;

private:
    std::string name_;
    std::vector<std::string>* journal_;
};

class DirectorLoop : public ::testing::Test {
protected:
    // The Director is one shared instance, so it is reset on both sides of a test. The reset in
    // TearDown comes while journal still exists, so a scene leaving at that point can write to it.
    void SetUp() override { director.reset(); }
    void TearDown() override { director.reset(); }
    std::shared_ptr<JournalScene> scene(const std::string& name) { return eng::make<JournalScene>(name, &journal); }

    eng::Director& director = eng::Director::getInstance();
    std::vector<std::string> journal;
};

TEST_F(DirectorLoop, ReplacementTakesEffectAtTheEndOfTheFrame) {
    FakePlatform platform;
    auto first = scene("first");
    director.runWithScene(first);
    auto second = scene("second");
    auto third = scene("third");
    // Both requests are made during the step, and the running scene must still be the first one
    // afterwards. The second scene is overwritten before the frame ends, so it neither enters nor
    // leaves.
    first->onStep = [&] {
        director.replaceScene(second);
        director.replaceScene(third);  // the last request in a frame wins
        journal.push_back(director.getRunningScene() == first.get() ? "still first" : "switched early");
    };
    director.runFrame(platform);
    EXPECT_EQ(journal, (std::vector<std::string>{"first enter", "still first", "first exit", "third enter"}));
    EXPECT_EQ(director.getRunningScene(), third.get());
    director.runFrame(platform);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(third->steps, 1);
    EXPECT_EQ(second->steps, 0);

    // Asking for the scene on show, last in a frame, keeps it as it is.
    journal.clear();
    // Compared at the end of the frame, the last request equals the running scene, so no exit or
    // enter is journalled and its step count carries on from 1 to 2.
    director.replaceScene(second);
    director.replaceScene(third);
    director.runFrame(platform);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(third->steps, 2);
}

TEST_F(DirectorLoop, GlobalPauseStopsStepsButDrawingAndTouchGoOn) {
    FakePlatform platform;
    auto s = scene("s");
    director.runWithScene(s);
    int touches = 0;
    auto l = eng::TouchListener::create();
    // The comma expression counts the touch and then returns true to claim it.
    l->onTouchBegan = [&](const eng::Touch&) { return ++touches, true; };
    s->addTouchListener(l);
    // A headless run draws only when the filter agrees, so without this the two presented frames
    // could not be expected.
    director.setDrawFilter([](uint64_t) { return true; });
    director.pause();
    platform.queueFrame({touchEvent(Type::TouchBegan, 5, 5)});
    director.runFrame(platform);
    director.runFrame(platform);
    EXPECT_EQ(s->steps, 0);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(platform.presented, 2);
    EXPECT_EQ(director.getTotalFrames(), 2u);  // the frame count still runs
    director.resume();
    director.runFrame(platform);
    EXPECT_EQ(s->steps, 1);
}

TEST_F(DirectorLoop, HeadlessRunsDrawOnlyTheFramesAskedFor) {
    FakePlatform platform;
    auto s = scene("s");
    s->addChild(eng::Sprite::createWithTexture(std::make_shared<eng::Texture>("pic", 4, 4)));
    director.runWithScene(s);
    std::vector<uint64_t> drawn;
    director.setDrawFilter([](uint64_t frame) { return frame == 3 || frame == 5; });
    // The hook runs once the frame has been drawn, so the renderer already holds the sprite and a
    // screenshot has something to save.
    director.setFrameDrawnHook([&](eng::Platform& p, uint64_t frame) {
        drawn.push_back(frame);
        p.saveScreenshot("shot" + std::to_string(frame));
        EXPECT_EQ(platform.fakeRenderer().order, std::vector<std::string>{"pic"});
    });
    director.mainLoop(platform, 6);
    EXPECT_EQ(s->steps, 6);
    EXPECT_EQ(drawn, (std::vector<uint64_t>{3, 5}));
    EXPECT_EQ(platform.screenshots, (std::vector<std::string>{"shot3", "shot5"}));
    EXPECT_EQ(platform.presented, 2);
    EXPECT_DOUBLE_EQ(platform.slept, 0.0);  // headless never waits
}

TEST_F(DirectorLoop, BackgroundStopsTheLoopAndForegroundRestartsIt) {
    FakePlatform platform;
    auto s = scene("s");
    director.runWithScene(s);
    platform.queueFrame({});
    platform.queueFrame({eng::InputEvent{Type::Background, 0, {}, eng::KeyCode::None}});
    platform.queueFrame({});
    platform.queueFrame({eng::InputEvent{Type::Foreground, 0, {}, eng::KeyCode::None}});
    // The second frame brings the background event and takes no step, and the third has no event
    // and stays asleep. The fourth gets the foreground event before stepping, so it steps at once,
    // giving 1 + 1 = 2.
    for (int i = 0; i < 4; ++i) director.runFrame(platform);
    EXPECT_EQ(s->steps, 2);  // the frames before going away and after coming back
    EXPECT_TRUE(director.isAnimating());
}

TEST_F(DirectorLoop, WindowLoopRunsWholeStepsAndCatchesUpOnlyALittle) {
    FakePlatform platform(false);
    platform.frameWait = 1.0 / 60.0;  // a 60 Hz display with vsync
    auto s = scene("s");
    director.runWithScene(s);
    for (int i = 0; i < 60; ++i) director.runFrame(platform);
    // One step of slack, since adding up 1/60 in floating point can put a step on either side of a
    // frame.
    EXPECT_NEAR(s->steps, 60, 1);
    EXPECT_EQ(platform.presented, 60);

    // Two seconds would be 120 steps. The loop must run at most kMaxStepsPerFrame and drop the
    // rest, or the following frames would go on racing to catch up.
    platform.clock += 2.0;  // a long stall: never more than a few steps
    director.runFrame(platform);
    EXPECT_LE(s->steps, 61 + eng::Director::kMaxStepsPerFrame);
    int before = s->steps;
    for (int i = 0; i < 10; ++i) director.runFrame(platform);
    EXPECT_NEAR(s->steps - before, 10, 1);  // and back to one per frame

    // Without vsync the loop waits for the next step instead of spinning.
    platform.frameWait = 0;
    before = s->steps;
    double start = platform.clock;
    for (int i = 0; i < 30; ++i) director.runFrame(platform);
    EXPECT_NEAR(s->steps - before, 30, 1);
    // Thirty steps of 1/60 s take 0.5 s on the platform's clock, and that time can now only come
    // from the loop's own waiting.
    EXPECT_NEAR(platform.clock - start, 0.5, 0.05);
}

// A slow display gets the game's time in whole steps: two per frame at 30 Hz.
TEST_F(DirectorLoop, SlowDisplaysRunSeveralStepsPerFrame) {
    FakePlatform platform(false);
    platform.frameWait = 1.0 / 30.0;
    auto s = scene("s");
    director.runWithScene(s);
    for (int i = 0; i < 30; ++i) director.runFrame(platform);
    EXPECT_NEAR(s->steps, 60, 2);
    EXPECT_EQ(platform.presented, 30);
}

TEST_F(DirectorLoop, FrameHooksRunEveryFrameEvenPausedAndMayRemoveThemselves) {
    FakePlatform platform;
    director.runWithScene(scene("s"));
    int calls = 0;
    int id = 0;
    // The hook captures id by reference because the number is known only after addFrameHook
    // returns. Removing itself during its own call must leave the loop intact, and the last two of
    // the five frames no longer call it.
    id = director.addFrameHook([&] {
        if (++calls == 3) director.removeFrameHook(id);
    });
    director.pause();
    for (int i = 0; i < 5; ++i) director.runFrame(platform);
    EXPECT_EQ(calls, 3);
}

TEST_F(DirectorLoop, EndingLetsTheSceneGoAndStopsTheLoop) {
    FakePlatform platform;
    auto s = scene("s");
    director.runWithScene(s);
    // Captures s by reference. A copy of the pointer stored in the scene's own callback would make
    // the scene own itself and never be freed.
    s->onStep = [&] {
        if (s->steps == 3) director.end();
    };
    director.mainLoop(platform);
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(journal.back(), "s exit");

    // Clears the ended state so that the loop can run again. The second run has no frame limit,
    // and the queued quit event is what ends it.
    director.reset();
    platform.queueFrame({eng::InputEvent{Type::Quit, 0, {}, eng::KeyCode::None}});
    director.runWithScene(scene("t"));
    director.mainLoop(platform);
    EXPECT_TRUE(director.hasEnded());
}

// Whether a step or a frame hook ends the game, the last state is drawn once
// (when the draw filter wants it) while the scene is still there, so an
// end-of-run screenshot has a frame to take.
TEST_F(DirectorLoop, TheFrameTheGameEndsInIsStillDrawnWhenWanted) {
    // Covers all four pairings of who ends the game and whether the last frame is wanted.
    for (bool fromHook : {false, true}) {
        for (bool want : {false, true}) {
            SCOPED_TRACE(std::string(fromHook ? "hook" : "step") + (want ? ", wanted" : ", not wanted"));
            director.reset();
            FakePlatform platform;
            auto s = scene("s");
            director.runWithScene(s);
            if (fromHook)
                director.addFrameHook([&] {
                    if (s->steps == 3) director.end();
                });
            else
                s->onStep = [&] {
                    if (s->steps == 3) director.end();
                };
            // Accepts a frame only once end() has been called, so drawn counts just the final one.
            // This needs the filter to be asked after the steps and hooks of that frame.
            director.setDrawFilter([&](uint64_t) { return want && director.hasEnded(); });
            int drawn = 0;
            director.setFrameDrawnHook([&](eng::Platform&, uint64_t) {
                ++drawn;
                // The scene must still be running while its last frame is drawn; it is let go only
                // afterwards, as the check after the loop shows.
                EXPECT_EQ(director.getRunningScene(), s.get());
            });
            // The limit of 100 keeps the test from hanging if end() had no effect; the game should
            // stop at step 3.
            director.mainLoop(platform, 100);
            EXPECT_TRUE(director.hasEnded());
            EXPECT_EQ(s->steps, 3);
            EXPECT_EQ(drawn, want ? 1 : 0);
            EXPECT_EQ(director.getRunningScene(), nullptr);
        }
    }
}

}  // namespace
