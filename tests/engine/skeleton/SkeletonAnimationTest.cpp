/*
 * Runs SkeletonAnimation as a node of the running scene, where frames advance its animation,
 * listeners collect into calls, and visit hands its slots to a fake renderer whose quads are then
 * inspected. The fixture installs a sprite source that makes textures from nothing but a name, and
 * adds the figure at (100, 200), an offset that shows up in drawn positions but not in bone
 * positions.
 */
#include <gtest/gtest.h>

#include "TestFigure.h"
#include "engine/scene/SpriteSource.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"
#include "support/FakePlatform.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

struct Figure : testsupport::EngineFixture {
    SkeletonDataPtr data = makeTestSkeletonData();
    std::shared_ptr<SkeletonAnimation> fig = SkeletonAnimation::createWithData(data);
    std::vector<std::string> calls;

    void SetUp() override {
        EngineFixture::SetUp();
        // Any file name yields a 256 x 256 texture, large enough for the regions of the test
        // atlas, so no image has to exist on disk.
        setSpriteSource({[](const std::string& f) { return std::make_shared<Texture>(f, 256, 256); }, nullptr});
        fig->setPosition(100, 200);
        scene->addChild(fig);
        fig->setCompleteListener([this](std::string_view a, int) { calls.push_back("complete " + std::string(a)); });
        fig->setEventListener([this](std::string_view, std::string_view e, int v) {
            calls.push_back(std::string(e) + " " + std::to_string(v));
        });
    }
    void TearDown() override {
        // The source is set through a free function and outlives the fixture, so it is emptied
        // here to keep it out of later tests.
        setSpriteSource({});
        EngineFixture::TearDown();
    }
};

}  // namespace

TEST_F(Figure, PlaysInTheSceneAndStopsWhilePaused) {
    fig->setAnimation(0, "attack", false);
    fig->addAnimation(0, "fly", true);
    // Ten frames are 0.17 s, short of the shoot event at 0.25 s. If the paused frames counted,
    // calls would not be empty. The 20 frames after resuming complete attack's 0.5 s and start
    // fly.
    frames(10);
    fig->pause();
    frames(100);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(fig->getCurrentAnimationName(), "attack");
    fig->resume();
    frames(20);
    std::vector<std::string> want = {"shoot 7", "complete attack", "step 0"};
    EXPECT_EQ(calls, want);
    EXPECT_EQ(fig->getCurrentAnimationName(), "fly");
}

TEST_F(Figure, BonePositionsFollowTheAnimationAndSetupPoseRestoresThem) {
    // In the figure's own space the gun is the body's (0, 20) plus its offset (30, -10).
    EXPECT_EQ(fig->getBonePosition("gun"), Vec2(30, 10));
    fig->setAnimation(0, "fly", true);
    frames(30);  // half way: the body has risen 5
    EXPECT_NEAR(fig->getBonePosition("gun").y, 15, 0.1);
    EXPECT_NEAR(fig->getBonePosition("body").y, 25, 0.1);
    // The tracks go first so that no running animation can pose the bones again. The restored
    // position is readable at once, without a frame in between.
    fig->clearTracks();
    fig->setToSetupPose();
    EXPECT_NEAR(fig->getBonePosition("gun").y, 10, 1e-4);
    // An unknown bone gives the zero vector, which is also where the root stands, so findBone is
    // the way to tell the two apart.
    EXPECT_EQ(fig->getBonePosition("no_such_bone"), Vec2());
    EXPECT_EQ(fig->findBone("no_such_bone"), nullptr);
}

TEST_F(Figure, ListenerMayRemoveTheFigure) {
    SkeletonAnimation* raw = fig.get();
    // The listener holds a raw pointer because a shared one, stored inside the figure itself,
    // would keep it alive for good.
    fig->setCompleteListener([raw](std::string_view, int) { raw->removeFromParent(); });
    fig->setAnimation(0, "attack", false);
    std::weak_ptr<SkeletonAnimation> weak = fig;
    // With the fixture's pointer gone, the scene is the owner, so the listener's removal happens
    // during the figure's own step. Completion falls on frame 30 of the 40.
    fig.reset();
    frames(40);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Figure, DrawsItsSlotsInTheFigureSpaceWithSkinAndGreyLook) {
    testsupport::FakeRenderer r;
    fig->visit(r);
    ASSERT_EQ(r.quads.size(), 1u);  // the flash slot is empty in the setup pose
    EXPECT_EQ(r.quads[0].texture, "spine/test.png");
    EXPECT_EQ(r.quads[0].src, Rect(0, 0, 100, 60));
    // The body picture (100 x 60) is centred on its bone at (100, 220).
    Vec2 bottomLeft = r.quads[0].toWorld.apply({0, 0});
    EXPECT_NEAR(bottomLeft.x, 50, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 190, 1e-3);
    EXPECT_FALSE(r.quads[0].grey);

    fig->setSkin("2");
    fig->setGrey(true);
    fig->setAnimation(0, "attack", false);
    // 15 frames are 0.25 s, between the key that shows the flash at 0.2 s and the one that hides
    // it at 0.4 s.
    frames(15);  // the flash shows from 0.2 s
    // Without this the first visit's quad would be counted along with the new ones.
    r.quads.clear();
    fig->visit(r);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_EQ(r.quads[0].src, Rect(100, 0, 100, 60));
    EXPECT_TRUE(r.quads[0].grey);
    EXPECT_EQ(r.quads[1].blend, BlendMode::Additive);
    // The flash region is stored turned: its quad is the stored size.
    EXPECT_EQ(r.quads[1].size, Size(20, 40));
}

TEST_F(Figure, EmptyFigureAndUnknownNamesAreHarmless) {
    testsupport::LogCapture logs;
    // A figure without data must still take calls, frames and a visit, answering with false, a
    // zero position and no quads.
    auto empty = SkeletonAnimation::createWithData(nullptr);
    scene->addChild(empty);
    EXPECT_FALSE(empty->setAnimation(0, "fly", true));
    EXPECT_FALSE(empty->setSkin("2"));
    EXPECT_EQ(empty->getBonePosition("gun"), Vec2());
    EXPECT_FALSE(fig->setAnimation(0, "dance", true));
    EXPECT_FALSE(fig->setSkin("gold"));
    EXPECT_TRUE(logs.contains("spine/test.json", "dance"));
    EXPECT_TRUE(logs.contains("spine/test.json", "gold"));
    frames(5);
    testsupport::FakeRenderer r;
    empty->visit(r);
    EXPECT_TRUE(r.quads.empty());
}
