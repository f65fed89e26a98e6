/*
 * Drives a pickup through its ways of moving. A pop-up or a glide runs first and starts the frame
 * update when it ends; update then chases the heroine if a target is set, and otherwise falls or
 * scrolls depending on isDrop. fallSpeed is shared by the pop-up, which uses it as lift, and the
 * fall, which uses it as downward speed.
 */
#include "game/actors/item/Item.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionComposite.h"
#include "engine/scene/Sprite.h"
#include "game/actors/ActorArt.h"
#include "game/actors/FightField.h"
#include "game/core/GameInfo.h"

std::shared_ptr<Item> Item::create(int itemId) {
    if (itemId < 6000 || itemId > 6013) return nullptr;
    return eng::make<Item>(itemId);
}

Item::Item(int id) : itemId(id) {
    std::string frame = (id == 6011 || id == 6012) ? "icon/item_" + std::to_string(id) + "_1.png"
                                                   : "icon/item_drop_" + std::to_string(id) + ".png";
    auto sprite = eng::Sprite::create(frame);
    if (id == 6011) sprite->setAnchorPoint({0.5f, 0.25f});
    // Coin bags glitter forever; stopMove pauses them with the item.
    if (id == 6011 || id == 6012)
        actorart::playKindFrames(*sprite, "icon/item_%d_%d.png", id, 1, 7, actorart::kFrameDelay, true);
    eng::Size s = sprite->getContentSize();
    // A missing picture still leaves a box the heroine can touch.
    if (s.width > 0 && s.height > 0) size = s;
    picture = sprite;
    addChild(picture);
}

// The box is rebuilt from the current position on each call, so a caller should ask again after
// the item moves.
eng::Rect Item::getItemRect() {
    eng::Vec2 p = getPosition();
    rect = eng::Rect{p.x - size.width / 2, p.y - size.height / 2, size.width, size.height};
    return rect;
}

void Item::setTarget(std::shared_ptr<eng::Node> heroine) { target = heroine; }

void Item::setIsDrop(bool drop) {
    isDrop = drop;
    scheduleUpdate();
}

// From the initial 15 the lift lasts 17 frames and raises the item 132.6 px, leaving fallSpeed at
// -0.3 for the fall to build on. The schedule key must be "moveUp", since it is both removed and
// tested by that name.
void Item::moveUp(float) {
    setPositionY(getPositionY() + fallSpeed);
    fallSpeed -= 0.9f;
    if (fallSpeed <= 0) {
        unschedule("moveUp");
        scheduleUpdate();
    }
}

void Item::startMoveUp() {
    schedule([this](float dt) { moveUp(dt); }, 0.0f, "moveUp");
}

void Item::runDropAction(eng::Vec2 point, float seconds) {
    // The flag is set directly because setIsDrop would start the update at once and pull the item
    // down during its glide.
    isDrop = true;
    // A pop-up still rising starts the fall itself when it ends; falling
    // beside it would cancel its lift and leave the item hanging.
    runAction(eng::Sequence::create(eng::MoveTo::create(seconds, point), eng::CallFunc::create([this] {
        if (!isScheduled("moveUp")) scheduleUpdate();
    })));
}

void Item::stopMove() {
    pause();
    if (picture) picture->pause();
}

void Item::startMove() {
    resume();
    if (picture) picture->resume();
}

void Item::update(float) {
    if (isScheduled("moveUp")) return;  // the pop-up comes first
    if (auto t = target.lock()) {
        // Each frame closes 5% of the gap: at 200 px it moves 10, at 100 px 5. If the heroine is
        // gone, the lock fails and the item falls or scrolls again.
        setPosition(getPosition() * 0.95f + t->getPosition() * 0.05f);
        return;
    }
    if (!isDrop) {
        setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
    } else {
        setPositionY(getPositionY() - fallSpeed);
        if (itemId == 6011) {
            if (fallSpeed < 15) fallSpeed += 1.5f;
        } else if (fallSpeed < 20) {
            fallSpeed += 2.0f;
        }
    }
    eng::Vec2 p = getPosition();
    // The top is not tested, so an item placed above the screen can still scroll in.
    if (p.y <= 0 || p.x < 0 || p.x >= 720) {
        if (FightField* layer = FightField::of(this)) {
            // Nothing may touch the item after this call, as the field may have held its last
            // reference.
            layer->removeItem(this);
        } else {
            removeFromParent();
        }
    }
}
