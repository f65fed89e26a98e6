/*
 * Plays the test figure's animations through AnimationState in fixed steps of 1/60 s and checks
 * which callbacks arrive, when and in what order. Both listeners append to one log stamped with
 * the frame number, so a single comparison covers events, completions and their order. Tests set
 * or queue animations, advance the state with run or a direct update, then read log or current().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestFigure.h"
#include "engine/skeleton/AnimationState.h"

using namespace eng;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Drives a track frame by frame and writes down every call-back with the
// frame it arrived in.
struct Track : ::testing::Test {
    // Must stay ahead of fly and attack: members are initialised in declaration order, and both
    // references point into what data holds.
    SkeletonDataPtr data = makeTestSkeletonData();
    const SkeletalAnimation& fly = *data->findAnimation("fly");        // 1 s, "step" at 0, "shoot" 2 at 0.5
    const SkeletalAnimation& attack = *data->findAnimation("attack");  // 0.5 s, "shoot" 7 at 0.25
    AnimationState state;
    std::vector<std::string> log;
    int frame = 0;

    void SetUp() override {
        state.setCompleteListener([this](std::string_view a, int n) {
            log.push_back(std::to_string(frame) + " complete " + std::string(a) + " " + std::to_string(n));
        });
        state.setEventListener([this](std::string_view a, std::string_view e, int v) {
            log.push_back(std::to_string(frame) + " " + std::string(a) + ":" + std::string(e) + "=" + std::to_string(v));
        });
    }
    // The frame count goes up before the update, so the first step is logged as 1. It carries on
    // across calls within a test, while a direct state.update leaves it alone.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            state.update(kStep);
        }
    }
};

}  // namespace

// The time 0 event arrives with the first step, not with setAnimation. On a wrapping step such as
// 60, the finished pass reports completion before the next pass fires its own time 0 event.
TEST_F(Track, LoopingAnimationFiresEventsAndCompletionOncePerPass) {
    state.setAnimation(fly, true);
    run(150);  // 2.5 passes
    std::vector<std::string> want = {
        "1 fly:step=0",  "30 fly:shoot=2", "60 complete fly 1", "60 fly:step=0",
        "90 fly:shoot=2", "120 complete fly 2", "120 fly:step=0", "150 fly:shoot=2"};
    EXPECT_EQ(log, want);
}

TEST_F(Track, OnceAnimationCompletesOnceThenHoldsItsLastFrame) {
    state.setAnimation(attack, false);
    run(120);
    std::vector<std::string> want = {"15 attack:shoot=7", "30 complete attack 1"};
    EXPECT_EQ(log, want);
    Skeleton sk(data);
    state.apply(sk);
    // The gun is keyed from 0 to 90 degrees over 0.5 s. After 2 s the pose still stands at the
    // last key.
    EXPECT_FLOAT_EQ(sk.findBone("gun")->rotation, 90);
}

TEST_F(Track, QueuedAnimationFollowsWhenThePreviousPassEnds) {
    state.setAnimation(attack, false);
    state.addAnimation(fly, true, 0);
    // Attack lasts 0.5 s, which is 30 steps. After 29 it still plays, and step 30 both completes
    // it and fires fly's first event.
    run(29);
    ASSERT_EQ(state.current()->animation, &attack);
    run(1);
    ASSERT_EQ(state.current()->animation, &fly);
    std::vector<std::string> want = {"15 attack:shoot=7", "30 complete attack 1", "30 fly:step=0"};
    EXPECT_EQ(log, want);

    // A long step carries its overshoot into the next animation.
    state.setAnimation(attack, false);
    state.addAnimation(fly, true, 0);
    // Two steps of 0.3 s make 0.6 s, so attack's 0.5 s leaves fly already 0.1 s in.
    state.update(0.3f);
    state.update(0.3f);
    ASSERT_EQ(state.current()->animation, &fly);
    EXPECT_NEAR(state.current()->time, 0.1, 1e-4);
}

TEST_F(Track, QueueAfterALoopWaitsForTheCurrentPassAndPositiveDelayCountsFromTheStart) {
    state.setAnimation(fly, true);
    run(90);  // 1.5 s into the loop
    state.addAnimation(attack, false, 0);
    // The current pass ends 30 steps after the 1.5 s mark. 29 steps stay short of it, and the
    // following two leave room for rounding in the summed time.
    run(29);
    EXPECT_EQ(state.current()->animation, &fly);
    run(2);
    EXPECT_EQ(state.current()->animation, &attack);

    state.setAnimation(fly, true);
    // A delay of 0.25 s is 15 steps, so attack cuts in on the fifteenth, well before fly's pass
    // ends at 60.
    state.addAnimation(attack, false, 0.25f);
    run(14);
    EXPECT_EQ(state.current()->animation, &fly);
    run(1);
    EXPECT_EQ(state.current()->animation, &attack);
}

TEST_F(Track, SetReplacesAndClearStops) {
    state.setAnimation(attack, false);
    state.addAnimation(fly, true, 0);
    state.setAnimation(fly, false);
    EXPECT_EQ(state.queued(), 0u);
    run(10);
    state.clearTracks();
    // Drops what fly logged during its ten frames, so that the check below sees just what comes
    // after clearTracks.
    log.clear();
    run(100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(state.current(), nullptr);
}

TEST_F(Track, TimeScaleSlowsEventsAndCompletionAlike) {
    // At this scale a step advances the animation by 0.3 / 60 = 0.005 s, which puts the event at
    // 0.25 s on step 50 and the end at 0.5 s on step 100.
    state.setTimeScale(0.3f);
    state.setAnimation(attack, false);
    run(49);
    EXPECT_EQ(log.size(), 0u);
    run(2);  // 0.25 s of animation after 0.8333 s
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "50 attack:shoot=7");
    run(50);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "100 complete attack 1");
}

TEST_F(Track, CallbacksMayReplaceTheAnimationMidStep) {
    // The boss pattern: when the attack completes, start idling; the rest
    // of the old pass must not leak into the new animation.
    state.setCompleteListener([this](std::string_view a, int) {
        log.push_back("complete " + std::string(a));
        if (a == "attack") state.setAnimation(fly, true);
    });
    state.setAnimation(attack, false);
    state.addAnimation(attack, false, 0);  // dropped by the listener's set
    // Attack completes on step 30 and the listener's setAnimation empties the queue from inside
    // the callback. The 61 steps left after that hold one full pass of fly, hence one completion
    // for each name.
    run(31);
    EXPECT_EQ(state.current()->animation, &fly);
    EXPECT_EQ(state.queued(), 0u);
    run(60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete attack"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete fly"), 1);
}

TEST_F(Track, EventListenerClearingTracksStopsTheStep) {
    state.setEventListener([this](std::string_view, std::string_view e, int) {
        log.push_back(std::string(e));
        state.clearTracks();
    });
    state.setAnimation(fly, true);
    // Three seconds span several passes of fly, but the first callback removes the current entry,
    // so the step has to end there.
    state.update(3.0f);  // a long step would cross many events
    EXPECT_EQ(log, std::vector<std::string>{"step"});
}

TEST_F(Track, AFileWithAVanishinglyShortLoopCannotHangAStep) {
    auto tiny = SkeletonData::parse(R"({"bones": [{"name": "root"}], "animations": {"blink": {"duration": 1e-9,
        "events": [{"time": 0, "name": "tick"}]}}})", nullptr, "spine/tiny.json");
    ASSERT_TRUE(tiny);
    state.setAnimation(*tiny->findAnimation("blink"), true);
    state.update(1.0f);
    state.update(1.0f);
    // One second holds about a billion passes of 1e-9 s. The pass count must still move on by more
    // than 1000 while the callbacks stay below that number.
    EXPECT_LT(log.size(), 1000u);
    EXPECT_GT(state.current()->passes, 1000);
}
