/*
 * Turns printf-style patterns into frame names and runs the frames they name as animations on a
 * node. The two public frame players only build the list of names; the local play looks the frames
 * up, fills the gaps and starts the action. The remaining functions are thin wrappers over the
 * engine's sprites, actions and particles and the fight's sound call.
 */
#include "game/actors/ActorArt.h"

#include <cstdio>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SpriteSource.h"
#include "game/fight/FightServices.h"

namespace actorart {
namespace {

// Fills the slots of missing frames with the picture before them, so that a
// partly missing sheet still plays for its full length.
void play(eng::Node& sprite, const std::vector<std::string>& names, float delay, bool forever) {
    std::vector<eng::SpriteFramePtr> list;
    eng::SpriteFramePtr last;
    for (const auto& name : names) {
        eng::SpriteFramePtr frame = eng::findSpriteFrame(name);
        if (!frame) {
            eng::logOnce("missing sprite frame: " + name);
            // With the second of three frames missing, the first shows twice and then the third. A
            // gap at the very start has nothing before it, so that slot stays null.
            frame = last;
        }
        last = frame;
        list.push_back(frame);
    }
    // A count of zero or less names no frames, and the node is then left as it was.
    if (list.empty()) return;
    auto animate = eng::Animate::create(std::move(list), delay);
    if (forever) {
        sprite.runAction(eng::RepeatForever::create(std::move(animate)));
    } else {
        sprite.runAction(std::move(animate));
    }
}

}  // namespace

std::string frameName(const char* pattern, int a) {
    // snprintf cuts a longer name to 255 characters and still ends it with a NUL. The pattern must
    // take exactly one int.
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

std::string frameName(const char* pattern, int a, int b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

std::shared_ptr<eng::Sprite> picture(const std::string& frame) {
    return eng::Sprite::createWithSpriteFrameName(frame);
}

void playFrames(eng::Node& sprite, const char* pattern, int first, int count, float delay, bool forever) {
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i) names.push_back(frameName(pattern, i));
    play(sprite, names, delay, forever);
}

void playKindFrames(eng::Node& sprite, const char* pattern, int kind, int first, int count, float delay,
                    bool forever) {
    std::vector<std::string> names;
    // The kind fills the pattern's first number and the frame the second: kind 2, first 1, count 3
    // gives the pairs (2,1), (2,2), (2,3).
    for (int i = first; i < first + count; ++i) names.push_back(frameName(pattern, kind, i));
    play(sprite, names, delay, forever);
}

void removeAfter(eng::Node& node, float seconds) {
    node.runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create()));
}

std::shared_ptr<eng::Node> particles(const std::string& file) { return eng::ParticleSystem::create(file); }

void playEffect(const std::string& name) { fightSound(name); }

}  // namespace actorart
