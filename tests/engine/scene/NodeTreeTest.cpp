/*
 * Checks the scene graph from tree rules to the shapes and sprites it draws. Most tests build a
 * few nodes, visit them with a fake renderer and inspect the quads, meshes and draw order it
 * recorded; others query the tree or convert points directly. World coordinates have y pointing
 * up, and positive rotation turns clockwise, which the expected numbers rely on. Some tests visit
 * a node that is not in the scene, so its own transform is all that applies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteSource.h"
#include "support/EngineFixture.h"
#include "support/FakePlatform.h"

namespace {

using testsupport::EngineFixture;
using testsupport::FakeRenderer;

// The texture's name is what the fake renderer lists in `order`, so it serves as the sprite's
// label in draw order checks.
std::shared_ptr<eng::Sprite> pictureNamed(const std::string& name) {
    return eng::Sprite::createWithTexture(std::make_shared<eng::Texture>(name, 10, 10));
}

class NodeTree : public EngineFixture {};

TEST_F(NodeTree, ChildrenDrawByZThenInsertionWithNegativeZBehindTheParent) {
    auto parent = pictureNamed("parent");
    scene->addChild(parent);
    parent->addChild(pictureNamed("front"), 5);
    parent->addChild(pictureNamed("first0"), 0);
    parent->addChild(pictureNamed("behind"), -1);
    parent->addChild(pictureNamed("second0"), 0);
    // Starts at z 9, which would draw it after "front", so its final place can only come from the
    // reorder.
    auto moved = pictureNamed("moved");
    parent->addChild(moved, 9);
    parent->reorderChild(moved.get(), 0);  // keeps its insertion place among z 0

    FakeRenderer r;
    scene->visit(r);
    EXPECT_EQ(r.order, (std::vector<std::string>{"behind", "parent", "first0", "second0", "moved", "front"}));
}

TEST_F(NodeTree, InvisibleSubtreesAreNotDrawnAndLookupsFindChildren) {
    auto a = pictureNamed("a");
    auto b = pictureNamed("b");
    scene->addChild(a, 0, 7);
    scene->addChild(b, 0, std::string_view("bee"));
    a->addChild(pictureNamed("a-child"));
    // Hiding `a` also removes a-child from drawing, although the child itself stays visible.
    // Lookups by tag and name ignore visibility and still find `a`.
    a->setVisible(false);

    FakeRenderer r;
    scene->visit(r);
    EXPECT_EQ(r.order, std::vector<std::string>{"b"});
    EXPECT_EQ(scene->getChildByTag(7), a.get());
    EXPECT_EQ(scene->getChildByName("bee"), b.get());
    EXPECT_EQ(scene->getChildByTag<eng::Sprite>(7), a.get());
    EXPECT_EQ(scene->getChildByTag(8), nullptr);
    EXPECT_EQ(scene->getChildByName("none"), nullptr);
}

TEST_F(NodeTree, RefusesToAddANodeTwiceOrBelowItself) {
    auto a = eng::Node::create();
    auto b = eng::Node::create();
    scene->addChild(a);
    a->addChild(b);
    // A refused addChild leaves the tree as it was: `b` keeps its parent and the scene still has
    // one child.
    scene->addChild(b);  // already has a parent
    b->addChild(a);      // would make a loop
    EXPECT_EQ(b->getParent(), a.get());
    EXPECT_EQ(a->getParent(), scene.get());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(NodeTree, EnteringAndLeavingTheRunningSceneReachesTheWholeSubtree) {
    auto a = eng::Node::create();
    auto b = eng::Node::create();
    // Joining a parent outside the running scene does not start a node; `b` starts only when `a`
    // enters the scene below.
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    // The local pointers keep both nodes alive after the removal, so their state can still be
    // read.
    a->removeFromParent();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(a->getParent(), nullptr);
}

// Opacity multiplies down the tree; a colour layer's alpha is only its fill.
TEST_F(NodeTree, OpacityCascadesButAMaskDoesNotDimWhatSitsOnIt) {
    auto mask = eng::LayerColor::create({0, 0, 0, 200});
    auto onMask = pictureNamed("popup");
    mask->addChild(onMask);
    auto faded = pictureNamed("faded");
    faded->setOpacity(128);
    auto child = pictureNamed("child");
    // Own opacity 128 under a parent at 128 gives 128 * 128 / 255, about 64, for the child. The
    // grandchild is fully opaque itself and so shows the same 64.
    child->setOpacity(128);
    child->setColor({255, 0, 0});
    child->setGrey(true);
    faded->addChild(child);
    auto greyChild = pictureNamed("grey-grandchild");
    child->addChild(greyChild);
    // The mask is added first, so the popup is quad 0, followed by faded, child and grandchild.
    scene->addChild(mask);
    scene->addChild(faded);

    FakeRenderer r;
    scene->visit(r);
    // The colour layer arrives as a mesh and the sprites as quads, so the two lists are checked
    // separately.
    ASSERT_EQ(r.meshes.size(), 1u);
    EXPECT_EQ(r.meshes[0].vertices[0].color, eng::Color4B(0, 0, 0, 200));
    ASSERT_EQ(r.quads.size(), 4u);
    EXPECT_EQ(r.quads[0].color.a, 255);           // popup on the mask
    EXPECT_EQ(r.quads[1].color.a, 128);           // faded
    EXPECT_EQ(r.quads[2].color, eng::Color4B(255, 0, 0, 64));
    EXPECT_TRUE(r.quads[2].grey);
    EXPECT_EQ(r.quads[3].color, eng::Color4B(255, 255, 255, 64));  // tint does not cascade
    EXPECT_TRUE(r.quads[3].grey);                                   // grey does
    EXPECT_EQ(greyChild->getDisplayedOpacity(), 64);
}

// --- space ---------------------------------------------------------------------

struct SpaceCase {
    const char* what;
    eng::Vec2 position;
    eng::Vec2 anchor;
    eng::Size size;
    // In degrees, clockwise when positive.
    float rotation;
    float scaleX, scaleY;
    // Measured from the corner of the node's content box, not from its anchor.
    eng::Vec2 local;
    eng::Vec2 world;
};

TEST_F(NodeTree, ConvertsBetweenLocalAndWorldSpace) {
    // The anchor is the point that lands on `position`, and scale and rotation work about it. In
    // "turn about the anchor" the local point (20, 10) lies (10, 0) from the anchor; a clockwise
    // quarter turn makes that (0, -10), giving (100, 90). In "scale then turn" (5, 0) is first
    // doubled to (10, 0), then turned counterclockwise to (0, 10).
    const SpaceCase cases[] = {
        {"plain", {100, 200}, {0, 0}, {50, 50}, 0, 1, 1, {10, 5}, {110, 205}},
        {"centre anchor", {100, 200}, {0.5f, 0.5f}, {50, 40}, 0, 1, 1, {25, 20}, {100, 200}},
        {"clockwise quarter turn", {100, 100}, {0, 0}, {10, 10}, 90, 1, 1, {10, 0}, {100, 90}},
        {"turn about the anchor", {100, 100}, {0.5f, 0.5f}, {20, 20}, 90, 1, 1, {20, 10}, {100, 90}},
        {"scale about the anchor", {100, 100}, {0.5f, 0.5f}, {20, 20}, 0, 2, 3, {20, 20}, {120, 130}},
        {"scale then turn", {0, 0}, {0, 0}, {10, 10}, -90, 2, 1, {5, 0}, {0, 10}},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The holder sits at the origin without a turn or scale, so the world coordinates depend
        // on `n` alone.
        auto holder = eng::Node::create();
        holder->setPosition(0, 0);
        auto n = eng::Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setRotation(c.rotation);
        n->setScale(c.scaleX, c.scaleY);
        holder->addChild(n);
        eng::Vec2 w = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3);
        EXPECT_NEAR(w.y, c.world.y, 1e-3);
        // The way back must undo the whole transform, so each row checks the inverse with the same
        // pair of points.
        eng::Vec2 back = n->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

TEST_F(NodeTree, NestedNodesComposeTheirTransformsAndBoxes) {
    auto outer = eng::Node::create();
    outer->setPosition(300, 400);
    outer->setScale(2);
    outer->setRotation(90);
    auto inner = eng::Node::create();
    inner->setPosition(10, 0);
    inner->setContentSize({20, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    outer->addChild(inner);
    scene->addChild(outer);

    // The inner centre: 10 to the right in outer space, doubled, turned a
    // quarter clockwise: 20 below the outer position.
    eng::Vec2 centre = inner->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(centre.x, 300, 1e-3);
    EXPECT_NEAR(centre.y, 380, 1e-3);
    // The box is in the parent's space, so the outer scale and turn do not show in it. Its corner
    // is the position less half the size: 10 - 10 = 0 and 0 - 5 = -5.
    eng::Rect box = inner->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-4);
    EXPECT_NEAR(box.getMinY(), -5, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);
}

// Scenes and layers are placed by their corner but scale about the centre,
// so a shaking scene grows from the middle of the screen.
TEST_F(NodeTree, SceneScalesAboutTheMiddleOfTheScreen) {
    scene->setScale(1.05f);
    eng::Vec2 middle = scene->convertToWorldSpace({360, 640});
    EXPECT_NEAR(middle.x, 360, 1e-3);
    EXPECT_NEAR(middle.y, 640, 1e-3);
    // The corner moves away from the fixed centre by the extra 5 percent: 360 - 360 * 1.05 = -18
    // and 640 - 640 * 1.05 = -32.
    eng::Vec2 corner = scene->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, -18, 1e-3);
    EXPECT_NEAR(corner.y, -32, 1e-3);
}

// --- sprites -------------------------------------------------------------------

eng::Vec2 quadCorner(const testsupport::DrawnQuad& q, float u, float v) {
    return q.toWorld.apply({u * q.size.width, v * q.size.height});
}

TEST_F(NodeTree, SpriteFramesHonourTrimTurnedStorageAndFlips) {
    auto page = std::make_shared<eng::Texture>("page", 256, 256);
    auto frame = std::make_shared<eng::SpriteFrame>();
    frame->texture = page;
    frame->rect = {10, 20, 30, 40};  // a 30 x 40 picture
    frame->originalSize = {50, 60};
    // The offset moves the trimmed picture away from the middle of its original size. The left
    // edge is (50 - 30) / 2 + 2 = 12 and the bottom (60 - 40) / 2 - 3 = 7.
    frame->offset = {2, -3};

    struct Case {
        const char* what;
        bool rotated, flipX;
        // The area read from the page. Turned storage swaps its sides, so a 30 x 40 picture is
        // read as 40 x 30.
        eng::Rect src;
        eng::Vec2 bottomLeftOfPicture;  // where the picture's own corner lands
    };
    // Flipping mirrors within the full width of 50, not within the trimmed picture, so the corner
    // at 12 lands at 50 - 12 = 38.
    const Case cases[] = {
        {"trimmed", false, false, {10, 20, 30, 40}, {12, 7}},
        {"stored turned", true, false, {10, 20, 40, 30}, {12, 7}},
        {"flipped", false, true, {10, 20, 30, 40}, {38, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->rotated = c.rotated;
        // The sprite is created anew after `rotated` changes, so each row starts from the frame as
        // it now stands.
        auto sprite = eng::Sprite::createWithSpriteFrame(frame);
        // With the anchor at the corner, world coordinates equal positions inside the 50 x 60
        // content box.
        sprite->setAnchorPoint({0, 0});
        sprite->setFlippedX(c.flipX);
        EXPECT_EQ(sprite->getContentSize(), eng::Size(50, 60));
        FakeRenderer r;
        sprite->visit(r);
        ASSERT_EQ(r.quads.size(), 1u);
        const auto& q = r.quads[0];
        EXPECT_EQ(q.src, c.src);
        // The page's bottom-left texel of an upright picture (u 0, v 0 at the
        // quad's bottom left) is the picture's bottom left; for a turned
        // one the picture's bottom left is the quad's top left.
        eng::Vec2 p = c.rotated ? quadCorner(q, 0, 1) : quadCorner(q, 0, 0);
        EXPECT_NEAR(p.x, c.bottomLeftOfPicture.x, 1e-4);
        EXPECT_NEAR(p.y, c.bottomLeftOfPicture.y, 1e-4);
        // The upright picture spans 30 x 40 whatever its storage.
        eng::Rect hull = q.toWorld.applyRect({{0, 0}, q.size});
        EXPECT_NEAR(hull.size.width, 30, 1e-4);
        EXPECT_NEAR(hull.size.height, 40, 1e-4);
    }
}

TEST_F(NodeTree, SpritesFindPicturesThroughTheInstalledLookupsAndLogMissingOnes) {
    auto page = std::make_shared<eng::Texture>("bullet.png", 64, 32);
    auto frame = std::make_shared<eng::SpriteFrame>();
    frame->texture = page;
    frame->rect = {0, 0, 16, 16};
    frame->name = "bullet/bullet_1_1.png";
    // The first lookup answers texture files and the second frame names; each returns null for a
    // name it does not know. Sprite::create can reach both.
    eng::setSpriteSource({[page](const std::string& f) { return f == "bullet.png" ? page : nullptr; },
                          [frame](const std::string& f) { return f == frame->name ? frame : nullptr; }});
    std::vector<std::string> lines;
    // Setting a sink returns the previous one. The new sink refers to `lines`, so the old one must
    // be back before this test ends.
    auto old = eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });

    EXPECT_EQ(eng::Sprite::create("bullet/bullet_1_1.png")->getContentSize(), eng::Size(16, 16));
    EXPECT_EQ(eng::Sprite::create("bullet.png")->getContentSize(), eng::Size(64, 32));
    // A sprite without a picture is still a usable node: its size is zero and it draws nothing.
    auto missing = eng::Sprite::create("no/such.png");
    EXPECT_EQ(missing->getContentSize(), eng::Size());
    FakeRenderer r;
    missing->visit(r);
    EXPECT_TRUE(r.quads.empty());
    // This factory searches frame names only, so the name of a known texture file is a miss and
    // causes the second log line.
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("bullet.png")->getSpriteFrame(), nullptr);

    // Both globals are restored before the fatal check below, which would otherwise return early
    // and leave them in place.
    eng::setLogSink(std::move(old));
    eng::setSpriteSource({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no/such.png"), std::string::npos);
    EXPECT_NE(lines[1].find("bullet.png"), std::string::npos);
}

TEST_F(NodeTree, DrawNodeShapesArriveAsWorldTriangles) {
    auto d = eng::DrawNode::create();
    d->setPosition(100, 100);
    // The rectangle and the segment each become two triangles, so one mesh carries 2 * 6 = 12
    // indices. Vertex 2 is the rectangle's far corner, (10, 20) moved by the node's position.
    d->drawSolidRect({0, 0}, {10, 20}, {255, 0, 0, 255});
    d->drawSegment({0, 0}, {10, 0}, 2, {0, 255, 0, 255});
    scene->addChild(d);
    FakeRenderer r;
    scene->visit(r);
    ASSERT_EQ(r.meshes.size(), 1u);
    const auto& m = r.meshes[0];
    EXPECT_FALSE(m.textured);
    EXPECT_EQ(m.indices.size(), 12u);
    EXPECT_EQ(m.vertices[2].pos, eng::Vec2(110, 120));
    EXPECT_NEAR(m.vertices[4].pos.y, 101, 1e-4);  // half the segment's width above
    d->clear();
    FakeRenderer again;
    scene->visit(again);
    EXPECT_TRUE(again.meshes.empty());
}

TEST_F(NodeTree, DrawNodeSplitsMeshesBeyondSixteenBitIndices) {
    auto d = eng::DrawNode::create();
    // 22000 triangles need 66000 vertices, more than the 65536 that a 16-bit index can address, so
    // a second mesh is required.
    for (int i = 0; i < 22000; ++i) d->drawTriangle({0, 0}, {1, 0}, {0, 1}, {255, 255, 255, 255});
    FakeRenderer r;
    d->visit(r);
    ASSERT_EQ(r.meshes.size(), 2u);
    size_t triangles = 0;
    for (const auto& m : r.meshes) {
        triangles += m.indices.size() / 3;
        // Indices count from the start of their own mesh. An index left over from the mesh before
        // it could point past the end of the smaller one.
        for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    }
    EXPECT_EQ(triangles, 22000u);
}

}  // namespace

namespace {

// Adds up half the absolute cross product of two edges per triangle, so winding does not matter.
// For (0, 0), (10, 0), (10, 10) that is 100 / 2 = 50. Overlapping triangles count twice, so a fill
// that covers a part twice gives too large a sum.
float meshArea(const testsupport::DrawnMesh& m) {
    float area = 0;
    // Writing the bound as i + 2 < size avoids subtracting from an unsigned size, which would wrap
    // around for an empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        eng::Vec2 a = m.vertices[m.indices[i]].pos, b = m.vertices[m.indices[i + 1]].pos,
                  c = m.vertices[m.indices[i + 2]].pos;
        area += std::fabs((b - a).cross(c - a)) * 0.5f;
    }
    return area;
}

// Filled shapes cover exactly their outline, notches included, whichever
// way round the points go.
TEST(DrawNodeFill, ConcaveOutlinesCoverExactlyTheirArea) {
    struct Case {
        const char* what;
        std::vector<eng::Vec2> points;
        float area;
    };
    // The L shape is a 20 x 20 square less a 10 x 10 notch, 300. The arrow is a triangle of 200
    // less a notch of 20 * 5 / 2 = 50. The star is eight triangles of 10 around its centre.
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
        {"L shape clockwise", {{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}, 300},
        {"arrow", {{0, 0}, {10, 5}, {20, 0}, {10, 20}}, 150},
        {"star", {{0, 10}, {2, 2}, {10, 0}, {2, -2}, {0, -10}, {-2, -2}, {-10, 0}, {-2, 2}}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = eng::DrawNode::create();
        d->drawPolygon(c.points, {255, 255, 255, 255}, 0, {});
        testsupport::FakeRenderer r;
        d->visit(r);
        ASSERT_EQ(r.meshes.size(), 1u);
        // Cutting a simple outline of n corners into triangles takes n - 2 of them: the L shape's
        // six corners give four triangles, 12 indices.
        EXPECT_EQ(r.meshes[0].indices.size(), (c.points.size() - 2) * 3);
        EXPECT_NEAR(meshArea(r.meshes[0]), c.area, 1e-3);
    }
}

}  // namespace
