/*
 * Checks how widgets answer touches and what they draw. Touches go through the event dispatcher
 * into the running scene, and listeners made by recorder() turn them into strings of B, M, E and C
 * that can be compared whole. Drawing is checked by visiting a widget with a fake renderer and
 * reading the quads, meshes and clips it collected. Picture sizes are part of the names, as in
 * "pic/100x40.png", so expected positions can be worked out from the test itself.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "support/LogCapture.h"

using namespace eng;
using namespace eng::ui;
using Type = InputEvent::Type;

using Buttons = UiFixture;

TEST_F(Buttons, ActOnEndedOnlyAndCancelWhenLiftedOutside) {
    auto b = Button::create("pic/100x40.png");
    b->setPosition(200, 300);  // covers 150..250 x 280..320
    scene->addChild(b);
    std::string seen;
    b->addTouchEventListener(recorder(seen));

    touch(Type::TouchBegan, 200, 300);
    EXPECT_EQ(seen, "B");  // a press alone does nothing the game acts on
    touch(Type::TouchMoved, 210, 305);
    touch(Type::TouchEnded, 210, 305);
    EXPECT_EQ(seen, "BME");

    seen.clear();
    // The two moves land at x = 300 and x = 400, both outside the button, whose right edge is at
    // 250. Moves are still reported there, and lifting outside gives C in place of E.
    dragTo({200, 300}, {400, 300}, 2);  // slid off before lifting
    EXPECT_EQ(seen, "BMMC");

    seen.clear();
    tap(149, 300);  // just outside
    tap(150, 280);  // the edge counts as inside
    EXPECT_EQ(seen, "BE");
}

TEST_F(Buttons, DisabledOrUntouchableButtonsIgnoreTouchesAndLetThemThrough) {
    auto behind = Layout::create();
    behind->setContentSize({720, 1280});
    behind->setTouchEnabled(true);
    std::string behindSeen;
    behind->addTouchEventListener(recorder(behindSeen));
    scene->addChild(behind);
    // The pictures are, in order, for the normal, pressed and disabled look. Their heights differ
    // by a pixel so that each has a name of its own to check.
    auto b = Button::create("pic/100x40.png", "pic/100x41.png", "pic/100x42.png");
    b->setPosition(200, 300);
    scene->addChild(b);
    std::string seen;
    b->addTouchEventListener(recorder(seen));

    b->setEnabled(false);
    EXPECT_EQ(b->currentPicture()->name, "pic/100x42.png");
    tap(200, 300);
    EXPECT_EQ(seen, "");
    // A disabled button does not swallow the touch, so the panel behind it receives the whole tap.
    EXPECT_EQ(behindSeen, "BE");

    b->setEnabled(true);
    b->setTouchEnabled(false);
    tap(200, 300);
    EXPECT_EQ(seen, "");

    // Enabled again, it swallows the touch from the panel behind it.
    b->setTouchEnabled(true);
    behindSeen.clear();
    tap(200, 300);
    EXPECT_EQ(seen, "BE");
    EXPECT_EQ(behindSeen, "");

    // Disabled while held down: lifting does not count.
    seen.clear();
    touch(Type::TouchBegan, 200, 300);
    b->setEnabled(false);
    touch(Type::TouchEnded, 200, 300);
    // Only the absence of E matters here; whether the held press ends with a cancel is left open.
    EXPECT_EQ(seen.find('E'), std::string::npos);
}

TEST_F(Buttons, PressedLookShowsThePressedPictureSlightlySmaller) {
    auto b = Button::create("pic/100x40.png", "pic/100x41.png");
    b->setPosition(200, 300);
    scene->addChild(b);
    testsupport::FakeRenderer r;
    scene->visit(r);
    ASSERT_EQ(r.quads.size(), 1u);
    // applyVector leaves out the translation, so this is the drawn width of 100 local units,
    // wherever the button stands.
    float normalWidth = r.quads[0].toWorld.applyVector({100, 0}).x;

    touch(Type::TouchBegan, 200, 300);
    EXPECT_EQ(b->currentPicture()->name, "pic/100x41.png");
    r.quads.clear();
    scene->visit(r);
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_NEAR(r.quads[0].toWorld.applyVector({100, 0}).x, normalWidth * Button::kPressedScale, 1e-3);
    // Still centred where it was.
    EXPECT_NEAR(r.quads[0].toWorld.apply({50, 20}).x, 200, 1e-3);
    touch(Type::TouchEnded, 200, 300);
    EXPECT_EQ(b->currentPicture()->name, "pic/100x40.png");
}

TEST_F(Buttons, HitTestUsesTheWorldTransform) {
    auto holder = Node::create();
    holder->setPosition(100, 100);
    holder->setScale(2);
    scene->addChild(holder);
    auto b = Button::create("pic/50x20.png");
    b->setPosition(0, 0);
    holder->addChild(b);
    // The holder doubles the 50 x 20 button to 100 x 40 around (100, 100). It reaches 50 to each
    // side and 20 up and down, so 49 is inside and 51 is not.
    EXPECT_TRUE(b->hitTest({100 + 49, 100 + 19}));  // 100 x 40 on screen
    EXPECT_FALSE(b->hitTest({100 + 51, 100}));
    auto rotated = Button::create("pic/50x20.png");
    rotated->setRotation(90);
    holder->addChild(rotated);
    // Turned by 90 degrees, the button is 40 wide and 100 high on screen. 49 below the centre is
    // now inside, and 49 to the side is outside.
    EXPECT_TRUE(rotated->hitTest({100, 100 - 49}));
    EXPECT_FALSE(rotated->hitTest({100 + 49, 100}));
}

TEST_F(Buttons, ListenerMayRemoveTheButton) {
    auto b = Button::create("pic/100x40.png");
    b->setPosition(200, 300);
    scene->addChild(b);
    // The listener captures a raw pointer because a shared one would make the button own itself
    // through its own listener, and it would never be freed.
    Button* raw = b.get();
    b->addTouchEventListener([raw](Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended) raw->removeFromParent();
    });
    std::weak_ptr<Button> weak = b;
    // This leaves the scene as the owner, so the listener gives up that ownership while the
    // button's own touch is still being handled. The tap must survive this, and nothing may hold
    // on to the button afterwards.
    b.reset();
    tap(200, 300);
    EXPECT_TRUE(weak.expired());
}

using Pictures = UiFixture;

TEST_F(Pictures, LoadingBarShowsItsShareFromTheChosenEdge) {
    // srcX and srcW are the part of the texture page that is read, dstX the left edge on screen.
    // The fixture's frames start at x = 10 on the page. At 25 percent from the right, a 200 wide
    // bar shows 50, read from 10 + 150 = 160 and drawn at 150, so the fill keeps to the right
    // edge.
    struct Case { float percent; LoadingBar::Direction dir; float srcX, srcW, dstX; };
    const Case cases[] = {
        {50, LoadingBar::Direction::Left, 10, 100, 0},
        {25, LoadingBar::Direction::Right, 10 + 150, 50, 150},
        {100, LoadingBar::Direction::Left, 10, 200, 0},
        {130, LoadingBar::Direction::Left, 10, 200, 0},  // clamped
    };
    for (const Case& c : cases) {
        auto bar = LoadingBar::create("pic/200x30.png");
        // With the anchor at the corner and no parent, world x equals the bar's local x, which is
        // what dstX relies on.
        bar->setAnchorPoint({0, 0});
        bar->setPercent(c.percent);
        bar->setDirection(c.dir);
        testsupport::FakeRenderer r;
        bar->visit(r);
        ASSERT_EQ(r.quads.size(), 1u) << c.percent;
        EXPECT_FLOAT_EQ(r.quads[0].src.origin.x, c.srcX) << c.percent;
        EXPECT_FLOAT_EQ(r.quads[0].src.size.width, c.srcW) << c.percent;
        EXPECT_NEAR(r.quads[0].toWorld.apply({0, 0}).x, c.dstX, 1e-3) << c.percent;
    }
    auto empty = LoadingBar::create("pic/200x30.png", 0);
    testsupport::FakeRenderer r;
    empty->visit(r);
    // At zero percent no quad is sent at all, rather than one of zero width.
    EXPECT_TRUE(r.quads.empty());
    empty->setPercent(-5);
    EXPECT_EQ(empty->getPercent(), 0);
}

TEST_F(Pictures, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // The stretchable centre is 20 x 20 at (40, 20), which leaves margins of 40 at the sides and
    // 20 at top and bottom. In a box of 300 x 100 the middle becomes 300 - 80 = 220 wide and 100 -
    // 40 = 60 high.
    auto box = createNineSlice("pic/100x60.png", Rect(40, 20, 20, 20), {300, 100});
    box->setAnchorPoint({0, 0});
    testsupport::FakeRenderer r;
    box->visit(r);
    // The quads come row by row from the top left, so index 4 is the centre and 8 the bottom
    // right.
    ASSERT_EQ(r.quads.size(), 9u);
    auto drawnSize = [&](size_t i) {
        Vec2 a = r.quads[i].toWorld.apply({0, 0});
        Vec2 b = r.quads[i].toWorld.apply({r.quads[i].size.width, r.quads[i].size.height});
        return Size(b.x - a.x, b.y - a.y);
    };
    EXPECT_EQ(drawnSize(0), Size(40, 20));    // top-left corner as in the picture
    EXPECT_EQ(drawnSize(1), Size(220, 20));   // top edge stretched sideways
    EXPECT_EQ(drawnSize(4), Size(220, 60));   // centre both ways
    EXPECT_EQ(drawnSize(8), Size(40, 20));    // bottom-right corner
    EXPECT_EQ(r.quads[0].src, Rect(10, 20, 40, 20));
    EXPECT_NEAR(r.quads[0].toWorld.apply({0, 20}).y, 100, 1e-3);  // the top row sits at the top
}

TEST_F(Pictures, ImagesAndButtonsTakeTheirPictureSizeAndMissingOnesAreLogged) {
    testsupport::LogCapture logs;
    auto img = ImageView::create("file/bg.png");
    EXPECT_EQ(img->getContentSize(), Size(64, 32));
    img->setName("title");
    // A failed load returns false and leaves the old picture in place. The log line names the
    // widget, which is why the name is set first.
    EXPECT_FALSE(img->loadTexture("pic/none.png"));
    EXPECT_EQ(img->getSpriteFrame()->name, "file/bg.png");
    EXPECT_TRUE(logs.contains("title", "pic/none.png"));
    auto b = Button::create("pic/120x50.png");
    EXPECT_EQ(b->getContentSize(), Size(120, 50));
    b->setTitleText("OK");
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    // Half of 120 x 50, so the title sits in the middle of the button.
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), Vec2(60, 25));
}

TEST_F(Pictures, PanelDrawsItsColourAndClipsItsChildren) {
    auto panel = Layout::create();
    panel->setContentSize({100, 50});
    panel->setPosition(10, 10);
    panel->setBackGroundColor(Color4B(0, 0, 0, 200));
    panel->setClippingEnabled(true);
    panel->addChild(ImageView::create("pic/10x10.png"));
    struct ClipRecorder : testsupport::FakeRenderer {
        std::vector<Rect> clips;
        void pushClip(const Rect& rect) override { clips.push_back(rect); }
    } rec;
    panel->visit(rec);
    ASSERT_EQ(rec.clips.size(), 1u);
    // The clip is in world space: the panel's position with its own size.
    EXPECT_EQ(rec.clips[0], Rect(10, 10, 100, 50));
    ASSERT_EQ(rec.meshes.size(), 1u);
    EXPECT_EQ(rec.meshes[0].vertices[0].color.a, 200);
    EXPECT_EQ(rec.order.back(), "page.png");  // the child over the colour
}

TEST_F(Pictures, TextWidgetsTakeTheSizeOfTheirText) {
    testsupport::LogCapture quiet;  // the glyph picture itself is not needed to measure
    auto n = TextAtlas::create("123", "file/digits.png", 16, 32, '0');
    // Three digits of 16 make 48. Setting five digits below has to measure again, giving 5 * 16 =
    // 80.
    EXPECT_EQ(n->getContentSize(), Size(48, 32));
    n->setString("12345");
    EXPECT_EQ(n->getContentSize(), Size(80, 32));
    EXPECT_EQ(n->getString(), "12345");
    // The label sits centred in the widget, so the widget's anchor places the text.
    ASSERT_NE(n->getVirtualRenderer(), nullptr);
    EXPECT_EQ(n->getVirtualRenderer()->getPosition(), Vec2(40, 16));
}
