// The tutorial overlay as a player meets it: touches go through the input
// path onto its panel, and the screens around it only hear its events.

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/ui/fight/GuideLayer.h"
#include "support/ScreenFixture.h"

namespace {

using eng::InputEvent;

// Drives the tutorial overlay by posting guide events, sending touches through the dispatcher and
// stepping frames. Three counters tell where a touch ended up: touchesBelow for one that fell
// through to the node under the overlay, directPresses for one that a button took itself, and
// clicked for a target that the overlay reported. Watched events show when the overlay hands the
// fight back or sends the boss out. The delays are counted in frames, sixty to the second, so many
// tests check the frame before a change as well as the frame of the change.
class GuideLayerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameSkeletonCache::getInstance()->initHomeLayerSkeletonData();
        GameSkeletonCache::getInstance()->initSkeletonData();
        // Something under the overlay that would notice a touch getting through.
        below = eng::Node::create();
        auto listener = eng::TouchListener::create();
        // Returning true claims the touch, and the counter rises only on the began phase, so one
        // tap that gets through counts once.
        listener->onTouchBegan = [this](const eng::Touch&) {
            ++touchesBelow;
            return true;
        };
        below->addTouchListener(listener);
        scene->addChild(below);
        guide = GuideLayer::create();
        scene->addChild(guide, GuideLayer::kTag, GuideLayer::kTag);
        for (eng::EventName name : {ev::kGuideStopOver, ev::kBossMoveOut})
            watch(name);
        // Clicks are kept apart from the watched events because the tests need the node in the
        // payload, and so that checks on posted speak only of the two events watched above.
        eng::NotificationCenter::getInstance().addObserver(this, ev::kClickGuideBtn, [this](const eng::Payload& p) {
            clicked.push_back(p.node());
        });
    }

    void send(InputEvent::Type type, eng::Vec2 at) {
        eng::EventDispatcher::getInstance().dispatch(InputEvent{type, 1, at, eng::KeyCode::None}, scene.get());
    }
    // Both phases are sent with no frame between them, so a tap takes no game time and the frame
    // counts in the tests stay exact.
    void tap(eng::Vec2 at) {
        send(InputEvent::Type::TouchBegan, at);
        send(InputEvent::Type::TouchEnded, at);
    }
    // The release comes at the same point as the move, so dx and dy are the whole distance
    // travelled from the start at (300, 300).
    void swipe(float dx, float dy = 0) {
        send(InputEvent::Type::TouchBegan, {300, 300});
        send(InputEvent::Type::TouchMoved, {300 + dx, 300 + dy});
        send(InputEvent::Type::TouchEnded, {300 + dx, 300 + dy});
    }
    std::string roleLine() const { return guide->getRoleTalkText()->getString(); }
    std::string bossLine() const { return guide->getBossTalkText()->getString(); }

    // A button laid out at `at`, 100 x 80, in a layer of its own.
    std::shared_ptr<eng::ui::Button> button(eng::Vec2 at) {
        auto b = eng::ui::Button::create();
        b->setContentSize({100, 80});
        b->setPosition(at);
        // Fires only when the button handles the touch itself. A press made through the overlay
        // shows up in clicked instead, and the tests rely on the two staying apart.
        b->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) ++directPresses;
        });
        scene->addChild(b);
        return b;
    }

    // The opening talk up to the swipe hand.
    void talkToTheSwipe() {
        post(ev::kShowOpenTalk);
        frames(31);
        tap({360, 640});
        tap({360, 640});
    }

    // Held here as well as by the scene, so the overlay can still be questioned after it has
    // removed itself from its parent.
    std::shared_ptr<GuideLayer> guide;
    eng::NodePtr below;
    int touchesBelow = 0;
    int directPresses = 0;
    // Used for identity only: the tests compare these pointers with their own buttons and never
    // follow them.
    std::vector<eng::Node*> clicked;
};

