/*
 * Holds one figure's changeable pose over its skeleton data: bone transforms, slot colours and
 * attachments. A pose is built in steps: reset to the setup pose, apply an animation, then call
 * updateWorldTransform, since apply writes only local bone values. Bones and slots point into the
 * data, which data_ holds for them.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace eng {

Skeleton::Skeleton(SkeletonDataPtr data) : data_(std::move(data)) {
    bones_.reserve(data_->bones().size());
    for (const BoneData& b : data_->bones()) bones_.push_back({&b, 0, 0, 0, 1, 1, {}});
    slots_.reserve(data_->slots().size());
    for (const SlotData& s : data_->slots()) slots_.push_back({&s, {}, nullptr, nullptr});
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        setAttachment(static_cast<int>(i), s.data->attachment ? &*s.data->attachment : nullptr);
    }
}

void Skeleton::updateWorldTransform() {
    // One sweep is enough only if a parent comes before its children in the list. Without
    // rotation, a parent at x 10 with scale 2 puts a child at x 5 on 10 + 2 * 5 = 20.
    for (Bone& b : bones_) {
        Affine local = Affine::translation(b.x, b.y) * Affine::rotationDeg(b.rotation) *
                       Affine::scaling(b.scaleX, b.scaleY);
        b.world = b.data->parent < 0 ? local : bones_[static_cast<size_t>(b.data->parent)].world * local;
    }
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* s = data_->findSkin(name);
    if (!s) return false;
    skin_ = s;
    for (size_t i = 0; i < slots_.size(); ++i) setAttachment(static_cast<int>(i), slots_[i].attachmentName);
    return true;
}

void Skeleton::setAttachment(int slot, const std::string* name) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    // Only the pointer is kept, so the string must outlive its use here. The name stays even when
    // no skin has it, so a later setSkin can still resolve it.
    s.attachmentName = name;
    s.attachment = nullptr;
    if (!name) return;
    if (skin_) s.attachment = skin_->find(slot, *name);
    if (!s.attachment) s.attachment = data_->defaultSkin().find(slot, *name);
}

void Skeleton::apply(const SkeletalAnimation& animation, float time) {
    for (const BoneTimelines& tl : animation.bones) {
        Bone& b = bones_[static_cast<size_t>(tl.bone)];
        const BoneData& d = *b.data;
        // Keys are relative to the setup pose, not to the last frame, so nothing builds up: setup
        // 30 with a sampled 15 gives 45 every time.
        b.rotation = d.rotation + sampleKeys(tl.rotate, time, 0.0f);
        Vec2 t = sampleKeys(tl.translate, time, Vec2{});
        b.x = d.x + t.x;
        b.y = d.y + t.y;
        Vec2 s = sampleKeys(tl.scale, time, Vec2{1, 1});
        b.scaleX = d.scaleX * s.x;
        b.scaleY = d.scaleY * s.y;
    }
    for (const SlotTimelines& tl : animation.slots) {
        Slot& s = slots_[static_cast<size_t>(tl.slot)];
        s.color = sampleKeys(tl.color, time, s.data->color);
        if (!tl.attachment.empty()) {
            // Picks the last key at or before the time: with keys at 0, 0.5 and 1, time 0.5 takes
            // the second. Earlier times use the first key. The keys must be sorted by time.
            auto it = std::upper_bound(tl.attachment.begin(), tl.attachment.end(), time,
                                       [](float v, const AttachmentKey& k) { return v < k.time; });
            const AttachmentKey& k = it == tl.attachment.begin() ? tl.attachment.front() : *(it - 1);
            setAttachment(tl.slot, k.name ? &*k.name : nullptr);
        }
    }
}

const Skeleton::Bone* Skeleton::findBone(std::string_view name) const {
    int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

}  // namespace eng
