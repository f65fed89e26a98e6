#include "game/fight/FightEffects.h"

#include <cstdio>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteSource.h"

namespace fighteffects {

std::shared_ptr<eng::Node> makeFigure(const std::string& name, const std::string& animation, bool,
                                      const std::string&) {
    auto figure = eng::make<eng::Node>();
    figure->setName(name + ":" + animation);
    return figure;
}

void playFigure(eng::Node* figure, const std::string& animation, bool, const std::string&) {
    if (!figure) return;
    std::string name = figure->getName();
    figure->setName(name.substr(0, name.find(':')) + ":" + animation);
}

std::shared_ptr<eng::Node> makeParticles(const std::string& file) {
    auto node = eng::make<eng::Node>();
    node->setName(file);
    return node;
}

std::shared_ptr<eng::Node> makeFrameAnimation(const char* pattern, int count, float delay, float scale) {
    std::vector<eng::SpriteFramePtr> frames;
    for (int i = 0; i < count; ++i) {
        char name[128];
        std::snprintf(name, sizeof name, pattern, i);
        if (auto f = eng::findSpriteFrame(name)) frames.push_back(f);
    }
    auto sprite = eng::Sprite::create();
    sprite->setScale(scale);
    if (frames.size() == static_cast<size_t>(count)) {
        sprite->setSpriteFrame(frames.front());
        sprite->runAction(eng::Sequence::create(eng::Animate::create(frames, delay), eng::RemoveSelf::create()));
    } else {
        sprite->runAction(eng::Sequence::create(eng::DelayTime::create(delay * static_cast<float>(count)),
                                                eng::RemoveSelf::create()));
    }
    return sprite;
}

std::shared_ptr<eng::Node> playOnce(eng::Node* parent, const std::string& name, const std::string& animation,
                                    eng::Vec2 pos, int z, float seconds, std::function<void()> done) {
    auto figure = makeFigure(name, animation, false);
    figure->setPosition(pos);
    if (parent) parent->addChild(figure, z);
    figure->runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                            eng::CallFunc::create([done = std::move(done)] {
                                                if (done) done();
                                            })));
    return figure;
}

}  // namespace fighteffects
