/*
 * Runs a spinning hazard from its layout file to its explosion. The spin acts on the whole node,
 * so the blades turn as its descendants and getWinnowerData reads their current corners through
 * the node transforms. The frame update scrolls the node down and hands it back to the fight layer
 * at the bottom. playBoom ends both and leaves particles for a second.
 */
#include "game/actors/obstacle/Winnower.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/LayoutRef.h"
#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/core/GameInfo.h"
#include "game/fight/FightServices.h"

namespace {
constexpr int kSpinTag = 51;
}

std::shared_ptr<Winnower> Winnower::create(int id) {
    if (id != 5101 && id != 5102) return nullptr;
    return eng::make<Winnower>(id);
}

Winnower::Winnower(int id) : winnowerId(id) {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("winnower_" + std::to_string(id) + ".csb");
    layout = ui.root();
    if (layout) {
        addChild(layout);
        // Tags 1 to 3 mark the blades; a tag the layout lacks is skipped. The pointers do not own
        // the nodes, so they must be dropped together with the layout.
        for (int tag = 1; tag <= 3; ++tag) {
            if (eng::Node* blade = ui.find(tag)) blades.push_back(blade);
        }
    }
    rect = {0, 0, 400, 280};
    scheduleUpdate();
}

void Winnower::setRotateSpeed(int degreesPerSecond) {
    // Without this the old spin would go on beside the new one: 90 and then 180 degrees per second
    // would add up to 270.
    stopActionByTag(kSpinTag);
    auto spin = eng::RepeatForever::create(eng::RotateBy::create(1.0f, static_cast<float>(degreesPerSecond)));
    spin->setTag(kSpinTag);
    runAction(std::move(spin));
}

std::vector<std::array<eng::Vec2, 4>> Winnower::getWinnowerData() {
    bladeBoxes.clear();
    const float x0 = 2, x1 = winnowerId == 5101 ? 64.0f : 70.0f, y0 = -50, y1 = 327;
    const eng::Node* parent = getParent();
    for (eng::Node* blade : blades) {
        std::array<eng::Vec2, 4> box{};
        // The corners go around the box in order, in the blade's own space. Going through world
        // space into the parent's space puts them in the same coordinates as getPosition.
        const eng::Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (size_t i = 0; i < 4; ++i) {
            eng::Vec2 world = blade->convertToWorldSpace(local[i]);
            box[i] = parent ? parent->convertToNodeSpace(world) : world;
        }
        bladeBoxes.push_back(box);
    }
    return bladeBoxes;
}

eng::Rect Winnower::getWinnowerRect() {
    eng::Vec2 p = getPosition();
    rect = {p.x - 200, p.y - 140, 400, 280};
    return rect;
}

void Winnower::update(float) {
    setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
    if (getPositionY() <= -100) {
        unscheduleUpdate();
        if (FightField* layer = FightField::of(this)) {
            layer->removeWinnower(this);
        } else {
            removeFromParent();
        }
    }
}

void Winnower::stopMove() { pause(); }

void Winnower::startMove() { resume(); }

void Winnower::playBoom() {
    unscheduleUpdate();
    // Comes before removeAfter, so it cannot cancel the delayed removal. With the blades cleared,
    // getWinnowerData returns an empty list during the explosion.
    stopAllActions();
    if (layout) layout->removeFromParent();
    layout.reset();
    blades.clear();
    for (int i = 1; i <= 3; ++i) addChild(actorart::particles("particles/winnower_boom_" + std::to_string(i) + ".plist"));
    actorart::removeAfter(*this, 1.0f);
    fightSound("sound/winnower_die.mp3");
}
