// Removal during a pass: a node taken out of the scene stops at once, but it
// stays alive until the pass is over and is then released in the order the
// nodes were removed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/NodeSnapshot.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::EngineFixture;
using Journal = std::vector<std::string>;

// Writes its steps and its end into a journal.
class Logged : public eng::Node {
public:
    Logged(std::string name, Journal* journal) : label(std::move(name)), journal_(journal) {}
    ~Logged() override { journal_->push_back("~" + label); }
    void update(float) override {
        journal_->push_back(label);
        if (auto once = std::exchange(onStep, nullptr)) once();
    }
    std::string label;
    std::function<void()> onStep;  // called in the next step only

private:
    Journal* journal_;
};

// The field of every case: scene -> group -> {a, b}, scene -> c, stepping in
// the order a, b, c, and a timer of the scene's that writes "timers" after
// every step (the timer pass follows the step pass). The test keeps only
// weak references: the scene graph is the one owner.
class Removal : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        build();
    }
    // A fresh scene with the field on it, one frame old.
    void restart() {
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        build();
    }
    void build() {
        auto g = eng::make<Logged>("group", &journal);
        auto na = eng::make<Logged>("a", &journal);
        auto nb = eng::make<Logged>("b", &journal);
        auto nc = eng::make<Logged>("c", &journal);
        g->addChild(na);
        g->addChild(nb);
        scene->addChild(g);
        scene->addChild(nc);
        na->scheduleUpdate(1);
        nb->scheduleUpdate(2);
        nc->scheduleUpdate(3);
        scene->schedule([this](float) { journal.push_back("timers"); }, 0, "timers");
        group = g.get();
        a = na.get();
        b = nb.get();
        c = nc.get();
        frames(1);
        journal.clear();
    }
    eng::Scene& root() { return *scene; }
    Journal journal;
    Logged* group = nullptr;
    Logged* a = nullptr;
    Logged* b = nullptr;
    Logged* c = nullptr;
};

struct RemovalCase {
    const char* what;
    // What `a` does in its step (it runs first).
    std::function<void(Removal&)> inStep;
    Journal thisFrame;
    Journal nextFrame;
};

TEST_F(Removal, ANodeRemovedInAStepStopsAtOnceAndIsReleasedWhenTheStepEnds) {
    const std::vector<RemovalCase> cases = {
        {"itself", [](Removal& t) { t.a->removeFromParent(); },
         {"a", "b", "c", "timers", "~a"}, {"b", "c", "timers"}},
        {"a sibling still to step (skipped)", [](Removal& t) { t.c->removeFromParent(); },
         {"a", "b", "timers", "~c"}, {"a", "b", "timers"}},
        {"a node that already stepped", [](Removal& t) { t.c->onStep = [&t] { t.a->removeFromParent(); }; },
         {"a", "b", "c", "timers", "~a"}, {"b", "c", "timers"}},
        {"its parent, with the whole subtree", [](Removal& t) { t.group->removeFromParent(); },
         {"a", "c", "timers", "~group", "~a", "~b"}, {"c", "timers"}},
        {"several, released in the order removed", [](Removal& t) {
             t.c->removeFromParent();
             t.b->removeFromParent();
             t.a->removeFromParent();
         },
         {"a", "timers", "~c", "~b", "~a"}, {"timers"}},
        {"removed and added back (kept)", [](Removal& t) {
             t.c->removeFromParent(false);
             t.group->addChild(t.c->ptr());
         },
         {"a", "b", "c", "timers"}, {"a", "b", "c", "timers"}},
        {"added during the step, then removed", [](Removal& t) {
             auto fresh = eng::make<Logged>("new", &t.journal);
             fresh->scheduleUpdate(0);
             t.root().addChild(fresh);
             fresh->removeFromParent();
         },
         {"a", "b", "c", "timers", "~new"}, {"a", "b", "c", "timers"}},
    };
    for (const RemovalCase& row : cases) {
        SCOPED_TRACE(row.what);
        restart();
        journal.clear();
        a->onStep = [this, &row] { row.inStep(*this); };
        frames(1);
        EXPECT_EQ(journal, row.thisFrame);
        journal.clear();
        frames(1);
        EXPECT_EQ(journal, row.nextFrame);
    }
}

TEST_F(Removal, TheTimersOfARemovedNodeStopForTheRestOfTheStep) {
    int cTimer = 0;
    c->schedule([&](float) { ++cTimer; }, 0, "t");
    frames(1);
    ASSERT_EQ(cTimer, 1);
    a->onStep = [this] { c->removeFromParent(); };
    journal.clear();
    frames(1);
    EXPECT_EQ(cTimer, 1);
    EXPECT_EQ(journal, (Journal{"a", "b", "timers", "~c"}));
}

TEST_F(Removal, APostHoldsANodeItsHandlerRemovesToTheEnd) {
    // A handler that removes its own node and then reads it.
    std::string seen;
    auto& centre = eng::NotificationCenter::getInstance();
    const eng::EventName bye{"bye"};
    centre.addObserver(b, bye, [this, &seen](const eng::Payload&) {
        b->removeFromParent();
        seen = b->label;
        journal.push_back("handled");
    });
    centre.post(bye);
    EXPECT_EQ(seen, "b");
    EXPECT_EQ(journal, (Journal{"handled", "~b"}));
}

TEST_F(Removal, OutsideAPassANodeGoesAtOnceAndScopesNest) {
    c->removeFromParent();
    EXPECT_EQ(journal, (Journal{"~c"}));
    journal.clear();
    {
        eng::RemovalScope outer;
        {
            eng::RemovalScope inner;
            b->removeFromParent();
        }
        EXPECT_TRUE(journal.empty());  // the outer scope is still open
        // A list's reference handed over goes with the scope, after b.
        auto listed = eng::make<Logged>("listed", &journal);
        eng::releaseAfterPass(std::move(listed));
        EXPECT_TRUE(journal.empty());
        EXPECT_TRUE(eng::RemovalScope::isOpen());
    }
    EXPECT_FALSE(eng::RemovalScope::isOpen());
    EXPECT_EQ(journal, (Journal{"~b", "~listed"}));
}

TEST_F(Removal, ASnapshotVisitsTheListAsItStoodWhileItChanges) {
    std::vector<std::shared_ptr<Logged>> list;
    for (const char* name : {"p", "q", "r", "s"}) list.push_back(eng::make<Logged>(name, &journal));
    Journal visited;
    {
        const eng::NodeSnapshot walk(list);
        for (size_t i = walk.size(); i-- > 0;) {
            Logged* node = walk[i];
            visited.push_back(node->label);
            if (node->label == "s") {
                // Dropping a node the walk has yet to reach, and one it has
                // passed, and adding one: the walk goes on as it began.
                eng::releaseAfterPass(std::move(list[1]));
                eng::releaseAfterPass(std::move(list[3]));
                list.erase(list.begin() + 3);
                list.erase(list.begin() + 1);
                list.push_back(eng::make<Logged>("t", &journal));
                // A walk inside the walk sees the list as it is now.
                Journal inner;
                for (Logged* n : eng::NodeSnapshot(list)) inner.push_back(n->label);
                EXPECT_EQ(inner, (Journal{"p", "r", "t"}));
            }
        }
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(visited, (Journal{"s", "r", "q", "p"}));
    EXPECT_EQ(journal, (Journal{"~q", "~s"}));
}

}  // namespace
