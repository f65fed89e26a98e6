/*
 * Builds and starts the fight's visual nodes on top of the actorfigure and actorart helpers. It
 * keeps no state: nodes are returned to the caller, and only playOnce can also attach its figure
 * to a parent.
 */
#include "game/fight/FightEffects.h"

#include <cstdio>
#include <string_view>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "game/actors/ActorArt.h"
#include "game/actors/ActorFigure.h"

namespace fighteffects {

std::shared_ptr<eng::Node> makeFigure(const SkeletonDataPtr& data, const std::string& animation, bool loop,
                                      const std::string& next) {
    auto figure = actorfigure::make(data, animation, loop);
    if (!next.empty()) actorfigure::queue(*figure, next, true);
    return figure;
}

void playFigure(eng::Node* figure, const std::string& animation, bool loop, const std::string& next) {
    if (!figure) return;
    // Cleared first, so that animations queued by an earlier call do not follow the new one.
    actorfigure::clearTracks(*figure);
    actorfigure::play(*figure, animation, loop);
    if (!next.empty()) actorfigure::queue(*figure, next, true);
}

std::shared_ptr<eng::Node> makeParticles(const std::string& file) { return actorart::particles(file); }

std::shared_ptr<eng::Node> makeFrameAnimation(const char* pattern, int count, float delay, float scale) {
    char first[160];
    std::snprintf(first, sizeof first, pattern, 0);
    auto sprite = actorart::picture(first);
    sprite->setScale(scale);
    actorart::playFrames(*sprite, pattern, 0, count, delay, false);
    // The lifetime matches the frames: 10 frames at 0.05 s are removed after 0.5 s.
    actorart::removeAfter(*sprite, delay * static_cast<float>(count));
    return sprite;
}

std::shared_ptr<eng::Node> playOnce(eng::Node* parent, const SkeletonDataPtr& data, const std::string& animation,
                                    eng::Vec2 pos, int z, bool loop, std::function<void()> done) {
    auto figure = actorfigure::make(data, animation, loop);
    figure->setPosition(pos);
    if (parent) parent->addChild(figure, z);
    // A looping figure completes again on each pass. The flag is shared by pointer, so copies of
    // the callback agree that done has run.
    auto fired = std::make_shared<bool>(false);
    actorfigure::onComplete(*figure, [fired, done = std::move(done)](std::string_view) {
        if (*fired) return;
        *fired = true;
        if (done) done();
    });
    return figure;
}

}  // namespace fighteffects
