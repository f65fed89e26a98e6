// The way the game's scenes use the engine, end to end through the frame
// loop: a tapped button posts "popLayer" with a new pop-up, the scene puts it
// on top; the back key posts "clickBackBtn" and the scene takes it away; the
// pop-up's own fade-in runs on the frames in between.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/FakePlatform.h"

namespace {

using Type = eng::InputEvent::Type;
using testsupport::FakePlatform;
using testsupport::keyEvent;
using testsupport::touchEvent;

class PopupScene : public eng::Scene {
public:
    PopupScene() {
        auto& centre = eng::NotificationCenter::getInstance();
        centre.reset();
        centre.addObserver(this, eng::EventName{"popLayer"}, [this](const eng::Payload& p) {
            addChild(p.nodePtr(), 100);
            stack.push_back(p.node());
        });
        centre.addObserver(this, eng::EventName{"clickBackBtn"}, [this](const eng::Payload&) {
            if (stack.empty()) return;
            eng::Node* top = stack.back();
            stack.pop_back();
            top->removeFromParent();
        });
        // A button at the bottom that opens a dimmed pop-up on touch end.
        auto button = eng::LayerColor::create({200, 200, 200, 255}, 200, 100);
        button->setPosition(260, 100);
        auto tap = eng::TouchListener::create();
        tap->onTouchBegan = [b = button.get()](const eng::Touch& t) {
            return b->getBoundingBox().containsPoint(t.getLocation());
        };
        tap->onTouchEnded = [](const eng::Touch&) {
            auto mask = eng::LayerColor::create({0, 0, 0, 200});
            auto swallow = eng::TouchListener::create();
            swallow->setSwallowTouches(true);
            swallow->onTouchBegan = [](const eng::Touch&) { return true; };
            mask->addTouchListener(swallow);
            mask->setOpacity(0);
            mask->runAction(eng::FadeTo::create(0.25f, 200));
            eng::NotificationCenter::getInstance().post(eng::EventName{"popLayer"}, mask);
        };
        button->addTouchListener(tap);
        addChild(button);
        // The back key, as the menu bar hears it.
        auto keys = eng::KeyListener::create();
        keys->onKeyReleased = [](eng::KeyCode k) {
            if (k == eng::KeyCode::Back) eng::NotificationCenter::getInstance().post(eng::EventName{"clickBackBtn"});
        };
        addKeyListener(keys);
    }
    std::vector<eng::Node*> stack;
};

TEST(PopupFlow, TapOpensAPopupThatSwallowsTouchesAndBackClosesIt) {
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    FakePlatform platform;
    auto scene = eng::make<PopupScene>();
    director.runWithScene(scene);

    platform.queueFrame({touchEvent(Type::TouchBegan, 360, 150)});
    platform.queueFrame({touchEvent(Type::TouchEnded, 360, 150)});
    for (int i = 0; i < 2; ++i) director.runFrame(platform);
    ASSERT_EQ(scene->stack.size(), 1u);
    eng::Node* popup = scene->stack.back();
    // Made during the input of frame 2, so its 15-frame fade took its first
    // step in that frame's action pass and ends 14 frames later.
    EXPECT_EQ(popup->getOpacity(), 13);
    for (int i = 0; i < 13; ++i) director.runFrame(platform);
    EXPECT_LT(popup->getOpacity(), 200);
    director.runFrame(platform);
    EXPECT_EQ(popup->getOpacity(), 200);

    // The mask now covers the button: a second tap opens nothing.
    platform.queueFrame({touchEvent(Type::TouchBegan, 360, 150)});
    platform.queueFrame({touchEvent(Type::TouchEnded, 360, 150)});
    for (int i = 0; i < 2; ++i) director.runFrame(platform);
    EXPECT_EQ(scene->stack.size(), 1u);

    platform.queueFrame({keyEvent(Type::KeyPressed, eng::KeyCode::Back), keyEvent(Type::KeyReleased, eng::KeyCode::Back)});
    director.runFrame(platform);
    EXPECT_TRUE(scene->stack.empty());
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // With the mask gone the button answers again.
    platform.queueFrame({touchEvent(Type::TouchBegan, 360, 150)});
    platform.queueFrame({touchEvent(Type::TouchEnded, 360, 150)});
    for (int i = 0; i < 2; ++i) director.runFrame(platform);
    EXPECT_EQ(scene->stack.size(), 1u);

    director.reset();
    eng::NotificationCenter::getInstance().reset();
}

}  // namespace
