#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::EngineFixture;

// A node that records its per-frame steps in a shared journal.
class Stepper : public eng::Node {
public:
    Stepper(std::string name, std::vector<std::string>* journal) : label(std::move(name)), journal_(journal) {}
    void update(float dt) override {
        ++steps;
        lastDt = dt;
        if (journal_) journal_->push_back(label);
        if (onStep) onStep();
    }
    std::string label;
    int steps = 0;
    float lastDt = 0;
    std::function<void()> onStep;

private:
    std::vector<std::string>* journal_;
};

class Scheduling : public EngineFixture {
protected:
    std::shared_ptr<Stepper> stepper(const std::string& name) {
        auto s = eng::make<Stepper>(name, &journal);
        scene->addChild(s);
        return s;
    }
    std::vector<std::string> journal;
};

TEST_F(Scheduling, StepsRunEveryFrameByPriorityThenScheduleOrder) {
    auto late = stepper("late");
    auto first = stepper("first");
    auto second = stepper("second");
    auto early = stepper("early");
    late->scheduleUpdate(5);
    first->scheduleUpdate();
    second->scheduleUpdate();
    early->scheduleUpdate(-5);
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "first", "second", "late", "early", "first", "second", "late"}));
    EXPECT_FLOAT_EQ(first->lastDt, 1.0f / 60.0f);
    first->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 3);
}

TEST_F(Scheduling, TimersFireAtTheirIntervalWithTheTimeSinceTheirLastCall) {
    auto node = stepper("n");
    std::vector<int> firedAt;
    std::vector<float> elapsed;
    int frame = 0;
    node->schedule([&](float e) { firedAt.push_back(frame), elapsed.push_back(e); }, 0.25f, "quarter");
    for (frame = 1; frame <= 61; ++frame) frames(1);
    EXPECT_EQ(firedAt, (std::vector<int>{15, 30, 45, 60}));
    for (float e : elapsed) EXPECT_NEAR(e, 0.25f, 1e-5);
    EXPECT_TRUE(node->isScheduled("quarter"));
    node->unschedule("quarter");
    EXPECT_FALSE(node->isScheduled("quarter"));
    frames(30);
    EXPECT_EQ(firedAt.size(), 4u);
}

// A timer keeps the overshoot of each call toward the next, so over many
// calls its mean period is its interval, not the interval rounded up to
// whole frames; each call still gets the time since the one before, and no
// gap is more than a frame off the interval.
TEST_F(Scheduling, TimersKeepTheirRemainderSoTheMeanPeriodIsTheInterval) {
    const struct { float interval; int shortGap, longGap; } cases[] = {
        {0.1425f, 8, 9}, {0.13f, 7, 8}, {0.12f, 7, 8}, {0.1f, 6, 6}, {0.02f, 1, 2}, {0.25f, 15, 15}, {0.01f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        auto node = stepper("n");
        std::vector<int> firedAt;
        double handed = 0;
        int frame = 0;
        node->schedule(
            [&](float e) {
                firedAt.push_back(frame);
                handed += e;
            },
            c.interval, "t");
        const int total = 6000;
        for (frame = 1; frame <= total; ++frame) frames(1);
        ASSERT_GT(firedAt.size(), 100u);
        const double meanGap = static_cast<double>(firedAt.back() - firedAt.front()) / (firedAt.size() - 1);
        const double expected = std::max(1.0, c.interval * 60.0);
        EXPECT_NEAR(meanGap, expected, 0.01);
        for (size_t i = 1; i < firedAt.size(); ++i) {
            int gap = firedAt[i] - firedAt[i - 1];
            ASSERT_TRUE(gap == c.shortGap || gap == c.longGap) << "gap " << gap << " at call " << i;
        }
        // Every frame up to the last call was handed to some call, once.
        EXPECT_NEAR(handed, firedAt.back() / 60.0, 1e-3);
        node->removeFromParent();
    }
}

TEST_F(Scheduling, TimerFormsTable) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expected;  // frames in which it fires, over 40 frames
    };
    const Case cases[] = {
        {"every frame", 0, eng::Node::kRepeatForever, 0, {}},
        {"once after a delay", 0, 0, 0.5f, {30}},
        {"three times after a delay", 0.1f, 2, 0.2f, {12, 18, 24}},
        {"once at once", 0, 0, 0, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = stepper("n");
        std::vector<int> fired;
        int frame = 0;
        node->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "t");
        for (frame = 1; frame <= 40; ++frame) frames(1);
        if (c.expected.empty()) {
            EXPECT_EQ(fired.size(), 40u);
        } else {
            EXPECT_EQ(fired, c.expected);
            EXPECT_FALSE(node->isScheduled("t"));
        }
        node->removeFromParent();
    }
}

