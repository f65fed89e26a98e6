#pragma once
// One figure's pose: bone transforms and slot states over shared data.

#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Skeleton {
public:
    struct Bone {
        const BoneData* data;
        float x, y, rotation, scaleX, scaleY;
        Affine world;  // bone space -> figure space
    };
    struct Slot {
        const SlotData* data;
        Color4F color;
        const std::string* attachmentName;  // points into the shared data; null hides
        const RegionAttachment* attachment;
    };

    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonDataPtr& data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Recomputes every bone's world transform from the local values.
    void updateWorldTransform();

    // Switches skin; attachments are looked up in it, then in the default
    // skin. Unknown names leave the skin unchanged and answer false.
    bool setSkin(std::string_view name);
    const Skin* skin() const { return skin_; }

    // Shows `name` (null hides) on a slot, resolved through the skins.
    void setAttachment(int slot, const std::string* name);

    // Applies `animation` sampled at `time` over the setup pose.
    void apply(const SkeletalAnimation& animation, float time);

    const Bone* findBone(std::string_view name) const;

private:
    SkeletonDataPtr data_;
    const Skin* skin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace eng