TEST_F(GuideLayerTest, OpeningTalkWaitsForTheHeroineThenTapsThroughItsLines) {
    post(ev::kShowOpenTalk);
    ASSERT_NE(guide->getMaskLayer(), nullptr);
    frames(20);  // still sliding in
    tap({360, 640});
    EXPECT_FALSE(guide->getRoleTalkBox()->isVisible());
    EXPECT_EQ(touchesBelow, 0) << "the panel takes every touch";

    // With the 20 frames above this makes 31, by which time the slide is over and the first line
    // is up without any tap.
    frames(11);
    ASSERT_TRUE(guide->getRoleTalkBox()->isVisible());
    EXPECT_EQ(roleLine(), GuideLayer::lineText(0));
    EXPECT_NEAR(guide->getRole()->getPositionX(), 160.0f, 0.01f);
    tap({360, 640});
    EXPECT_EQ(roleLine(), GuideLayer::lineText(1));
    EXPECT_FALSE(guide->getHand()->isVisible());
    tap({360, 640});
    EXPECT_EQ(roleLine(), GuideLayer::lineText(2));
    EXPECT_TRUE(guide->getHand()->isVisible());
    EXPECT_EQ(guide->getHand()->getCurrentAnimationName(), "move");
    EXPECT_EQ(guide->getHand()->getPosition(), (eng::Vec2{360, 200}));
    // A tap is not the answer to the hand: the line stays and no event is posted until a swipe is
    // made.
    tap({360, 640});
    EXPECT_EQ(roleLine(), GuideLayer::lineText(2)) << "the talk is over";
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 0);
}

TEST_F(GuideLayerTest, TheSwipeCountsFromTwentyPixelsSidewaysAfterTheHandShowedASecond) {
    talkToTheSwipe();
    // The second starts when the hand appears. At frame 59 even a 40 pixel swipe is refused; frame
    // 60 opens the gate.
    frames(59);
    swipe(40);
    EXPECT_EQ(guide->getChildByTag(GuideLayer::kReadyGoTag), nullptr) << "too early";
    frames(1);
    ASSERT_TRUE(guide->isSwipeEnabled());
    // Each of these falls short sideways: 19 is one pixel under the limit, and 300 upwards counts
    // for nothing because only the x distance matters. The -20 below is accepted, so the limit is
    // inclusive and holds in both directions.
    swipe(19);
    swipe(0, 300);
    swipe(-19, 50);
    EXPECT_EQ(guide->getChildByTag(GuideLayer::kReadyGoTag), nullptr);
    swipe(-20);
    ASSERT_NE(guide->getChildByTag(GuideLayer::kReadyGoTag), nullptr);
    EXPECT_FALSE(guide->getRoleTalkBox()->isVisible());
    EXPECT_EQ(guide->getRole(), nullptr);
    EXPECT_FALSE(guide->getHand()->isVisible());
    EXPECT_FALSE(guide->isSwipeEnabled());

    // The level starts when "go" has played, and the figure goes just after.
    frames(113);
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 0);
    // The start event falls on frame 114 or 115 after the swipe. The panel goes with it, while the
    // ready-go figure is still there and is gone by frame 122.
    frames(2);
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 1);
    EXPECT_EQ(guide->getMaskLayer(), nullptr);
    EXPECT_NE(guide->getChildByTag(GuideLayer::kReadyGoTag), nullptr);
    frames(7);
    EXPECT_EQ(guide->getChildByTag(GuideLayer::kReadyGoTag), nullptr);
    tap({300, 300});
    EXPECT_EQ(touchesBelow, 1) << "the fight is the player's again";
}

TEST_F(GuideLayerTest, TheBossTalksTwiceAndIsSentOutTwoSecondsLater) {
    post(ev::kShowBossDieGuide);
    ASSERT_TRUE(guide->getBossTalkBox()->isVisible());
    EXPECT_EQ(bossLine(), GuideLayer::lineText(4));
    tap({100, 100});
    EXPECT_EQ(bossLine(), GuideLayer::lineText(5));
    // This tap finds no further line and must change nothing. No frame passes between the taps, so
    // the two seconds below are 119 + 1 = 120 frames from the last line.
    tap({100, 100});
    EXPECT_EQ(bossLine(), GuideLayer::lineText(5));
    frames(119);
    EXPECT_EQ(postedCount(ev::kBossMoveOut), 0);
    frames(1);
    EXPECT_EQ(postedCount(ev::kBossMoveOut), 1);
    EXPECT_FALSE(guide->getBossTalkBox()->isVisible());
    // Sending the boss out is not the end of the guide, so touches stay blocked and the stop-over
    // event is still to come.
    tap({100, 100});
    EXPECT_EQ(touchesBelow, 0) << "the panel stays while the boss leaves";
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 0);
}

