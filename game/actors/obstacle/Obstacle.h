#pragma once
// A block in the field's way (plain blocks, lightning posts, turrets): it
// scrolls down with the background and hurts the heroine on contact. The
// face the fight layer relies on; the kinds add their own behaviour.

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

class Princess;

class Obstacle : public eng::Node {
public:
    // A plain block (ids up to 5005, and the posts' common part).
    explicit Obstacle(int id);
    int getObstacleId() const { return obstacleId; }
    eng::Rect getObstacleRect();
    virtual void setRole(std::shared_ptr<Princess>) {}
    virtual void setLighting(int /*otherX*/, int /*times*/, float /*offSeconds*/) {}
    virtual void beDestory();
    virtual void playBoom();
    virtual void stopMove() { pause(); }
    virtual void startMove() { resume(); }
    // The scroll step.
    void update(float dt) override;

protected:
    int obstacleId = 0;
    std::shared_ptr<eng::Node> picture;
    eng::Size size{90, 90};
    eng::Rect rect;
    float yOffset = 0.0f;
};

// A lightning post: the earlier of two posts in a row stretches a barrier
// to the later one.
class Lighting : public Obstacle {
public:
    Lighting();
    void setLighting(int otherX, int times, float offSeconds) override;
    // The post this one is joined to (its x), or -1.
    int getLinkedX() const { return linkedX; }
    int getLinkTimes() const { return linkTimes; }
    float getLinkOffSeconds() const { return linkOffSeconds; }

private:
    int linkedX = -1;
    int linkTimes = 0;
    float linkOffSeconds = 0.0f;
};

namespace ObstacleFactory {
// Null for an id the factory does not make.
std::shared_ptr<Obstacle> createObstacle(int id);
}
