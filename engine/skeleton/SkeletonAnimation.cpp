/*
 * Plays animations on one figure and draws it from atlas pictures. The playback state knows what
 * is current, the skeleton holds the resulting pose, and both work over the shared data. Each
 * update advances the state, then pose() writes the sampled values into the skeleton and
 * recomputes the bone matrices that draw() and getBonePosition() read. A figure without data has
 * no skeleton, so updating, posing and drawing return early.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"

namespace eng {

SkeletonAnimation::SkeletonAnimation(SkeletonDataPtr data) : data_(std::move(data)) {
    // Tests data_, since the parameter is empty after the move. From here on skeleton_ is set
    // exactly when data_ is.
    if (data_) {
        skeleton_ = std::make_unique<Skeleton>(data_);
    } else {
        logOnce("skeleton figure built without skeleton data; it stays empty");
    }
    setCascadeColorEnabled(true);
    scheduleUpdate();
}

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::createWithData(SkeletonDataPtr data) {
    return make<SkeletonAnimation>(std::move(data));
}

const SkeletalAnimation* SkeletonAnimation::animationNamed(const std::string& name) const {
    if (!data_) return nullptr;
    const SkeletalAnimation* a = data_->findAnimation(name);
    if (!a) logOnce("skeleton \"" + data_->fileName() + "\": no animation \"" + name + "\"");
    return a;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) logOnce("skeleton figures play on track 0 only; track " + std::to_string(track) + " used as 0");
    const SkeletalAnimation* a = animationNamed(name);
    if (!a) return false;
    state_.setAnimation(*a, loop);
    // Posing at once keeps a draw or bone query before the next update from seeing the previous
    // animation's pose.
    pose();
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track != 0) logOnce("skeleton figures play on track 0 only; track " + std::to_string(track) + " used as 0");
    const SkeletalAnimation* a = animationNamed(name);
    if (!a) return false;
    // Read before queueing, because on an idle figure the new entry may become current straight
    // away and then needs a pose now.
    bool wasIdle = state_.current() == nullptr;
    state_.addAnimation(*a, loop, delay);
    if (wasIdle) pose();
    return true;
}

void SkeletonAnimation::clearTracks() { state_.clearTracks(); }
void SkeletonAnimation::clearTrack(int) { state_.clearTracks(); }

std::string_view SkeletonAnimation::getCurrentAnimationName() const {
    const AnimationState::Entry* e = state_.current();
    return e ? std::string_view(e->animation->name) : std::string_view();
}

void SkeletonAnimation::setToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setToSetupPose();
    // Bone matrices derive from the local values and would go stale here. A current animation
    // poses over this again on the next update.
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setBonesToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    // Slots hold no transforms, so the bone matrices stay valid.
    if (skeleton_) skeleton_->setSlotsToSetupPose();
}

void SkeletonAnimation::setCompleteListener(CompleteListener listener) { state_.setCompleteListener(std::move(listener)); }
void SkeletonAnimation::setEventListener(EventListener listener) { state_.setEventListener(std::move(listener)); }
void SkeletonAnimation::setTimeScale(float scale) { state_.setTimeScale(scale); }
float SkeletonAnimation::getTimeScale() const { return state_.getTimeScale(); }

bool SkeletonAnimation::setSkin(const std::string& name) {
    if (!skeleton_) return false;
    if (skeleton_->setSkin(name)) return true;
    logOnce("skeleton \"" + data_->fileName() + "\": no skin \"" + name + "\"");
    return false;
}

const Skeleton::Bone* SkeletonAnimation::findBone(std::string_view name) const {
    return skeleton_ ? skeleton_->findBone(name) : nullptr;
}

Vec2 SkeletonAnimation::getBonePosition(std::string_view name) const {
    const Skeleton::Bone* b = findBone(name);
    return b ? Vec2{b->world.tx, b->world.ty} : Vec2{};
}

void SkeletonAnimation::pose() {
    // With nothing current the last pose stays, so an idle figure freezes instead of returning to
    // its setup pose.
    if (!skeleton_ || !state_.current()) return;
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::update(float dt) {
    if (!skeleton_) return;
    state_.update(dt);
    pose();
}

void SkeletonAnimation::draw(Renderer& renderer, const DrawState& self) {
    if (!skeleton_ || self.color.a == 0) return;
    const Atlas* atlas = data_->atlas().get();
    if (!atlas) return;
    for (const Skeleton::Slot& slot : skeleton_->slots()) {
        const RegionAttachment* att = slot.attachment;
        if (!att || !att->region) continue;
        const AtlasRegion& region = *att->region;
        const TexturePtr& texture = atlas->pageTexture(region.page);
        if (!texture) continue;
        Color4B color = modulate(self.color, slot.color.toBytes());
        if (color.a == 0) continue;
        if (self.grey) {
            // Tinted slots turn grey too, or a petrified figure keeps coloured parts.
            auto l = static_cast<uint8_t>((color.r * 77 + color.g * 150 + color.b * 29) >> 8);
            // The weights add up to 256, so white stays 255 after the shift; pure red gives 255 *
            // 77 >> 8 = 76.
            color = {l, l, l, color.a};
        }
        const Skeleton::Bone& bone = skeleton_->bones()[static_cast<size_t>(slot.data->bone)];
        Size upright = region.size();
        // Both sizes are divisors below.
        if (upright.width <= 0 || upright.height <= 0) continue;
        // Read from right to left: picture size to attachment size, centre to the origin, then
        // scale, rotate and move within the bone's space. A 50 by 20 region shown at 100 by 40 is
        // doubled, and its corner (0, 0) lands at (-50, -20) before the attachment's own scale.
        Affine local = Affine::translation(att->x, att->y) * Affine::rotationDeg(att->rotation) *
                       Affine::scaling(att->scaleX, att->scaleY) *
                       Affine::translation(-att->width * 0.5f, -att->height * 0.5f) *
                       Affine::scaling(att->width / upright.width, att->height / upright.height);
        Size quad = upright;
        if (region.rotated) {
            // The page holds the picture turned clockwise; turn the quad back.
            local = local * Affine{0, 1, -1, 0, upright.width, 0};
            // The quad takes the page's layout, with the sides swapped. For a 50 by 20 picture it
            // is 20 by 50, and its corner (20, 50) maps to (0, 20) upright.
            quad = {upright.height, upright.width};
        }
        BlendMode blend = slot.data->additive ? BlendMode::Additive : getBlendMode();
        renderer.drawQuad(*texture, region.rect, self.transform * bone.world * local, quad, color, blend, self.grey);
    }
}

}  // namespace eng
