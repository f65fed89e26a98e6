/*
 * Hands single touch and key events straight to the event dispatcher and checks which listeners
 * hear them, and in what order. A helper hangs a logging touch listener on a new node, send()
 * dispatches one event with the fixture's scene as the root, and each touch test but the pop-up
 * one compares the shared log with the exact calls it expects. The phases of a touch are joined by
 * its finger id: the began phase settles who claims it, and the later phases go to those
 * claimants. A test must therefore send a began before its moved, ended or cancelled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "support/EngineFixture.h"
#include "support/FakePlatform.h"

namespace {

using Type = eng::InputEvent::Type;
using testsupport::EngineFixture;
using testsupport::touchEvent;

class InputDispatch : public EngineFixture {
protected:
    // A node whose listener logs every phase under its name.
    std::shared_ptr<eng::Node> listening(eng::Node& parent, const std::string& name, int z, bool claim, bool swallow) {
        auto n = eng::Node::create();
        // The parent now shares ownership, so a caller may drop the returned pointer and the node
        // still lives as long as the parent does.
        parent.addChild(n, z);
        auto l = eng::TouchListener::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by copy because the handler outlives this call. The log is
        // reached through the fixture, which must outlive the listener.
        l->onTouchBegan = [this, name, claim](const eng::Touch&) {
            log.push_back(name + " began");
            return claim;
        };
        // Coordinates are cut to whole numbers so that the expected strings can be exact: began at
        // 10 and moved to 25 logs "moved 15 from 10".
        l->onTouchMoved = [this, name](const eng::Touch& t) {
            log.push_back(name + " moved " + std::to_string(int(t.getDelta().x)) + " from " +
                          std::to_string(int(t.getStartLocation().x)));
        };
        l->onTouchEnded = [this, name](const eng::Touch&) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](const eng::Touch&) { log.push_back(name + " cancelled"); };
        n->addTouchListener(l);
        return n;
    }
    // The phases of one touch must carry the same id. The default 0 serves the tests that use a
    // single finger.
    void send(Type type, float x = 100, float y = 100, int id = 0) {
        eng::EventDispatcher::getInstance().dispatch(touchEvent(type, x, y, id), scene.get());
    }
    std::vector<std::string> log;
};

// Nobody claims, so the touch travels past all five and the log shows the full order. "second"
// comes before "low" because at equal z the later child lies in front, and "under high" comes
// after its own parent because its z is negative.
TEST_F(InputDispatch, TouchesGoFrontMostFirstByZThenInsertion) {
    auto low = listening(*scene, "low", 0, false, false);
    auto high = listening(*scene, "high", 5, false, false);
    auto second = listening(*scene, "second", 0, false, false);
    auto child = listening(*high, "high's child", 0, false, false);
    auto under = listening(*high, "under high", -1, false, false);
    send(Type::TouchBegan);
    EXPECT_EQ(log, (std::vector<std::string>{"high's child began", "high began", "under high began", "second began",
                                             "low began"}));
}

TEST_F(InputDispatch, ASwallowingClaimHidesTheTouchFromWhatIsBehind) {
    auto back = listening(*scene, "back", 0, true, false);
    auto declines = listening(*scene, "declines", 1, false, true);  // swallows only what it claims
    auto front = listening(*scene, "front", 2, true, true);
    send(Type::TouchBegan, 10);
    send(Type::TouchMoved, 25);
    send(Type::TouchEnded, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front moved 15 from 10", "front ended"}));

    log.clear();
    // The node stays in the scene without its listener. Now "declines" is asked first, and as it
    // returns false its swallow flag has no effect: "back" gets the touch and "declines" hears
    // none of the later phases.
    front->removeAllListeners();
    send(Type::TouchBegan, 10);
    send(Type::TouchMoved, 12);
    send(Type::TouchCancelled, 12);
    EXPECT_EQ(log, (std::vector<std::string>{"declines began", "back began", "back moved 2 from 10", "back cancelled"}));
}

TEST_F(InputDispatch, ClaimsWithoutSwallowingShareTheTouch) {
    auto a = listening(*scene, "a", 0, true, false);
    auto b = listening(*scene, "b", 1, true, false);
    send(Type::TouchBegan);
    send(Type::TouchEnded);
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began", "b ended", "a ended"}));
}

// The hidden, hidden-parent and paused nodes lie in front of "open" and would each claim and
// swallow. A log holding "open began" alone therefore proves both that they hear nothing and that
// they do not block the touch.
TEST_F(InputDispatch, InvisiblePausedAndDetachedNodesHearNothing) {
    auto hidden = listening(*scene, "hidden", 3, true, true);
    hidden->setVisible(false);
    auto parentHidden = eng::Node::create();
    scene->addChild(parentHidden, 2);
    listening(*parentHidden, "hidden parent", 0, true, true);
    parentHidden->setVisible(false);
    auto paused = listening(*scene, "paused", 1, true, true);
    paused->pause();
    auto loose = eng::Node::create();
    listening(*loose, "not in the scene", 0, true, true);
    auto open = listening(*scene, "open", 0, true, true);
    send(Type::TouchBegan);
    EXPECT_EQ(log, (std::vector<std::string>{"open began"}));
}

// Both nodes claim the touch, then drop out between phases in different ways: one is destroyed,
// the other is paused. Having claimed a touch gives no right to its later phases, so the final
// ended event is logged by nobody.
TEST_F(InputDispatch, AListenerRemovedDuringATouchHearsNoMore) {
    auto front = listening(*scene, "front", 1, true, false);
    auto back = listening(*scene, "back", 0, true, false);
    send(Type::TouchBegan);
    back->removeFromParent();
    back.reset();  // destroyed mid-touch
    send(Type::TouchMoved, 105);
    front->pause();
    send(Type::TouchEnded);
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "front moved 5 from 100"}));
}

// A close button that takes its whole pop-up away (the scene held the only
// reference) may still use the pop-up until its handler returns.
TEST_F(InputDispatch, AHandlerMayRemoveTheNodeItSitsInAndCarryOn) {
    struct Popup : eng::Node {
        int closeCount = 0;
    };
    // Watches the pop-up without keeping it alive; a shared pointer here would hide whether the
    // scene's reference was the last.
    std::weak_ptr<Popup> watch;
    {
        auto popup = eng::make<Popup>();
        scene->addChild(popup);
        auto button = eng::Node::create();
        popup->addChild(button);
        auto l = eng::TouchListener::create();
        l->onTouchBegan = [](const eng::Touch&) { return true; };
        // The raw pointer is deliberate in effect: the pop-up owns the button, which owns this
        // listener, so a shared pointer captured here would close a ring and the pop-up would
        // never be freed.
        l->onTouchEnded = [p = popup.get()](const eng::Touch&) {
            p->removeFromParent();
            ++p->closeCount;  // still alive here
        };
        button->addTouchListener(l);
        watch = popup;
    }
    send(Type::TouchBegan);
    send(Type::TouchEnded);
    // Whatever kept the pop-up alive during the handler must have let go by the time dispatch
    // returns.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Fingers 2 and 3 leave no trace in the log, not even when finger 2 lifts before finger 1. Finger
// 4 is heard because finger 1 has ended by then, and its move from 30 to 34 logs a delta of 4.
TEST_F(InputDispatch, AListenerHearsOnlyItsFirstFingerUntilItLifts) {
    auto a = listening(*scene, "a", 0, true, false);
    send(Type::TouchBegan, 10, 0, 1);
    send(Type::TouchBegan, 50, 0, 2);  // a second finger: a is busy
    send(Type::TouchMoved, 60, 0, 2);
    send(Type::TouchMoved, 11, 0, 1);
    send(Type::TouchMoved, 70, 0, 3);  // never began: ignored
    send(Type::TouchEnded, 60, 0, 2);
    send(Type::TouchEnded, 11, 0, 1);
    send(Type::TouchBegan, 30, 0, 4);  // the first lifted: the next finger counts
    send(Type::TouchMoved, 34, 0, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a moved 1 from 10", "a ended", "a began", "a moved 4 from 30"}));
}

TEST_F(InputDispatch, ASecondFingerPassesABusyListenerByUnlessItSwallows) {
    // Front to back: a free button, the busy one, and what lies behind.
    const struct { bool busySwallows; std::vector<std::string> second; } cases[] = {
        {false, {"button began", "back began"}},
        {true, {"button began"}},
    };
    // Each round puts three fresh nodes in the scene. The busy listener never logs the second
    // finger, but when it swallows it still stops that finger from reaching "back".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busySwallows);
        auto back = listening(*scene, "back", 0, false, false);  // looks, never claims
        auto busy = listening(*scene, "busy", 1, true, c.busySwallows);
        auto button = listening(*scene, "button", 2, false, false);
        send(Type::TouchBegan, 10, 0, 1);
        // Drops what the first finger logged, so the comparison sees the second finger alone.
        log.clear();
        send(Type::TouchBegan, 50, 0, 2);
        EXPECT_EQ(log, c.second);
        // Both fingers are lifted and the nodes removed so that no held touch or leftover listener
        // reaches the next round.
        send(Type::TouchEnded, 50, 0, 2);
        send(Type::TouchEnded, 10, 0, 1);
        log.clear();
        for (auto* n : {back.get(), busy.get(), button.get()}) n->removeFromParent();
    }
}

TEST_F(InputDispatch, KeysReachEveryListeningNodeWithTheirCodes) {
    std::vector<std::string> keys;
    auto n = eng::Node::create();
    scene->addChild(n);
    auto l = eng::KeyListener::create();
    l->onKeyPressed = [&](eng::KeyCode k) { keys.push_back("down " + std::to_string(int(k))); };
    l->onKeyReleased = [&](eng::KeyCode k) { keys.push_back("up " + std::to_string(int(k))); };
    n->addKeyListener(l);
    auto global = eng::KeyListener::create();
    global->onKeyPressed = [&](eng::KeyCode) { keys.push_back("global"); };
    // Registered with no node, so pausing n leaves it listening: the last key press is heard by
    // "global" alone. It has no release handler, which is why nothing follows "up 6".
    eng::EventDispatcher::getInstance().addKeyListener(global, nullptr);
    auto& d = eng::EventDispatcher::getInstance();
    d.dispatch(testsupport::keyEvent(Type::KeyPressed, eng::KeyCode::Back), scene.get());
    d.dispatch(testsupport::keyEvent(Type::KeyReleased, eng::KeyCode::Back), scene.get());
    n->pause();
    d.dispatch(testsupport::keyEvent(Type::KeyPressed, eng::KeyCode::Digit1), scene.get());
    // The 6 is the numeric value of KeyCode::Back, so renumbering the key codes changes this
    // expectation.
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "global", "up 6", "global"}));
}

}  // namespace
