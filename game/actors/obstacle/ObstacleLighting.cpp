/*
 * Forms the electric barrier between two posts, a bullet that stays in place relative to the
 * background. initWithWidth sets the hit size and builds the light with a glowing head at either
 * end; setObstacleLightingData then starts an endless cycle of flicker and pause. Without that
 * second call the barrier stays lit and able to hurt. update scrolls it down and takes it off the
 * field below the screen.
 */
#include "game/actors/obstacle/ObstacleLighting.h"

#include <algorithm>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/scene/SpriteSource.h"
#include "game/actors/ActorArt.h"
#include "game/core/GameInfo.h"

std::shared_ptr<ObstacleLighting> ObstacleLighting::create(int width) {
    auto barrier = eng::make<ObstacleLighting>();
    if (!barrier->initWithWidth(width)) return nullptr;
    return barrier;
}

bool ObstacleLighting::initWithWidth(int width) {
    bulletId_ = 5006;
    attackEnable_ = true;
    // A negative width, from a partner post further left, becomes a barrier of width 0.
    const float w = static_cast<float>(std::max(width, 0));
    size_ = {w, 20};
    rect_ = {0, 0, w, 20};
    light = actorart::picture("effect/obstacle_light_effect_0.png");
    // The picture is stretched to the span: a width of 325 gives a scale of 0.5.
    light->setScaleX(w / 650.0f);
    addChild(light);
    for (int side : {-1, 1}) {
        auto head = actorart::picture("effect/light_heard_effect_0.png");
        // The heads sit at half the width to either side of the centre, so a width of 300 puts
        // them at -150 and 150.
        head->setPositionX(static_cast<float>(side * (width / 2)));
        actorart::playFrames(*head, "effect/light_heard_effect_%d.png", 0, 4, 1.0f / 24.0f, true);
        addChild(head);
    }
    flying_ = true;
    scheduleUpdate();
    return true;
}

void ObstacleLighting::setObstacleLightingData(int times, float offSeconds) {
    std::vector<eng::SpriteFramePtr> frames;
    for (int i = 0; i < 6; ++i) {
        if (auto f = eng::findSpriteFrame(actorart::frameName("effect/obstacle_light_effect_%d.png", i))) frames.push_back(f);
    }
    auto flicker = [&]() -> eng::FiniteActionPtr {
        // One missing picture is enough to choose the plain delay, so the on and off rhythm
        // survives without the animation.
        if (frames.size() == 6) return eng::Animate::create(frames, 1.0f / 24.0f);
        return eng::DelayTime::create(kFlickerFrames / 60.0f);  // the same length without its pictures
    };
    // A second call must replace the running cycle; two at once would fight over visibility and
    // attackEnable_.
    light->stopAllActions();
    // Six frames at 24 a second last 0.25 s, so times 4 and offSeconds 1.5 give one second on and
    // 1.5 off. A times value below 1 still flickers once.
    light->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Repeat::create(flicker(), static_cast<unsigned>(std::max(times, 1))),
        eng::CallFunc::create([this] {
            light->setVisible(false);
            // Harm is switched together with visibility, so the heroine can pass while the light
            // is out.
            attackEnable_ = false;
        }),
        eng::DelayTime::create(std::max(offSeconds, 0.0f)), eng::CallFunc::create([this] {
            light->setVisible(true);
            attackEnable_ = true;
        }))));
}

void ObstacleLighting::update(float) {
    setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
    if (getPositionY() <= -30) {
        // The update is stopped before the barrier leaves, since leaving may release it.
        unscheduleUpdate();
        leaveField();
    }
}
