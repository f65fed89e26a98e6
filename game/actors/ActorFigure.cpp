#include "game/actors/ActorFigure.h"

#include <deque>

namespace actorfigure {
namespace {

// Keeps the timing of a figure whose art is missing: see the header.
class StandInFigure : public eng::Node {
public:
    void setAnimation(const std::string& name, bool loop) {
        pending.clear();
        start(name, loop);
    }
    void addAnimation(const std::string& name, bool loop) {
        if (current.empty() || currentLoops) {
            start(name, loop);
        } else {
            pending.push_back({name, loop});
        }
    }
    void clear() {
        pending.clear();
        current.clear();
        unschedule(kPassKey);
    }

    std::function<void(std::string_view)> completeListener;
    std::function<void(std::string_view, std::string_view)> eventListener;

private:
    struct Queued {
        std::string name;
        bool loop;
    };
    static constexpr const char* kPassKey = "figurePass";

    void start(const std::string& name, bool loop) {
        current = name;
        currentLoops = loop;
        if (loop) {
            unschedule(kPassKey);
            return;
        }
        scheduleOnce([this](float) { finishPass(); }, 0.0f, kPassKey);
    }
    void finishPass() {
        std::string name = current;
        if (eventListener) eventListener(name, name);
        if (completeListener) completeListener(name);
        if (current != name) return;  // a listener started something else
        current.clear();
        if (!pending.empty()) {
            Queued next = pending.front();
            pending.pop_front();
            start(next.name, next.loop);
        }
    }

    std::string current;
    bool currentLoops = false;
    std::deque<Queued> pending;
};

StandInFigure* standIn(eng::Node& figure) { return dynamic_cast<StandInFigure*>(&figure); }

}  // namespace

std::shared_ptr<eng::Node> make(const SkeletonDataPtr&, const std::string& animation, bool loop) {
    auto figure = eng::make<StandInFigure>();
    figure->setAnimation(animation, loop);
    return figure;
}

void play(eng::Node& figure, const std::string& animation, bool loop) {
    if (auto* f = standIn(figure)) f->setAnimation(animation, loop);
}

void queue(eng::Node& figure, const std::string& animation, bool loop) {
    if (auto* f = standIn(figure)) f->addAnimation(animation, loop);
}

void clearTracks(eng::Node& figure) {
    if (auto* f = standIn(figure)) f->clear();
}

void onComplete(eng::Node& figure, std::function<void(std::string_view)> listener) {
    if (auto* f = standIn(figure)) f->completeListener = std::move(listener);
}

void onEvent(eng::Node& figure, std::function<void(std::string_view, std::string_view)> listener) {
    if (auto* f = standIn(figure)) f->eventListener = std::move(listener);
}

}  // namespace actorfigure
