/*
 * Pins down the frame in which timed actions finish, alone and inside a sequence. Each test steps
 * the fixture's scene frame by frame and compares the result with the duration multiplied by 60
 * frames per second.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::EngineFixture;

class ActionTiming : public EngineFixture {};

// A move must end on the exact frame its duration asks for at the fixed step:
// not one frame early (float sums landing a hair short) nor one late.
TEST_F(ActionTiming, MovesEndOnTheFrameTheirDurationGives) {
    struct Case {
        float seconds;
        int frames;
    };
    // Durations that are not a whole number of frames round up: 0.07 s is 4.2 frames, so the move
    // ends on the fifth. 0.1 s has no exact float value but must still take 6 frames, not 7.
    for (Case c : {Case{0.5f, 30}, Case{0.25f, 15}, Case{1.0f, 60}, Case{0.1f, 6}, Case{2.0f, 120}, Case{0.07f, 5}}) {
        SCOPED_TRACE(c.seconds);
        auto node = eng::Node::create();
        scene->addChild(node);
        node->runAction(eng::MoveBy::create(c.seconds, {0, 300}));
        frames(c.frames - 1);
        EXPECT_LT(node->getPositionY(), 300.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frames(1);
        EXPECT_FLOAT_EQ(node->getPositionY(), 300.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(ActionTiming, CallBackInASequenceRunsInTheFrameItIsReached) {
    auto node = eng::Node::create();
    scene->addChild(node);
    int calledAt = -1;
    int frame = 0;
    node->runAction(eng::Sequence::create(eng::MoveBy::create(0.25f, {100, 0}),
                                          eng::CallFunc::create([&] { calledAt = frame; }),
                                          eng::MoveBy::create(0.25f, {100, 0})));
    // The callback is due at frame 15 and the second move ends at frame 30. The ten spare frames
    // show that the position then stays at 200.
    for (frame = 1; frame <= 40; ++frame) frames(1);
    EXPECT_EQ(calledAt, 15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200.0f);
}

}  // namespace
