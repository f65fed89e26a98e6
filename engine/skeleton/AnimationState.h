#pragma once
// Track 0 of a figure: the playing animation, the ones queued after it, and
// the completion and event call-backs. Advanced only by the fixed step.

#include <deque>
#include <functional>
#include <string_view>

#include "engine/skeleton/Skeleton.h"

namespace eng {

class AnimationState {
public:
    // Called at the end of every pass; `loopCount` counts finished passes.
    using CompleteListener = std::function<void(std::string_view animation, int loopCount)>;
    // Called once per pass for each event key the pass reaches.
    using EventListener = std::function<void(std::string_view animation, std::string_view event, int intValue)>;

    struct Entry {
        const SkeletalAnimation* animation = nullptr;
        bool loop = false;
        double startAt = 0;  // queued: the previous entry's time at which this one starts
        double time = 0;     // seconds played, growing past the end
        int passes = 0;     // finished passes
        double lastLocal = -1;  // pass time already delivered; -1 before the pass starts
    };

    // Replaces the current animation (and drops the queue).
    void setAnimation(const SkeletalAnimation& animation, bool loop);
    // Queues after the last entry. delay <= 0: starts when the previous one
    // finishes its pass (plus delay); delay > 0: that long after it starts.
    void addAnimation(const SkeletalAnimation& animation, bool loop, float delay);
    void clearTracks();

    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    void setCompleteListener(CompleteListener l) { onComplete_ = std::move(l); }
    void setEventListener(EventListener l) { onEvent_ = std::move(l); }

    // Advances by dt (times the time scale), firing call-backs in order.
    // A call-back may set, add or clear animations; the rest of the step
    // then follows the new state.
    void update(float dt);
    // Poses `skeleton` for the current entry (does nothing with none).
    void apply(Skeleton& skeleton) const;

    const Entry* current() const { return hasCurrent_ ? &current_ : nullptr; }
    size_t queued() const { return queue_.size(); }

private:
    bool advance(double newTime);  // false when a call-back replaced the entry

    Entry current_;
    bool hasCurrent_ = false;
    std::deque<Entry> queue_;
    float timeScale_ = 1;
    unsigned generation_ = 0;
    CompleteListener onComplete_;
    EventListener onEvent_;
};

}  // namespace eng
