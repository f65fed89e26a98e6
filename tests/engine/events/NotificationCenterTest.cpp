/*
 * Posts named events to the notification centre and checks who hears them, in what order and with
 * which payload, above all when handlers change the centre in the middle of a post. Observers are
 * registered either under an owner's address and an event name, or through a movable subscription
 * that ends the observation when it is reset or destroyed. Delivery happens inside the post call,
 * so results can be checked as soon as it returns. The centre is one shared instance, so it is
 * reset around each test to keep observers from leaking into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"

namespace {

// A name is made only from a named constant: a literal (or any string) at
// a post or an observer does not compile.
static_assert(!std::is_convertible_v<const char*, eng::EventName>);
static_assert(!std::is_convertible_v<std::string, eng::EventName>);
// The payload is spelled out because default arguments are not part of a function's type. Taking
// the address of post also needs it to have a single overload; a second one would stop this line
// from compiling.
static_assert(!std::is_invocable_v<decltype(&eng::NotificationCenter::post), eng::NotificationCenter&, const char*,
                                   const eng::Payload&>);

class Notifications : public ::testing::Test {
protected:
    void SetUp() override { centre.reset(); }
    // The handlers write into this fixture's members, so they must leave the shared centre before
    // the fixture is destroyed.
    void TearDown() override { centre.reset(); }
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    std::vector<std::string> heard;
    // Their addresses alone matter, as three distinct owner keys; the values are never read.
    int a = 0, b = 0, c = 0;  // owners
};

// Covers the three kinds of payload: a node, whose tag 77 gives "a77", an integer and none at all.
// Two owners share "popLayer" and hear it in the order they registered, while owner c listens to
// two names at once.
TEST_F(Notifications, PostsReachObserversInOrderWithTheirPayload) {
    auto popup = eng::Node::create();
    popup->setTag(77);
    centre.addObserver(&a, eng::EventName{"popLayer"}, [&](const eng::Payload& p) { heard.push_back("a" + std::to_string(p.node()->getTag())); });
    centre.addObserver(&b, eng::EventName{"popLayer"}, [&](const eng::Payload& p) { heard.push_back(p.isNode() ? "b node" : "b ?"); });
    centre.addObserver(&c, eng::EventName{"chooseOver"}, [&](const eng::Payload& p) { heard.push_back("c" + std::to_string(p.intValue(-1))); });
    centre.addObserver(&c, eng::EventName{"roleDie"}, [&](const eng::Payload& p) { heard.push_back(p.isNone() ? "c none" : "c ?"); });

    centre.post(eng::EventName{"popLayer"}, popup);
    centre.post(eng::EventName{"chooseOver"}, 2);
    centre.post(eng::EventName{"roleDie"});
    centre.post(eng::EventName{"enemyBulletBoom"});  // nobody listens
    EXPECT_EQ(heard, (std::vector<std::string>{"a77", "b node", "c2", "c none"}));
}

TEST_F(Notifications, OwnersLeaveOneNameOrAllAndDuplicatesAreIgnored) {
    centre.addObserver(&a, eng::EventName{"x"}, [&](const eng::Payload&) { heard.push_back("a x"); });
    // The same owner and name a second time is refused with false, even though the handler
    // differs.
    EXPECT_FALSE(centre.addObserver(&a, eng::EventName{"x"}, [&](const eng::Payload&) { heard.push_back("a x again"); }));
    centre.addObserver(&a, eng::EventName{"y"}, [&](const eng::Payload&) { heard.push_back("a y"); });
    centre.addObserver(&b, eng::EventName{"x"}, [&](const eng::Payload&) { heard.push_back("b x"); });
    centre.addObserver(&b, eng::EventName{"y"}, [&](const eng::Payload&) { heard.push_back("b y"); });
    centre.removeObserver(&a, eng::EventName{"x"});
    centre.removeAllObservers(&b);
    centre.post(eng::EventName{"x"});
    centre.post(eng::EventName{"y"});
    EXPECT_EQ(heard, (std::vector<std::string>{"a y"}));
    // Zero also shows that the refused duplicate left no second entry behind when owner a was
    // removed from "x".
    EXPECT_EQ(centre.observerCount(eng::EventName{"x"}), 0u);
}

// Handlers change the centre while it delivers: those removed meanwhile stay
// silent, those added first hear the next post, and a reset silences all.
TEST_F(Notifications, HandlersMayChangeTheCentreWhileAPostRuns) {
    // In the first post a removes b before its turn and adds c too late to be heard. In the second
    // post a runs the same lines again: b is already gone and c is refused as a duplicate, so c is
    // heard once.
    centre.addObserver(&a, eng::EventName{"e"}, [&](const eng::Payload&) {
        heard.push_back("a");
        centre.removeObserver(&b, eng::EventName{"e"});
        centre.addObserver(&c, eng::EventName{"e"}, [&](const eng::Payload&) { heard.push_back("c"); });
    });
    centre.addObserver(&b, eng::EventName{"e"}, [&](const eng::Payload&) { heard.push_back("b"); });
    centre.post(eng::EventName{"e"});
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    centre.post(eng::EventName{"e"});
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "c"}));

    heard.clear();
    centre.reset();
    centre.addObserver(&a, eng::EventName{"scene"}, [&](const eng::Payload&) {
        heard.push_back("a resets");
        // Removes this running handler as well as b, which is still waiting for its turn. The
        // handler carries on and registers c, which survives because it was added after the reset.
        centre.reset();
        centre.addObserver(&c, eng::EventName{"scene"}, [&](const eng::Payload&) { heard.push_back("new scene's"); });
    });
    centre.addObserver(&b, eng::EventName{"scene"}, [&](const eng::Payload&) { heard.push_back("old b"); });
    centre.post(eng::EventName{"scene"});
    centre.post(eng::EventName{"scene"});
    EXPECT_EQ(heard, (std::vector<std::string>{"a resets", "new scene's"}));
}

TEST_F(Notifications, AHandlerRemovingItselfAndNestedPostsAreSafe) {
    // The handler drops its own registration and then still uses its captures, so its closure must
    // live until it returns. The nested post is delivered at once, which puts "inner 5" between
    // the two outer lines, and the second outer post finds nobody.
    centre.addObserver(&a, eng::EventName{"outer"}, [&](const eng::Payload&) {
        centre.removeAllObservers(&a);  // destroys nothing that is still running
        heard.push_back("outer");
        centre.post(eng::EventName{"inner"}, 5);
        heard.push_back("outer done");
    });
    centre.addObserver(&b, eng::EventName{"inner"}, [&](const eng::Payload& p) { heard.push_back("inner " + std::to_string(p.intValue())); });
    centre.post(eng::EventName{"outer"});
    centre.post(eng::EventName{"outer"});
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner 5", "outer done"}));
}

// A pop-up made only to be posted must live through the whole post even if
// the first handler is done with it.
TEST_F(Notifications, ANodePayloadLivesUntilThePostEnds) {
    std::weak_ptr<eng::Node> watch;
    centre.addObserver(&a, eng::EventName{"popLayer"}, [&](const eng::Payload&) { heard.push_back("first"); });
    centre.addObserver(&b, eng::EventName{"popLayer"}, [&](const eng::Payload& p) {
        EXPECT_FALSE(watch.expired());
        heard.push_back(std::to_string(p.node()->getTag()));
    });
    {
        auto popup = eng::Node::create();
        popup->setTag(9);
        watch = popup;
        // Moved in, so the payload rather than this block keeps the pop-up alive. With a plain
        // copy the second observer's check would pass whatever the centre did.
        centre.post(eng::EventName{"popLayer"}, std::move(popup));
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "9"}));
}

}  // namespace

namespace {

// A screen that forgot to remove its observers must not be called after it
// is gone.
TEST(NotificationOwners, ADestroyedNodeLosesItsObservers) {
    auto& centre = eng::NotificationCenter::getInstance();
    centre.reset();
    // The counter is reached through the screen, so a call after its destruction would read freed
    // memory.
    struct Screen : eng::Node {
        int* calls = nullptr;
    };
    int calls = 0;
    {
        auto screen = eng::make<Screen>();
        screen->calls = &calls;
        // The observer holds a raw pointer; a shared one would let the centre keep the screen
        // alive and the case would never arise. The screen is also the owner, which is how its
        // destruction can find this entry.
        centre.addObserver(screen.get(), eng::EventName{"updateCoin"}, [s = screen.get()](const eng::Payload&) { ++*s->calls; });
        centre.post(eng::EventName{"updateCoin"});
    }
    centre.post(eng::EventName{"updateCoin"});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(centre.observerCount(eng::EventName{"updateCoin"}), 0u);
    centre.reset();
}

TEST_F(Notifications, ASubscriptionHearsUntilItGoes) {
    const eng::EventName kTick{"tick"};
    // Declared outside the block so that it outlives s. The emptied s ends nothing when it is
    // destroyed, and so "s3" is still heard; the reset then silences the fourth post.
    eng::Subscription outer;
    {
        eng::Subscription s = centre.subscribe(kTick, [&](const eng::Payload& p) { heard.push_back("s" + std::to_string(p.intValue())); });
        centre.post(kTick, 1);
        outer = std::move(s);  // moved: still one observer, now the outer one's
        EXPECT_FALSE(s.active());
        centre.post(kTick, 2);
    }
    centre.post(kTick, 3);
    outer.reset();
    centre.post(kTick, 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"s1", "s2", "s3"}));
    EXPECT_EQ(centre.observerCount(kTick), 0u);

    // A subscription that dies inside its own post is not called again.
    eng::Subscription once;
    // The variable exists before the assignment because the handler captures it by reference in
    // order to reset it from inside.
    once = centre.subscribe(kTick, [&](const eng::Payload&) {
        heard.push_back("once");
        once.reset();
    });
    centre.post(kTick);
    centre.post(kTick);
    EXPECT_EQ(heard.back(), "once");
    // Two posts but a single entry: the reset during the first one already holds for the second.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "once"), 1);
}

}  // namespace
