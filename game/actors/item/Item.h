#pragma once
// A pickup in flight: coins, diamonds and power-ups (ids 6000..6013). It
// pops up from a dropper, falls (or scrolls with the background when placed
// by the script), may be drawn to the heroine, and is picked up by the fight
// layer's collision step or leaves at the bottom.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class Item : public eng::Node {
public:
    // Null for ids outside 6000..6013.
    static std::shared_ptr<Item> create(int itemId);
    explicit Item(int itemId);

    int getItemId() const { return itemId; }
    eng::Size getItemSize() const { return size; }
    eng::Rect getItemRect();  // centred on the item

    // From now on the item flies to `heroine`.
    void setTarget(std::shared_ptr<eng::Node> heroine);
    bool beDetected() const { return !target.expired(); }
    // Sets how it moves and starts its per-frame step.
    void setIsDrop(bool drop);
    bool getIsDrop() const { return isDrop; }
    // The pop-up of a freshly dropped item; the dropper schedules it every
    // frame (schedule([item](float dt) { item->moveUp(dt); }, 0, "moveUp")
    // on the item itself, or call startMoveUp()).
    void moveUp(float dt);
    void startMoveUp();
    // Glides to `point` in `seconds` (bosses scatter their drops this way).
    void runDropAction(eng::Vec2 point, float seconds);
    void stopMove();
    void startMove();

    void update(float dt) override;
    float getFallSpeed() const { return fallSpeed; }
    const eng::Node* getPicture() const { return picture.get(); }

private:
    int itemId = 0;
    eng::Rect rect;
    eng::Size size{60, 60};
    float fallSpeed = 15.0f;
    std::weak_ptr<eng::Node> target;
    bool isDrop = true;
    std::shared_ptr<eng::Node> picture;
};
