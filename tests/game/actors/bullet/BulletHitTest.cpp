// Shots meeting enemies through the fight layer's own collision step: the
// heroine's shots hit with boxes hanging below their points.

#include <gtest/gtest.h>

#include "support/ActorFightFixture.h"

namespace {

using actortest::ActorFightFixture;

class BulletHit : public ActorFightFixture {
protected:
    // One collision step with the shot held still at `at`; whether it hit.
    bool hits(int kind, int level, eng::Vec2 at) {
        auto target = spawn(3001, {360, 1000});
        target->stopMove();
        const int hp = target->getHp();
        auto shot = Bullet::create(kind, level);
        shot->setPosition(at);
        shot->setBulletAttack(1);
        layer->addPrincessBullet(shot);
        layer->update(0);
        bool hit = target->getHp() < hp;
        EXPECT_EQ(hit, !inPrincessBullets(shot.get()));
        layer->removeEnemy(target.get());
        if (!hit) layer->removeBullet(shot.get());
        return hit;
    }
};

struct HitCase {
    int kind, level;
    eng::Vec2 at;
    bool hit;
};

TEST_F(BulletHit, HeroineShotsHitWithTheBoxBelowTheirPoint) {
    // The enemy 3001 at (360, 1000) spans x 320..400 and y 1000..1070.
    const HitCase cases[] = {
        {1001, 2, {360, 1105}, true},   // 45 x 35 box spans 1070..1105: touches
        {1001, 2, {360, 1106}, false},  // 1071..1106: just above
        {1001, 2, {360, 1000}, true},   // 965..1000: touches from below
        {1001, 2, {360, 999}, false},   // the box hangs below, never above, its point
        {1001, 2, {297.5f, 1050}, true},   // 22.5 px to each side
        {1001, 2, {297.4f, 1050}, false},
        {1004, 1, {360, 1070}, true},   // the side shot is a point
        {1004, 1, {360, 1071}, false},
        {1004, 1, {401, 1050}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hits(c.kind, c.level, c.at), c.hit) << c.kind << " at " << c.at.x << "," << c.at.y;
    }
}

}  // namespace
