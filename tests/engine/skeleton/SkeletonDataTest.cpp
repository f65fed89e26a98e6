/*
 * Checks the skeleton pipeline from JSON text to posed bones: the parsers for skeleton and atlas,
 * the sampling of keys, and Skeleton, which applies an animation at a given time. Refused input
 * gives an empty result and a log message carrying the file's name and the problem. The pose tests
 * work in a fixed order: apply or reset, then updateWorldTransform, then read the bones' world
 * transforms.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "TestFigure.h"
#include "support/LogCapture.h"

using namespace eng;

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = makeTestSkeletonData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones().size(), 3u);
    // Parents are indices into bones(): the gun is bone 2 and hangs off the body, bone 1.
    EXPECT_EQ(data->bones()[2].parent, 1);
    EXPECT_TRUE(data->slots()[1].additive);
    ASSERT_TRUE(data->findSkin("2"));
    const SkeletalAnimation* attack = data->findAnimation("attack");
    ASSERT_TRUE(attack);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);  // last key or event
    ASSERT_EQ(data->findAnimation("fly")->events.size(), 2u);
    // This key carries its own number, 2, in place of the 7 declared for shoot.
    EXPECT_EQ(data->findAnimation("fly")->events[1].intValue, 2);
    EXPECT_EQ(attack->events[0].intValue, 7);  // the declared default
    // A region stored turned keeps its drawn size upright.
    const RegionAttachment* flash = data->defaultSkin().find(1, "flash");
    ASSERT_TRUE(flash);
    // The atlas stores the flash as 20 x 40 with the rotated flag, so width and height swap to 40
    // x 20.
    EXPECT_FLOAT_EQ(flash->width, 40);
    EXPECT_FLOAT_EQ(flash->height, 20);
}

TEST(SkeletonData, MalformedFilesAreRefusedWithTheirNameAndProblem) {
    struct Case { const char* text; const char* problem; };
    // Each text breaks one rule, and problem is a fragment the log must contain. For a dangling
    // reference that is the name that was not found, such as "leg" or "nope".
    const Case cases[] = {
        {"{ not json", "parse"},
        {R"({"bones": []})", "bones"},
        {R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}]})", "leg"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nope"}]})", "nope"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate":
            [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})", "order"},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"wobble": []}}}}})", "wobble"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "zz"}]})", "colour"},
        // An event's number beyond an int's range, declared or keyed.
        {R"({"bones": [{"name": "root"}], "events": {"shoot": {"int": 7e83}}})", "\"int\""},
        {R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [{"time": 0, "name": "shoot",
            "int": -3000000000}]}}})", "\"int\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, because all of them share one file name and an earlier
        // message could otherwise satisfy a later check.
        testsupport::LogCapture logs;
        EXPECT_FALSE(SkeletonData::parse(c.text, nullptr, "spine/bad.json")) << c.text;
        EXPECT_TRUE(logs.contains("spine/bad.json", c.problem)) << c.text << "\n" << logs.all();
    }
}

// The slot asks for "arm", but the atlas page has no regions. That costs a log message, not the
// whole skeleton.
TEST(SkeletonData, MissingRegionIsLoggedButTheSkeletonStillLoads) {
    testsupport::LogCapture logs;
    auto atlas = Atlas::parse(R"({"pages": [{"file": "a.png", "regions": {}}]})", "spine/a.atlas");
    auto data = SkeletonData::parse(
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "arm"}],
            "skins": {"default": {"s": {"arm": {}}}}})",
        atlas, "spine/arm.json");
    ASSERT_TRUE(data);
    EXPECT_TRUE(logs.contains("spine/arm.json", "\"arm\""));
}

TEST(SkeletonData, AtlasRejectsDuplicateAndMalformedRegions) {
    testsupport::LogCapture logs;
    // A rect takes four numbers, and this one has three.
    EXPECT_FALSE(Atlas::parse(R"({"pages": [{"file": "a.png", "regions": {"r": {"rect": [0, 0, 1]}}}]})",
                              "spine/x.atlas"));
    // Region names must be unique across the whole atlas, not just within a page: "r" appears on
    // both a.png and b.png.
    EXPECT_FALSE(Atlas::parse(R"({"pages": [{"file": "a.png", "regions": {"r": {"rect": [0,0,1,1]}}},
                                            {"file": "b.png", "regions": {"r": {"rect": [0,0,1,1]}}}]})",
                              "spine/y.atlas"));
    EXPECT_TRUE(logs.contains("spine/x.atlas", "rect"));
    EXPECT_TRUE(logs.contains("spine/y.atlas", "twice"));
}

TEST(SkeletonData, KeysInterpolateLinearlyAndHoldWhenStepped) {
    // The last field marks a stepped key, whose value holds until the next key.
    std::vector<FloatKey> keys = {{0.0f, 0.0f, false}, {1.0f, 10.0f, true}, {2.0f, 20.0f, false}};
    struct Case { float t; float want; };
    // At 0.25 the value is a quarter of the way from 0 to 10, so 2.5. At 1.9 it is still 10
    // because the key at 1 is stepped, and 20 takes over exactly at 2. Times outside the keys take
    // the nearest end value.
    for (Case c : {Case{-1, 0}, Case{0.25f, 2.5f}, Case{1.0f, 10}, Case{1.9f, 10}, Case{2.0f, 20}, Case{5, 20}})
        EXPECT_FLOAT_EQ(sampleKeys(keys, c.t, -1.0f), c.want) << c.t;
    // With no keys at all, the fallback passed as the last argument comes back.
    EXPECT_FLOAT_EQ(sampleKeys(std::vector<FloatKey>{}, 0.5f, -1.0f), -1.0f);
}

TEST(Skeleton, PoseFollowsTheAnimationAndReturnsToSetup) {
    auto data = makeTestSkeletonData();
    Skeleton sk(data);
    sk.apply(*data->findAnimation("fly"), 0.5f);
    // apply changes the pose, and this carries it into the world transforms that the checks read.
    sk.updateWorldTransform();
    Vec2 body = sk.findBone("body")->world.apply({0, 0});
    EXPECT_NEAR(body.y, 25, 1e-4);
    // The gun hangs off the body: it moves with it.
    Vec2 gun = sk.findBone("gun")->world.apply({0, 0});
    EXPECT_NEAR(gun.x, 30, 1e-4);
    EXPECT_NEAR(gun.y, 15, 1e-4);

    // Attack has no keys for the body, so the body keeps the 5 it rose under fly. That is why the
    // gun position read earlier, (30, 15), still serves as the pivot below.
    sk.apply(*data->findAnimation("attack"), 0.5f);  // gun turns 90 degrees clockwise
    sk.updateWorldTransform();
    // A point 10 along the gun's own x axis ends up straight below the pivot, at an offset of (0,
    // -10).
    Vec2 tip = sk.findBone("gun")->world.apply({10, 0});
    EXPECT_NEAR(tip.x - gun.x, 0, 1e-4);
    EXPECT_NEAR(tip.y - gun.y, -10, 1e-4);

    sk.setToSetupPose();
    sk.updateWorldTransform();
    // Back to the setup offsets: 20 for the body minus 10 for the gun.
    EXPECT_NEAR(sk.findBone("gun")->world.apply({0, 0}).y, 10, 1e-4);
}

TEST(Skeleton, SkinsOverrideTheDefaultAndAttachmentKeysSwitchSlots) {
    auto data = makeTestSkeletonData();
    Skeleton sk(data);
    EXPECT_EQ(sk.slots()[0].attachment->region->name, "body");
    EXPECT_TRUE(sk.setSkin("2"));
    EXPECT_EQ(sk.slots()[0].attachment->region->name, "body_2");
    // A failed setSkin changes nothing, so the slot keeps the picture of skin "2".
    EXPECT_FALSE(sk.setSkin("99"));
    EXPECT_EQ(sk.slots()[0].attachment->region->name, "body_2");

    const SkeletalAnimation& attack = *data->findAnimation("attack");
    EXPECT_EQ(sk.slots()[1].attachment, nullptr);
    // The attachment keys show the flash at 0.2 s and clear it at 0.4 s, so 0.3 finds it and 0.45
    // does not. Skin "2" has no entry for this slot, hence the fallback to the default skin.
    sk.apply(attack, 0.3f);
    ASSERT_NE(sk.slots()[1].attachment, nullptr);  // found in the default skin
    sk.apply(attack, 0.45f);
    EXPECT_EQ(sk.slots()[1].attachment, nullptr);
}
