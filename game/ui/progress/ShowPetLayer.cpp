/*
 * Plays the egg's hatching once, then removes itself and posts the event that guides the player to
 * the next level. Both the end of the "unlock" animation and missing egg data lead to unlocked(),
 * so the guide goes on either way.
 */
#include "game/ui/progress/ShowPetLayer.h"

#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/ui/MaskLayer.h"

std::shared_ptr<ShowPetLayer> ShowPetLayer::create() {
    auto layer = eng::make<ShowPetLayer>();
    layer->init();
    return layer;
}

bool ShowPetLayer::init() {
    eng::SkeletonDataPtr data = GameSkeletonCache::getInstance()->getEggSkeletonData();
    if (!data) {
        // Without the egg the guide must still move on to level 3.
        eng::log("ShowPetLayer: no skeleton data for the egg; skipping the hatching");
        unlocked();
        return false;
    }
    auto egg = eng::SkeletonAnimation::createWithData(std::move(data));
    egg->setPosition(eng::Vec2(360, 640));
    egg->setSkin("2001");
    egg->setAnimation(0, "unlock", false);
    // Queued behind "unlock", so the pet starts to idle when the hatching ends.
    egg->addAnimation(0, "pet_idle", true);
    egg->setCompleteListener([this](std::string_view animation, int) {
        // The looping idle can complete too; the name check lets only the hatching count.
        if (animation == "unlock") unlocked();
    });
    addChild(egg);
    return true;
}

void ShowPetLayer::unlocked() {
    if (unlocked_) return;
    unlocked_ = true;
    addChild(MaskLayer::create(0));
    scheduleOnce(
        [this](float) {
            // After the removal nothing of the layer is used: kGuideLevel is a static constant.
            removeFromParent();
            eng::NotificationCenter::getInstance().post(ev::kShowClickLevelGuide, eng::Payload(kGuideLevel));
        },
        kShowTime, "leave");
}