TEST_F(GuideLayerTest, TheClosingTalkEndsTheOverlayTwoSecondsAfterItsLastLine) {
    post(ev::kShowBossDieGuide);
    // Runs the boss talk to its end first, because that leaves its panel in place and the closing
    // talk must then deal with it.
    tap({100, 100});
    frames(120);
    post(ev::kShowFightOverTalk);
    frames(30);
    ASSERT_TRUE(guide->getRoleTalkBox()->isVisible());
    EXPECT_EQ(roleLine(), GuideLayer::lineText(6));
    tap({100, 100});
    EXPECT_EQ(roleLine(), GuideLayer::lineText(7));
    tap({100, 100});
    EXPECT_EQ(roleLine(), GuideLayer::lineText(8));
    frames(119);
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 0);
    frames(1);
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 1);
    EXPECT_TRUE(guide->isOver());
    // The overlay takes itself out of the scene at the end, unlike after the opening talk, where
    // only its panel goes.
    EXPECT_EQ(guide->getParent(), nullptr);
    tap({100, 100});
    EXPECT_EQ(touchesBelow, 1) << "one panel only: the boss talk's went with the closing talk's";
}

TEST_F(GuideLayerTest, TheShieldGuideTakesOnlyATapOnTheShieldButton) {
    auto shield = button({70, 82});
    eng::NotificationCenter::getInstance().post(ev::kShowShieldGuide, eng::Payload(shield));
    EXPECT_EQ(guide->getHand()->getCurrentAnimationName(), "tap");
    EXPECT_EQ(guide->getHand()->getPosition(), (eng::Vec2{70, 82})) << "the fingertip on the button";
    // The hand and the target are ready as soon as the event is posted, while the heroine is still
    // on her way in.
    tap({70, 82});  // before her line: still the button
    EXPECT_EQ(postedCount(ev::kGuideStopOver), 1);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], shield.get());
    EXPECT_EQ(directPresses, 0) << "the overlay presses it, not the touch";
    // Longer than the 30 frames her line needs, so a line left pending by the finished guide would
    // show up here.
    frames(40);
    EXPECT_FALSE(guide->getRoleTalkBox()->isVisible()) << "her line must not come after the guide";

    eng::NotificationCenter::getInstance().post(ev::kShowShieldGuide, eng::Payload(shield));
    frames(30);
    EXPECT_EQ(roleLine(), GuideLayer::lineText(3));
    // The button is centred on (70, 82) and measures 100 x 80, so it spans x 20 to 120 and y 42 to
    // 122. The first two points miss it by one pixel, the third by far.
    for (eng::Vec2 miss : {eng::Vec2{19, 82}, eng::Vec2{70, 123}, eng::Vec2{360, 640}}) tap(miss);
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(roleLine(), GuideLayer::lineText(3)) << "taps do not advance her line";
    // 70 + 50 = 120 and 82 - 40 = 42, so a touch exactly on the edge still counts.
    tap({120, 42});  // the rectangle's corner
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(guide->getMaskLayer(), nullptr);
    EXPECT_EQ(guide->getRole(), nullptr);
    EXPECT_FALSE(guide->getRoleTalkBox()->isVisible());
    EXPECT_FALSE(guide->getHand()->isVisible());
    EXPECT_EQ(touchesBelow + directPresses, 0);
}

TEST_F(GuideLayerTest, AClickGuidePointsAtTheButtonOnTheScreen) {
    // Inside a scrolled parent, the hand follows the button.
    auto map = eng::Node::create();
    map->setPosition(0, -300);
    scene->addChild(map);
    auto node = eng::Node::create();
    node->setContentSize({110, 110});
    node->setPosition(200, 700);
    map->addChild(node);
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(node));
    // The parent's offset is added in: 700 - 300 = 400. The tap at (200, 700) below uses the
    // unshifted position and so misses.
    EXPECT_EQ(guide->getHand()->getPosition(), (eng::Vec2{200, 400}));
    tap({200, 700});
    EXPECT_TRUE(clicked.empty());
    // Half of 110 is 55, so the target reaches to (255, 455) on the screen and this point lies one
    // pixel inside its corner.
    tap({254, 454});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], node.get());
    EXPECT_EQ(guide->getTargetRect(), std::nullopt) << "a spent target takes no more taps";
}