TEST_F(Scheduling, PausingStopsStepsTimersAndActionsTogetherAndResumingContinues) {
    auto node = stepper("n");
    node->scheduleUpdate();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.5f, "half");
    node->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    frames(20);
    node->pause();
    frames(100);
    EXPECT_EQ(node->steps, 20);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    node->resume();
    frames(10);  // the timer counts on from 20 frames, the move from a third
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->steps, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(Scheduling, LeavingTheSceneStopsTimersUntilTheNodeReturns) {
    auto node = stepper("n");
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0, "tick");
    frames(3);
    node->removeFromParent(false);  // kept for later
    frames(3);
    EXPECT_EQ(fired, 3);
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(fired, 5);
    node->removeFromParent();  // with cleanup: the timer is gone for good
    EXPECT_FALSE(node->isScheduled("tick"));
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(fired, 5);
}

TEST_F(Scheduling, NodesOutsideTheRunningSceneDoNothing) {
    auto loose = eng::make<Stepper>("loose", &journal);
    loose->scheduleUpdate();
    int fired = 0;
    loose->schedule([&](float) { ++fired; }, 0, "t");
    frames(5);
    EXPECT_EQ(loose->steps, 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(Scheduling, StepsAndTimersAddedDuringAFrameStartWithTheNext) {
    auto a = stepper("a");
    auto b = stepper("b");
    auto c = stepper("c");
    int timerCalls = 0;
    a->scheduleUpdate();
    a->onStep = [&] {
        if (a->steps == 1) {
            b->scheduleUpdate();  // must not run in this frame
            c->schedule([&](float) { ++timerCalls; }, 0, "late");
        }
    };
    frames(1);
    EXPECT_EQ(b->steps, 0);
    EXPECT_EQ(timerCalls, 0);
    frames(1);
    EXPECT_EQ(b->steps, 1);
    EXPECT_EQ(timerCalls, 1);
}

// A step asked for and called off before it ever ran must never run, and a
// node destroyed while its step waits to join must leave nothing behind.
TEST_F(Scheduling, StepsCalledOffBeforeTheirFirstFrameNeverRun) {
    auto a = stepper("a");
    a->scheduleUpdate();
    a->unscheduleUpdate();
    auto b = stepper("b");
    auto c = stepper("c");
    std::weak_ptr<Stepper> doomed;
    b->scheduleUpdate();
    b->onStep = [&] {
        if (b->steps != 1) return;
        c->scheduleUpdate();
        c->unscheduleUpdate();
        auto d = eng::make<Stepper>("d", &journal);
        scene->addChild(d);
        d->scheduleUpdate();
        doomed = d;
        d->removeFromParent();
    };
    frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "b", "b"}));
    EXPECT_TRUE(doomed.expired());
    EXPECT_EQ(eng::Scheduler::getInstance().updateCount(), 1u);
}

TEST_F(Scheduling, TimersMayUnscheduleAndRescheduleFromTheirOwnCall) {
    auto node = stepper("n");
    std::vector<std::string> calls;
    node->schedule([&](float) { calls.push_back("other"); }, 0, "other");
    node->schedule(
        [&](float) {
            calls.push_back("self");
            node->unschedule("other");
            node->schedule([&](float) { calls.push_back("again"); }, 0, "self");  // replaces this timer
        },
        0, "self");
    frames(3);
    // Frame 1: "other" (scheduled first) then "self", which swaps itself out.
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "self", "again", "again"}));
}

// A node may take itself out of the scene in its own step or timer while the
// scene was its only owner: it must stay alive until the call returns.
TEST_F(Scheduling, ANodeRemovingItselfInItsOwnCallIsSafe) {
    std::weak_ptr<Stepper> watch;
    {
        auto s = stepper("self-removing");
        s->scheduleUpdate();
        s->onStep = [raw = s.get()] {
            raw->removeFromParent();
            ++raw->steps;  // touches the node after removal
        };
        auto t = stepper("timer-removing");
        t->schedule([raw = t.get()](float) { raw->removeFromParent(); }, 0, "bye");
        watch = s;
    }
    frames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(2);  // nothing left behind in the scheduler's lists
}

TEST_F(Scheduling, ANodeDestroyedByAnotherNodesStepIsSkipped) {
    auto killer = stepper("killer");
    std::weak_ptr<Stepper> victimWatch;
    {
        auto victim = stepper("victim");
        victim->scheduleUpdate();
        victim->schedule([](float) {}, 0, "t");
        victimWatch = victim;
    }
    killer->scheduleUpdate(-1);  // runs first
    killer->onStep = [&] { scene->removeAllChildren(); };
    frames(1);
    EXPECT_TRUE(victimWatch.expired());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim"), 0);
}

}  // namespace
