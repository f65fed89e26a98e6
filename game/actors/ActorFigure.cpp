/*
 * Plays actor animations through one set of calls, whether or not the art exists. With skeleton
 * data, make builds an ActorSkeleton, which tries the real animation first; without it, a
 * StandInFigure. Both hold a FakePasses, which times what cannot be played and also stores the
 * listeners, so real and faked animations report through the same call-backs. The free functions
 * find the figure's kind by dynamic_cast and do nothing on other nodes.
 */
#include "game/actors/ActorFigure.h"

#include <deque>

#include "engine/skeleton/SkeletonAnimation.h"

namespace actorfigure {
namespace {

using CompleteFn = std::function<void(std::string_view)>;
using EventFn = std::function<void(std::string_view, std::string_view)>;
using EventValueFn = std::function<void(std::string_view, std::string_view, int)>;

// Plays one-off animations that have no art as a pass that ends on the
// next frame, firing one event named after the animation on the way.
class FakePasses {
public:
    // Unscheduling first stops the previous pass from finishing under the new name. A looping pass
    // schedules nothing, so it never completes and stays current until it is replaced or cleared.
    // Queued entries are left alone.
    void start(eng::Node& owner, const std::string& name, bool loop) {
        current = name;
        loops = loop;
        owner.unschedule(kPassKey);
        // The zero delay puts the finish on a scheduled step of the owner, so listeners do not
        // fire from inside the call that started the animation.
        if (!loop) owner.scheduleOnce([this](float) { finish(); }, 0.0f, kPassKey);
    }
    void queue(eng::Node& owner, const std::string& name, bool loop) {
        // A looping pass never reaches finish, which is what takes entries off the queue, so
        // waiting behind it would last forever; the new animation starts at once instead.
        if (current.empty() || loops) {
            start(owner, name, loop);
        } else {
            pending.push_back({name, loop});
        }
    }
    // Drops the current pass, its pending finish and the queue, but keeps the listeners.
    void clear(eng::Node& owner) {
        pending.clear();
        current.clear();
        owner.unschedule(kPassKey);
    }
    bool busy() const { return !current.empty() && !loops; }

    CompleteFn onComplete;
    EventFn onEvent;
    EventValueFn onEventValue;
    // A plain pointer back to the node that holds this object; that node's constructor must set
    // it, or finish will not start queued animations.
    eng::Node* owner = nullptr;
    // Plays a queued animation for real where the figure has it.
    std::function<bool(const std::string&, bool)> playReal;

private:
    struct Queued {
        std::string name;
        bool loop;
    };
    static constexpr const char* kPassKey = "figurePass";

    void finish() {
        // Copied because a listener may start another animation, which overwrites current while
        // the views passed to the listeners still refer to this text.
        std::string name = current;
        if (onEvent) onEvent(name, name);
        if (onEventValue) onEventValue(name, name, 0);
        if (onComplete) onComplete(name);
        if (current != name) return;  // a listener started something else
        current.clear();
        if (!pending.empty() && owner) {
            Queued next = pending.front();
            pending.pop_front();
            // Current is already empty here, so if the skeleton takes the animation over, the fake
            // side is left idle and the skeleton's own listeners do the reporting.
            if (!(playReal && playReal(next.name, next.loop))) start(*owner, next.name, next.loop);
        }
    }

    std::string current;
    bool loops = false;
    std::deque<Queued> pending;
};

// A figure with no skeleton data at all.
class StandInFigure : public eng::Node {
public:
    StandInFigure() { passes.owner = this; }
    FakePasses passes;
};

// A real figure; an animation its data lacks is played as a fake pass.
class ActorSkeleton : public eng::SkeletonAnimation {
public:
    explicit ActorSkeleton(SkeletonDataPtr data) : eng::SkeletonAnimation(std::move(data)) {
        passes.owner = this;
        // Lets a queued name go to the skeleton once the fake pass before it ends; a false result
        // sends it back to be faked.
        passes.playReal = [this](const std::string& name, bool loop) { return setAnimation(0, name, loop); };
        // The stored listener is looked up when the call-back fires, so one attached or replaced
        // later still receives the skeleton's completions.
        setCompleteListener([this](std::string_view animation, int) {
            if (passes.onComplete) passes.onComplete(animation);
        });
        setEventListener([this](std::string_view animation, std::string_view event, int value) {
            if (passes.onEvent) passes.onEvent(animation, event);
            if (passes.onEventValue) passes.onEventValue(animation, event, value);
        });
    }
    // The fake side is cleared first, because a finish left over from an earlier pass would
    // otherwise report in the middle of the new animation.
    void play(const std::string& name, bool loop) {
        passes.clear(*this);
        if (!setAnimation(0, name, loop)) passes.start(*this, name, loop);
    }
    // While a one-off fake pass runs, busy() short-circuits the test and the name joins the fake
    // queue even if the skeleton has it; adding it to the track would not wait for the pass.
    void queue(const std::string& name, bool loop) {
        if (passes.busy() || !addAnimation(0, name, loop)) passes.queue(*this, name, loop);
    }
    void clear() {
        passes.clear(*this);
        clearTracks();
    }
    FakePasses passes;
};

// Answers null for a node that make did not build, and the listener setters below then drop the
// listener.
FakePasses* passesOf(eng::Node& figure) {
    if (auto* s = dynamic_cast<StandInFigure*>(&figure)) return &s->passes;
    if (auto* s = dynamic_cast<ActorSkeleton*>(&figure)) return &s->passes;
    return nullptr;
}

}  // namespace

std::shared_ptr<eng::Node> make(const SkeletonDataPtr& data, const std::string& animation, bool loop) {
    if (!data) {
        auto figure = eng::make<StandInFigure>();
        // The pass cannot finish before a later step, which leaves the caller time to attach
        // listeners to the returned figure.
        figure->passes.start(*figure, animation, loop);
        return figure;
    }
    auto figure = eng::make<ActorSkeleton>(data);
    figure->play(animation, loop);
    return figure;
}

void play(eng::Node& figure, const std::string& animation, bool loop) {
    if (auto* s = dynamic_cast<ActorSkeleton*>(&figure)) {
        s->play(animation, loop);
    } else if (auto* f = dynamic_cast<StandInFigure*>(&figure)) {
        f->passes.start(*f, animation, loop);
    }
}

void queue(eng::Node& figure, const std::string& animation, bool loop) {
    if (auto* s = dynamic_cast<ActorSkeleton*>(&figure)) {
        s->queue(animation, loop);
    } else if (auto* f = dynamic_cast<StandInFigure*>(&figure)) {
        f->passes.queue(*f, animation, loop);
    }
}

void clearTracks(eng::Node& figure) {
    if (auto* s = dynamic_cast<ActorSkeleton*>(&figure)) {
        s->clear();
    } else if (auto* f = dynamic_cast<StandInFigure*>(&figure)) {
        f->passes.clear(*f);
    }
}

// A figure keeps one listener of each kind: a new one replaces the old, and an empty function
// switches the reports off. The next two setters work the same way.
void onComplete(eng::Node& figure, std::function<void(std::string_view)> listener) {
    if (FakePasses* p = passesOf(figure)) p->onComplete = std::move(listener);
}

void onEvent(eng::Node& figure, std::function<void(std::string_view, std::string_view)> listener) {
    if (FakePasses* p = passesOf(figure)) p->onEvent = std::move(listener);
}

void onEventValue(eng::Node& figure, std::function<void(std::string_view, std::string_view, int)> listener) {
    if (FakePasses* p = passesOf(figure)) p->onEventValue = std::move(listener);
}

}  // namespace actorfigure