TEST_F(GuideLayerTest, AClickGuideOnAButtonBelowFiveUsesTheFixedPoint) {
    // Just under the limit of 5, so the hand and the tap area move to (360, 900). The button's own
    // place no longer answers, yet the node reported is still this button.
    auto low = button({40, 4.9f});
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(low));
    EXPECT_EQ(guide->getHand()->getPosition(), (eng::Vec2{360, 900}));
    tap({40, 5});
    EXPECT_TRUE(clicked.empty());
    // 40 right of and 30 above the fixed point, which shows that an area around it answers and not
    // just the point itself.
    tap({400, 930});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], low.get());

    // Exactly 5 is not below the limit, so the hand goes back to pointing at the button itself.
    auto five = button({40, 5});
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(five));
    EXPECT_EQ(guide->getHand()->getPosition(), (eng::Vec2{40, 5}));
}

TEST_F(GuideLayerTest, AClickGuideWhoseScreenClosesUnderTheHandLetsTheScreenGo) {
    // A screen asks for its hand while it is built, before it is on the screen.
    auto screen = eng::Layer::create();
    auto play = eng::ui::Button::create();
    play->setContentSize({100, 80});
    play->setPosition(360, 300);
    screen->addChild(play);
    // The button has a parent but is not in the scene yet. The overlay must not take that for a
    // closed screen and drop the guide.
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(play));
    scene->addChild(screen);
    frames(5);
    ASSERT_NE(guide->getMaskLayer(), nullptr) << "a button not yet shown is no button gone";

    // The back key closes the screen: the panel and the hand go with it, unanswered.
    screen->removeFromParent();
    // The test still holds both the screen and the button, so the overlay has to notice within one
    // frame that the button left the scene; it cannot wait for its destruction.
    frames(1);
    EXPECT_EQ(guide->getMaskLayer(), nullptr);
    EXPECT_FALSE(guide->getHand()->isVisible());
    EXPECT_EQ(guide->getTarget(), nullptr);
    tap({360, 300});
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(touchesBelow, 1) << "the screen below is the player's again";
}

TEST_F(GuideLayerTest, ASecondGuideReplacesThePanelOfTheFirst) {
    auto first = button({100, 300});
    auto second = button({500, 300});
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(first));
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(second));
    // The first button lies under the new panel and is no longer the target, so this tap is
    // neither reported nor passed on. The total of one direct press at the end confirms the
    // latter.
    tap({100, 300});
    EXPECT_TRUE(clicked.empty());
    tap({500, 300});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], second.get());
    tap({100, 300});
    EXPECT_EQ(directPresses, 1) << "no panel is left behind";
}

TEST_F(GuideLayerTest, AfterGuideOverNoEventHasAnyEffect) {
    auto target = button({360, 640});
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(target));
    // Ends the overlay while a click guide is still open, so its panel must go without the target
    // being reported.
    post(ev::kGuideOver);
    EXPECT_TRUE(guide->isOver());
    EXPECT_EQ(guide->getParent(), nullptr);
    for (eng::EventName name : {ev::kShowOpenTalk, ev::kShowBossDieGuide, ev::kShowFightOverTalk})
        post(name);
    eng::NotificationCenter::getInstance().post(ev::kShowClickGuide, eng::Payload(target));
    eng::NotificationCenter::getInstance().post(ev::kShowShieldGuide, eng::Payload(target));
    EXPECT_EQ(guide->getMaskLayer(), nullptr);
    EXPECT_FALSE(guide->getBossTalkBox()->isVisible());
    // Outlasts the two-second delays of the talks, so anything the ignored events had scheduled
    // would have run by now.
    frames(200);
    tap({360, 640});
    EXPECT_EQ(directPresses, 1);
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(posted.empty());
}

}  // namespace
