/*
 * Checks what each kind of action does to a node over time: composites, instants, moves, eases,
 * property targets and sprite animation. A test puts a node in the fixture's scene, starts an
 * action with runAction, steps the scene with frames(n) and then reads the node back. Sixty frames
 * make one second, so durations turn into exact frame numbers, and many tests look one frame
 * before and on the frame where something must happen. Finished actions must also leave the node's
 * running count.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::EngineFixture;

class ActionKinds : public EngineFixture {
protected:
    // The scene shares ownership of the node, so it stays alive and keeps being stepped even after
    // the caller drops the returned pointer.
    std::shared_ptr<eng::Node> node() {
        auto n = eng::Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(ActionKinds, SpawnLastsAsLongAsItsLongestPartAndRepeatAddsUp) {
    auto n = node();
    n->runAction(eng::Spawn::create(eng::MoveBy::create(0.5f, {30, 0}), eng::ScaleTo::create(1.0f, 3.0f)));
    // 30 frames are 0.5 s: the move has just finished, while the scale is halfway from 1 to 3,
    // hence 2. The spawn itself runs on until its longer part ends at frame 60.
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_NEAR(n->getScale(), 2.0f, 1e-4);
    frames(30);
    EXPECT_FLOAT_EQ(n->getScale(), 3.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    auto r = node();
    int calls = 0;
    r->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::MoveBy::create(0.25f, {10, 0}), eng::CallFunc::create([&] { ++calls; })), 3));
    // A round takes 0.25 s, or 15 frames, so the callbacks fall on frames 15, 30 and 45. At frame
    // 44 two have run, and the next frame brings the third and ends the repeat.
    frames(44);
    EXPECT_EQ(calls, 2);
    frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(r->getPositionX(), 30);
    EXPECT_EQ(r->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionKinds, RepeatForeverKeepsExactRounds) {
    auto n = node();
    std::vector<int> rounds;
    int frame = 0;
    n->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([&] { rounds.push_back(frame); }))));
    // The callback reads the loop variable by reference, so it records the frame being stepped.
    // Gaps of exactly 30 show that no rounding error builds up from one round to the next.
    for (frame = 1; frame <= 150; ++frame) frames(1);
    EXPECT_EQ(rounds, (std::vector<int>{30, 60, 90, 120, 150}));
}

TEST_F(ActionKinds, RemoveSelfTakesTheNodeOffInTheFrameItIsReached) {
    std::weak_ptr<eng::Node> watch;
    {
        // The inner scope drops the local pointer, leaving the test only a weak one. The node can
        // then expire only if its removal from the scene lets go of the last owner, with the
        // running sequence not keeping it alive either.
        auto n = node();
        n->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, {0, 10}), eng::RemoveSelf::create(),
                                           eng::CallFunc::create([] { ADD_FAILURE() << "ran after removal"; })));
        watch = n;
    }
    // The 0.1 s move takes 6 frames, so the node must survive five and be gone after the sixth,
    // when RemoveSelf runs in the same frame the move ends.
    frames(5);
    EXPECT_FALSE(watch.expired());
    frames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionKinds, StoppingFromACallBackEndsTheRestOfTheSequence) {
    auto n = node();
    int after = 0;
    // The first callback stops the very sequence that is calling it, so the sequence has to cope
    // with being stopped in mid-step and must not go on to its next part.
    n->runAction(eng::Sequence::create(eng::CallFunc::create([&] { n->stopAllActions(); }),
                                       eng::CallFunc::create([&] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionKinds, TagsFindAndStopActions) {
    auto n = node();
    eng::Action* a = n->runAction(eng::MoveBy::create(1, {60, 0}));
    a->setTag(3);
    n->runAction(eng::RotateBy::create(1, 60))->setTag(4);
    EXPECT_EQ(n->getActionByTag(3), a);
    frames(10);
    n->stopActionByTag(3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(3), nullptr);
    // The move was stopped after 10 of its 60 frames and stays at x = 10. The rotation has its own
    // tag and runs on for 20 frames in all, reaching 20 of its 60 degrees.
    frames(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(n->getRotation(), 20, 1e-4);
}

TEST_F(ActionKinds, CallBacksMayStartNewActionsOnTheirNode) {
    auto n = node();
    n->runAction(eng::Sequence::create(eng::MoveBy::create(0.5f, {30, 0}), eng::CallFunc::create([&] {
                                           n->runAction(eng::MoveBy::create(0.5f, {0, 30}));
                                       })));
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionY(), 0);  // started during the action pass: first step next frame
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionY(), 30);
}

TEST_F(ActionKinds, MovesStackWithOtherMovement) {
    auto n = node();
    n->runAction(eng::MoveBy::create(1, {60, 0}));
    n->runAction(eng::MoveBy::create(1, {0, 60}));
    // Halfway, the node is at (30, 30). The push below takes x to 130 and the remaining half adds
    // 30, giving 160. A move that set positions computed from its starting point would wipe the
    // push out.
    frames(30);
    n->setPositionX(n->getPositionX() + 100);  // the node's own push is kept
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 160);
    EXPECT_FLOAT_EQ(n->getPositionY(), 60);
}

TEST_F(ActionKinds, TargetValuesOfPropertyActions) {
    struct Case {
        const char* what;
        std::function<eng::ActionPtr()> make;
        std::function<float(eng::Node&)> read;
        float start;
        float half;
        float end;
    };
    // Each row gives the value expected after 30 and 60 frames of a one-second action. RotateTo
    // goes from 10 to 350 by turning back 20 degrees, so it ends at -10. With rate 2, EaseIn gives
    // 0.5^2 = 0.25 of the way and EaseOut gives 0.5^(1/2) = 0.7071. Exponential in gives 2^-5 =
    // 0.03125 at the midpoint, and exponential out is its mirror, 0.96875.
    const Case cases[] = {
        {"move to", [] { return eng::MoveTo::create(1, {100, 0}); }, [](eng::Node& n) { return n.getPositionX(); }, 0, 50, 100},
        {"rotate to the short way", [] { return eng::RotateTo::create(1, 350); }, [](eng::Node& n) { return n.getRotation(); }, 10, 0, -10},
        {"rotate by", [] { return eng::RotateBy::create(1, 1080); }, [](eng::Node& n) { return n.getRotation(); }, 0, 540, 1080},
        {"scale by", [] { return eng::ScaleBy::create(1, 3); }, [](eng::Node& n) { return n.getScale(); }, 2, 4, 6},
        {"fade out", [] { return eng::FadeOut::create(1); }, [](eng::Node& n) { return float(n.getOpacity()); }, 255, 128, 0},
        {"fade to", [] { return eng::FadeTo::create(1, 200); }, [](eng::Node& n) { return float(n.getOpacity()); }, 0, 100, 200},
        {"ease in", [] { return eng::EaseIn::create(eng::MoveBy::create(1, {100, 0}), 2); }, [](eng::Node& n) { return n.getPositionX(); }, 0, 25, 100},
        {"ease out", [] { return eng::EaseOut::create(eng::MoveBy::create(1, {100, 0}), 2); }, [](eng::Node& n) { return n.getPositionX(); }, 0, 70.7107f, 100},
        {"exponential in", [] { return eng::EaseExponentialIn::create(eng::MoveBy::create(1, {100, 0})); }, [](eng::Node& n) { return n.getPositionX(); }, 0, 3.125f, 100},
        {"exponential out", [] { return eng::EaseExponentialOut::create(eng::MoveBy::create(1, {100, 0})); }, [](eng::Node& n) { return n.getPositionX(); }, 0, 96.875f, 100},
        {"exponential in-out", [] { return eng::EaseExponentialInOut::create(eng::MoveBy::create(1, {100, 0})); }, [](eng::Node& n) { return n.getPositionX(); }, 0, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = node();
        // Only these three kinds of row need a start that differs from a new node's defaults, and
        // they are picked by their label. Renaming a row, or adding one with another start, means
        // changing these checks too; otherwise its start value is not applied.
        if (std::string(c.what).rfind("rotate to", 0) == 0) n->setRotation(c.start);
        if (std::string(c.what) == "scale by") n->setScale(c.start);
        if (std::string(c.what) == "fade to") n->setOpacity(0);
        n->runAction(c.make());
        frames(30);
        // The wide tolerance covers opacity, where half of 255 is 127.5 and the table says 128.
        // The end value is held to a much tighter limit.
        EXPECT_NEAR(c.read(*n), c.half, 1.0f);
        frames(30);
        EXPECT_NEAR(c.read(*n), c.end, 1e-3);
        n->removeFromParent();
    }
}

TEST_F(ActionKinds, ShowHideAndClonesRunIndependently) {
    auto a = node();
    auto b = node();
    auto seq = eng::Sequence::create(eng::Hide::create(), eng::DelayTime::create(0.1f), eng::Show::create(),
                                     eng::MoveBy::create(0.1f, {6, 0}));
    // The clone has to be taken first, because the next line moves the sequence away and leaves
    // seq empty.
    b->runAction(seq->clone());
    a->runAction(std::move(seq));
    frames(1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // Frame 6 ends the 0.1 s delay, and Show runs in that same frame. The move then fills frames 7
    // to 12.
    frames(5);
    EXPECT_TRUE(a->isVisible());
    frames(6);
    EXPECT_FLOAT_EQ(a->getPositionX(), 6);
    EXPECT_FLOAT_EQ(b->getPositionX(), 6);
}

// The frames share one texture and one rect, so the name is the only thing that tells them apart,
// and it is what the test compares.
std::vector<eng::SpriteFramePtr> framesNamed(std::initializer_list<const char*> names) {
    auto page = std::make_shared<eng::Texture>("page", 64, 64);
    std::vector<eng::SpriteFramePtr> out;
    for (const char* name : names) {
        auto f = std::make_shared<eng::SpriteFrame>();
        f->texture = page;
        f->rect = {0, 0, 8, 8};
        f->name = name;
        out.push_back(f);
    }
    return out;
}

TEST_F(ActionKinds, AnimateShowsEachFrameForItsDelay) {
    auto original = framesNamed({"idle"})[0];
    auto sprite = eng::Sprite::createWithSpriteFrame(original);
    scene->addChild(sprite);
    auto animation = std::make_shared<eng::Animation>();
    animation->frames = framesNamed({"f0", "f1", "f2"});
    animation->delayPerUnit = 0.1f;
    animation->loops = 2;
    animation->restoreOriginalFrame = true;
    sprite->runAction(eng::Animate::create(animation));
    std::vector<std::string> shown;
    for (int i = 0; i < 36; ++i) {
        // The name is read before the step, so the first entry shows that the animation puts up
        // its first frame as soon as it is started, not one step later.
        shown.push_back(sprite->getSpriteFrame()->name);
        frames(1);
    }
    // Six frames each, two passes, then the original picture comes back.
    std::vector<std::string> expected;
    for (int pass = 0; pass < 2; ++pass)
        for (const char* f : {"f0", "f1", "f2"})
            for (int i = 0; i < 6; ++i) expected.push_back(f);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sprite->getSpriteFrame()->name, "idle");

    sprite->runAction(eng::animateForever(animation));
    // One run of the animation is two loops of three frames at 6 steps each, or 36 steps. Three
    // runs take 108 steps, and 6 more move the fourth run on to its second frame.
    frames(6 * 6 * 3 + 6);
    EXPECT_EQ(sprite->getSpriteFrame()->name, "f1");
}

}  // namespace
