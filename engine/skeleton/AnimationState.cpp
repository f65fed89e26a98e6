#include "engine/skeleton/AnimationState.h"

#include <cmath>

namespace eng {
namespace {
// Sixty steps of 1/60 s do not add up to exactly one second; times this
// close to a key count as having reached it, so a pass ends on its frame.
constexpr double kEps = 1e-4;
// More call-backs than this for one step means a broken file, not a figure.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

void AnimationState::setAnimation(const SkeletalAnimation& animation, bool loop) {
    ++generation_;
    queue_.clear();
    current_ = Entry{&animation, loop, 0, 0, 0, -1};
    hasCurrent_ = true;
}

void AnimationState::addAnimation(const SkeletalAnimation& animation, bool loop, float delay) {
    if (!hasCurrent_) {
        // Nothing playing: the entry starts after its delay from now.
        setAnimation(animation, loop);
        if (delay > 0) {
            // Hold the first frame until the delay has run.
            current_.time = -delay;
        }
        return;
    }
    const Entry& prev = queue_.empty() ? current_ : queue_.back();
    double dur = prev.animation->duration;
    double startAt = delay > 0 ? delay : dur + delay;
    if (&prev == &current_ && prev.loop && delay <= 0 && dur > 0) {
        while (startAt < prev.time) startAt += dur;
    }
    queue_.push_back(Entry{&animation, loop, startAt, 0, 0, -1});
}

void AnimationState::clearTracks() {
    ++generation_;
    queue_.clear();
    hasCurrent_ = false;
}

void AnimationState::update(float dt) {
    double remaining = static_cast<double>(dt) * timeScale_;
    if (remaining < 0) remaining = 0;
    while (hasCurrent_) {
        double target = current_.time + remaining;
        bool switching = !queue_.empty() && target >= queue_.front().startAt - kEps;
        if (switching) target = std::fmax(queue_.front().startAt, current_.time);
        remaining -= target - current_.time;
        if (!advance(target)) return;
        if (!switching || queue_.empty()) return;
        current_ = queue_.front();
        queue_.pop_front();
        current_.time = 0;
        ++generation_;
        if (remaining < 0) remaining = 0;
    }
}

bool AnimationState::advance(double newTime) {
    Entry& e = current_;
    const SkeletalAnimation& anim = *e.animation;
    unsigned gen = generation_;
    double dur = anim.duration;
    if (newTime < 0 || (newTime == e.time && e.lastLocal >= 0)) {
        e.time = newTime;
        return true;
    }
    if (dur <= 0) {
        // Nothing to play through: each step is one whole pass.
        if (!e.loop && e.passes > 0) {
            e.time = newTime;
            return true;
        }
        for (const EventKey& k : anim.events) {
            if (onEvent_) onEvent_(anim.name, k.name, k.intValue);
            if (generation_ != gen) return false;
        }
        e.time = newTime;
        ++e.passes;
        if (onComplete_) onComplete_(anim.name, e.passes);
        return generation_ == gen;
    }
    int passesThisStep = 0;
    while (e.loop || e.passes == 0) {
        if (++passesThisStep > kMaxPassesPerStep) {
            // A pass far shorter than a step would call back without end:
            // skip to the last pass the step reaches.
            e.passes = static_cast<int>(std::fmin(std::floor(newTime / dur), 1e9));
            e.lastLocal = -1;
            passesThisStep = 0;
            if (newTime - e.passes * dur >= dur) break;  // beyond counting: hold
        }
        double passStart = e.passes * dur;
        double local = newTime - passStart;
        bool completes = local >= dur - kEps;
        double to = completes ? dur : local;
        for (const EventKey& k : anim.events) {
            if (k.time <= e.lastLocal) continue;
            if (k.time > to + kEps) break;
            e.lastLocal = k.time;
            if (onEvent_) {
                onEvent_(anim.name, k.name, k.intValue);
                if (generation_ != gen) return false;
            }
        }
        e.lastLocal = to;
        if (!completes) break;
        ++e.passes;
        e.lastLocal = -1;
        if (onComplete_) {
            onComplete_(anim.name, e.passes);
            if (generation_ != gen) return false;
        }
    }
    e.time = newTime;
    return true;
}

void AnimationState::apply(Skeleton& skeleton) const {
    if (!hasCurrent_) return;
    const Entry& e = current_;
    double dur = e.animation->duration;
    double t = e.time < 0 ? 0 : e.time;
    if (dur > 0) t = e.loop ? t - e.passes * dur : std::fmin(t, dur);
    else t = 0;
    if (t < 0) t = 0;
    skeleton.setToSetupPose();
    skeleton.apply(*e.animation, static_cast<float>(t));
}

}  // namespace eng
