/*
 * Drives a ListView and a PageView with synthetic touches and stepped frames, then reads back
 * where their content ended up in world space. The two fixtures put a filled view into the running
 * scene, and the tests act through dragTo, tap and frames. Dragging moves content at once, while
 * glides and page turns need frames to advance, so the number of frames run decides what a check
 * sees. Buttons placed inside the views show how a touch is shared between a container and its
 * children.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

using namespace eng;
using namespace eng::ui;
using Type = InputEvent::Type;

namespace {

std::shared_ptr<Layout> panel(float w, float h) {
    auto p = Layout::create();
    p->setContentSize({w, h});
    return p;
}

}  // namespace

struct Lists : UiFixture {
    std::shared_ptr<ListView> list = ListView::create();
    void SetUp() override {
        UiFixture::SetUp();
        list->setContentSize({300, 250});
        list->setPosition(100, 100);  // the window: 100..400 x 100..350
        list->setItemsMargin(10);
        // Five items of 100 and four gaps of 10 make the 540, which is 290 more than the window
        // shows.
        for (int i = 0; i < 5; ++i) list->pushBackCustomItem(panel(300, 100));  // 540 high in all
        scene->addChild(list);
    }
    // Top of item i in world space.
    float itemTop(size_t i) { return list->getItem(i)->convertToWorldSpace({0, 100}).y; }
};

TEST_F(Lists, ItemsStackFromTheTop) {
    // The window's top edge is at 100 + 250 = 350. Item 1 starts one item and one margin lower, at
    // 350 - 100 - 10 = 240.
    EXPECT_FLOAT_EQ(itemTop(0), 350);
    EXPECT_FLOAT_EQ(itemTop(1), 240);
    // Scroll values run from -290 at the top of the content up to 0 at the bottom, and a new list
    // starts at the top.
    EXPECT_FLOAT_EQ(list->getMinScrollY(), 250 - 540);
    EXPECT_FLOAT_EQ(list->getScrollY(), list->getMinScrollY());
}

TEST_F(Lists, DraggingScrollsAndClampsAtBothEnds) {
    dragTo({200, 150}, {200, 250});  // finger up 100: content follows
    EXPECT_FLOAT_EQ(itemTop(0), 450);
    dragTo({200, 150}, {200, 900});  // far past the end
    EXPECT_FLOAT_EQ(list->getScrollY(), 0);
    EXPECT_FLOAT_EQ(list->getItem(4)->convertToWorldSpace({0, 0}).y, 100);  // last item rests on the bottom
    dragTo({200, 340}, {200, -600});  // far back down
    EXPECT_FLOAT_EQ(itemTop(0), 350);
}

TEST_F(Lists, AFlickGlidesOnThenStopsAndASlowDragDoesNot) {
    dragTo({200, 150}, {200, 200}, 2);  // 25 px a move: a flick
    float lifted = list->getScrollY();
    EXPECT_TRUE(list->isGliding());
    frames(5);
    EXPECT_GT(list->getScrollY(), lifted);
    frames(200);
    EXPECT_FALSE(list->isGliding());
    EXPECT_LE(list->getScrollY(), 0);  // still clamped

    list->jumpToTop();
    touch(Type::TouchBegan, 200, 150);
    // The same 50 px as the flick above, but spread over 50 moves of 1 px, so the speed of the
    // last moves makes the difference and not the distance.
    for (int y = 151; y <= 200; ++y) touch(Type::TouchMoved, 200, static_cast<float>(y));  // slow
    touch(Type::TouchEnded, 200, 200);
    float placed = list->getScrollY();
    frames(30);
    EXPECT_FLOAT_EQ(list->getScrollY(), placed);

    // A finger on a gliding list stops it.
    dragTo({200, 150}, {200, 180}, 1);
    ASSERT_TRUE(list->isGliding());
    touch(Type::TouchBegan, 200, 150);
    // Checked before the finger lifts: touching down is what stops the glide.
    EXPECT_FALSE(list->isGliding());
    touch(Type::TouchEnded, 200, 150);
}

TEST_F(Lists, DragThatStartsOnAButtonCancelsThePressButATapStillCounts) {
    auto b = Button::create("pic/100x40.png");
    b->setPosition(150, 50);
    list->getItem(0)->addChild(b);  // at world (250, 300)
    std::string seen;
    b->addTouchEventListener(recorder(seen));

    dragTo({250, 300}, {250, 340}, 4);
    EXPECT_EQ(seen.back(), 'C');
    EXPECT_EQ(seen.find('E'), std::string::npos);
    // The full 40 px count, 350 + 40 = 390, including the part moved before the list took the
    // touch over from the button.
    EXPECT_FLOAT_EQ(itemTop(0), 390);

    seen.clear();
    dragTo({250, 340}, {250, 345}, 1);  // a small wobble is still a tap
    EXPECT_EQ(seen, "BME");
}

TEST_F(Lists, ContentOutsideTheWindowCannotBeTouched) {
    auto b = Button::create("pic/100x40.png");
    b->setPosition(150, 50);
    list->getItem(4)->addChild(b);  // below the window until scrolled
    std::string seen;
    b->addTouchEventListener(recorder(seen));
    // The local point (50, 20) is the button's centre. Item 4 has its top at 350 - 4 * 110 = -90,
    // so the centre lies at y = -140, below the window's edge at 100.
    Vec2 where = b->convertToWorldSpace({50, 20});
    ASSERT_LT(where.y, 100);
    tap(where.x, where.y);
    EXPECT_EQ(seen, "");
    list->jumpToBottom();
    where = b->convertToWorldSpace({50, 20});
    tap(where.x, where.y);
    EXPECT_EQ(seen, "BE");
}

TEST_F(Lists, ScrollBarCanBeHidden) {
    testsupport::FakeRenderer r;
    list->visit(r);
    size_t withBar = r.meshes.size();
    list->setScrollBarEnabled(false);
    r.meshes.clear();
    list->visit(r);
    // The bar is drawn as a single mesh, so hiding it takes away exactly one.
    EXPECT_EQ(r.meshes.size(), withBar - 1);
}

struct Pages : UiFixture {
    std::shared_ptr<PageView> view = PageView::create();
    std::vector<int> events;
    void SetUp() override {
        UiFixture::SetUp();
        view->setContentSize({400, 300});
        // The 10 x 10 size is deliberately wrong: the page view resizes its pages to its own 400 x
        // 300.
        for (int i = 0; i < 3; ++i) view->addPage(panel(10, 10));
        view->addEventListener([this](Widget*, int type) { events.push_back(type); });
        scene->addChild(view);
    }
    float pageLeft(size_t i) { return view->getPage(i)->convertToWorldSpace({0, 0}).x; }
};

TEST_F(Pages, AnimatedTurnReportsTypeZeroWhenItEnds) {
    EXPECT_EQ(view->getPage(1)->getContentSize(), Size(400, 300));
    view->scrollToPage(1);
    // The index changes as soon as the turn starts, while the page is still moving and before the
    // event is sent.
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    frames(9);
    EXPECT_TRUE(events.empty());  // still on its way
    EXPECT_GT(pageLeft(1), 0);
    EXPECT_LT(pageLeft(1), 400);
    frames(10);
    EXPECT_EQ(events, std::vector<int>{0});
    EXPECT_FLOAT_EQ(pageLeft(1), 0);
    frames(30);
    EXPECT_EQ(events.size(), 1u);

    view->setCurrentPageIndex(2);  // a jump is no turn
    frames(30);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(pageLeft(2), 0);
}

TEST_F(Pages, DraggingTurnsAPageOrSnapsBack) {
    dragTo({300, 150}, {100, 150});  // half a page to the left
    frames(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_EQ(events, std::vector<int>{0});
    dragTo({300, 150}, {260, 150});  // a nudge: back to the same page
    frames(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(pageLeft(1), 0);
    // Two drags to the right from page 1: the first goes back to page 0, and the second has no
    // page left to turn to.
    dragTo({100, 150}, {390, 150});
    dragTo({100, 150}, {390, 150});  // cannot go before the first page
    frames(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
    EXPECT_FLOAT_EQ(pageLeft(0), 0);
}

TEST_F(Pages, WithTouchOffOnlyTheGameTurnsPagesButButtonsOnThemWork) {
    view->setTouchEnabled(false);
    auto b = Button::create("pic/100x40.png");
    b->setPosition(200, 150);
    view->getPage(0)->addChild(b);
    std::string seen;
    b->addTouchEventListener(recorder(seen));
    // Starts at x = 300, beside the button, which covers 150..250. The "BE" expected at the end
    // also shows that this drag never reached it.
    dragTo({300, 150}, {50, 150});
    frames(30);
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
    EXPECT_TRUE(events.empty());
    tap(200, 150);
    EXPECT_EQ(seen, "BE");
}
