#pragma once
// A skeleton figure in the scene: one track (track 0) of animations over
// shared skeleton data, stepped by the node's per-frame update, so pausing
// the node pauses the figure and its call-backs.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

class SkeletonAnimation : public Node {
public:
    using CompleteListener = AnimationState::CompleteListener;
    using EventListener = AnimationState::EventListener;

    // With no data (a missing skeleton file) the figure is empty: it draws
    // nothing and ignores animation calls, so the screen still builds.
    explicit SkeletonAnimation(SkeletonDataPtr data);
    static std::shared_ptr<SkeletonAnimation> createWithData(SkeletonDataPtr data);

    // Replaces what track 0 plays. Unknown names are logged and ignored.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues after the last animation (see AnimationState::addAnimation).
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track = 0);
    // The name playing on track 0, or "" with none.
    std::string_view getCurrentAnimationName() const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Called at the end of every pass of every animation.
    void setCompleteListener(CompleteListener listener);
    // Called once per pass for each event key, with its integer value.
    void setEventListener(EventListener listener);

    void setTimeScale(float scale);
    float getTimeScale() const;

    // Switches skin ("default" or a named one); false (logged) when unknown.
    bool setSkin(const std::string& name);

    // A bone by name, posed as of the last step; null when unknown.
    const Skeleton::Bone* findBone(std::string_view name) const;
    // The bone's origin in the figure's own space (the node's local space).
    Vec2 getBonePosition(std::string_view name) const;

    bool hasData() const { return skeleton_ != nullptr; }
    const SkeletonDataPtr& getSkeletonData() const { return data_; }
    Skeleton* getSkeleton() { return skeleton_.get(); }
    const AnimationState& getState() const { return state_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& self) override;

private:
    const SkeletalAnimation* animationNamed(const std::string& name) const;
    void pose();

    SkeletonDataPtr data_;
    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
};

using SkeletonAnimationPtr = std::shared_ptr<SkeletonAnimation>;

}  // namespace eng
