/*
 * Shows a prize that has already been granted; nothing here changes the save. The light plays
 * "start" and then loops, and an event in the animation, the end of "start" or a missing animation
 * leads to showReward(), which acts once. The confirm button does not wait for the light and posts
 * the back event to close the layer.
 */
#include "game/ui/progress/LotteryRewardLayer.h"

#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/BMFontLabel.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/GalleryParts.h"
#include "game/ui/progress/LotteryLayer.h"

std::shared_ptr<LotteryRewardLayer> LotteryRewardLayer::create(int rewardId, int count) {
    auto layer = eng::make<LotteryRewardLayer>(rewardId, count);
    layer->init();
    return layer;
}

bool LotteryRewardLayer::init() {
    addChild(MaskLayer::create(250));
    GameSound::getInstance()->playEffect("sound/lottery_reward.mp3", false);
    eng::SkeletonDataPtr data = GameSkeletonCache::getInstance()->getLotteryRewardData();
    if (data) {
        auto light = eng::SkeletonAnimation::createWithData(std::move(data));
        light->setPosition(360.0f, 700.0f);
        // The result is kept because a "start" that did not begin would bring neither its event
        // nor its end; the reward is then shown directly below.
        bool started = light->setAnimation(0, "start", false);
        light->addAnimation(0, "loop", true);
        // The listener ignores the event's name, so the first event of any kind brings up the
        // reward.
        light->setEventListener([this](std::string_view, std::string_view, int) { showReward(); });
        // A "start" without its event still shows the reward when it ends.
        light->setCompleteListener([this](std::string_view name, int) {
            // "loop" also completes, so the name is checked to react to the end of "start" alone.
            if (name == "start") showReward();
        });
        addChild(light);
        if (!started) showReward();
    } else {
        eng::log("LotteryRewardLayer: no skeleton data for the reward light; showing the reward at once");
        showReward();
    }
    auto confirm = eng::ui::Button::create("common/btn_14.png", "common/btn_14.png", "common/btn_14.png");
    confirm->setPosition(360.0f, 210.0f);
    confirm_ = confirm.get();
    gallery::onEnded(*confirm, [this] { clickConfirmBtn(); });
    // Depth 10 keeps the button above the icon and count, which are added later at depth 5.
    addChild(confirm, 10);
    return true;
}

void LotteryRewardLayer::showReward() {
    // The light's "start" names its moment once per pass; the reward shows once.
    if (shown_) return;
    // Set first, so whichever trigger comes next finds the reward already shown and adds no second
    // icon.
    shown_ = true;
    auto icon = eng::Sprite::create(LotteryLayer::getRewardNameById(rewardId_));
    // The same point as the light, so the picture sits in the middle of the burst, with the count
    // 100 below it.
    icon->setPosition(360.0f, 700.0f);
    icon->setScale(1.4f);
    addChild(icon, 5);
    auto count = eng::BMFontLabel::create("x" + std::to_string(count_), "bmfont/lottery_num.fnt");
    count->setAnchorPoint({0.5f, 0.5f});
    count->setPosition(360.0f, 600.0f);
    addChild(count, 5);
}

void LotteryRewardLayer::clickConfirmBtn() {
    gallery::clickSound();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}
