/*
 * Plays the fight by turning a forecast of the field into touch events. Each update lists the
 * threats with position, speed per frame and reach, scores a grid of places by what they offer
 * against what would hit her on the way or while waiting there, then drags the finger one step
 * towards the winner. The three steps run in that order because scoring reads the threats just
 * gathered. Speeds come from comparing positions with the previous gathering, so that record is
 * carried from frame to frame.
 */
#include "game/fight/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/BulletRules.h"
#include "game/actors/bullet/EnemyBoomBullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/actors/princess/Princess.h"
#include "game/app/GameInfo.h"
#include "game/fight/FightLayer.h"

namespace {

// Shared by pathDanger() and dragTo(), so the frame at which a path point is tested matches the
// pace at which she is really dragged.
constexpr float kStep = 24.0f;      // most the finger moves her in a frame
constexpr int kLookAhead = 36;      // frames of flight considered
constexpr float kHeroHalf = 50.0f;  // half her box

float squared(eng::Vec2 v) { return v.dot(v); }

// A threat counts fully when it is about to arrive and fades over the horizon.
float urgency(float weight, int frame, int horizon) {
    // With weight 1500 and horizon 36, a hit at frame 0 costs 1500, at frame 10 about 1176 and at
    // frame 36 about 332; it never fades to nothing.
    return weight * (1.0f - 0.8f * static_cast<float>(frame) / static_cast<float>(horizon + 1));
}

}  // namespace

std::shared_ptr<AutoPlayer> AutoPlayer::create(std::shared_ptr<FightLayer> fight) {
    auto p = eng::make<AutoPlayer>(std::move(fight));
    p->scheduleUpdate(-10);  // before the field moves, like a finger read at the frame's start
    return p;
}

// Kept as a weak pointer, so the player does not keep the fight alive. update() locks it and holds
// it for the whole frame, which is why the helpers below lock it again without a check;
// chooseGoal() called from elsewhere needs a living fight too.
AutoPlayer::AutoPlayer(std::shared_ptr<FightLayer> fight) : layer(std::move(fight)) {}

// Distance moved since the last gathering, in pixels per frame. A node met for the first time has
// no earlier position, so the caller's own estimate serves for that frame.
eng::Vec2 AutoPlayer::velocityOf(const eng::Node* node, eng::Vec2 fallback) const {
    auto it = lastSeen.find(node);
    if (it == lastSeen.end()) return fallback;
    return node->getPosition() - it->second;
}

void AutoPlayer::gatherThreats() {
    auto fight = layer.lock();
    threats.clear();
    seenNow.clear();
    const float scroll = g_GameInfo.scrollSpeed;
    const eng::Vec2 me{kHeroHalf, kHeroHalf};
    for (const auto& b : fight->getEnemyBullets()) {
        // Recorded before the skip below, so a shot that becomes dangerous later already has a
        // measured speed.
        seenNow[b.get()] = b->getPosition();
        if (b->getBulletId() == 5006 && !b->getAttackEnable()) continue;
        eng::Vec2 v = velocityOf(b.get(), b->getBulletMoveSpeed());
        eng::Size s = b->getBulletSize();
        // The reach adds half her box to half the shot and a margin of 8, so hits() can treat her
        // as a point: a shot 20 wide reaches 50 + 10 + 8 = 68 to each side. A burstY of -1 means
        // it does not burst.
        Threat t{b->getPosition(), v, me + eng::Vec2{s.width / 2 + 8, s.height / 2 + 8}, -1.0f, kLookAhead};
        if (b->getBulletId() >= 3012 && b->getBulletId() < 3013) t.burstY = bullets::kEnemyBombBurstY;
        if (dynamic_cast<const EnemyBoomBullet*>(b.get())) t.burstY = bullets::kEnemyBombBurstY;
        threats.push_back(t);
    }
    for (const auto& e : fight->getEnemies()) {
        seenNow[e.get()] = e->getPosition();
        // Dead enemies with ids from 3100 up stay in the list as threats.
        if (e->isEnemyDie() && e->getEnemyId() < 3100) continue;
        eng::Rect r = e->getEnemyRect();
        eng::Vec2 centre{r.getMidX(), r.getMidY()};
        eng::Vec2 v = velocityOf(e.get(), {0, -static_cast<float>(e->getEnemyMoveSpeedY())});
        threats.push_back({centre, v, me + eng::Vec2{r.size.width / 2 + 14, r.size.height / 2 + 14}, -1.0f, kLookAhead});
    }
    for (const auto& o : fight->getObstacles()) {
        eng::Rect r = o->getObstacleRect();
        eng::Vec2 centre{r.getMidX(), r.getMidY()};
        // Obstacles are taken to come down with the scroll alone, so they can be forecast over 72
        // frames, twice as far as shots.
        threats.push_back({centre, {0, -scroll}, me + eng::Vec2{r.size.width / 2 + 14, r.size.height / 2 + 14}, -1.0f,
                           kLookAhead * 2});
    }
    for (const auto& w : fight->getWinnowers()) {
        // Each blade as its box of the moment: they turn, so look only a
        // few frames ahead.
        for (const auto& quad : w->getWinnowerData()) {
            float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
            for (const eng::Vec2& v : quad) {
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            }
            threats.push_back({{(x0 + x1) / 2, (y0 + y1) / 2}, {0, -scroll},
                               me + eng::Vec2{(x1 - x0) / 2 + 10, (y1 - y0) / 2 + 10}, -1.0f, 8});
        }
    }
    // Only nodes seen this time remain in the record; the old one is cleared at the next
    // gathering. The node pointers serve as keys and are not followed.
    std::swap(lastSeen, seenNow);
}

// Tells whether a threat covers her centre at `place` after `frame` frames, assuming it keeps its
// speed in a straight line.
bool AutoPlayer::hits(const Threat& t, eng::Vec2 place, int frame) const {
    eng::Vec2 at = t.pos + t.velocity * static_cast<float>(frame);
    if (t.burstY >= 0 && at.y <= t.burstY) {
        // Bursting: its blast covers 200 x 200 where it went off.
        float fall = t.velocity.y < 0 ? (t.pos.y - t.burstY) / -t.velocity.y : 0.0f;
        eng::Vec2 burst = t.pos + t.velocity * std::max(0.0f, fall);
        if (static_cast<float>(frame) > fall + 3) return false;  // the blast is over
        return std::fabs(burst.x - place.x) < 100 + kHeroHalf + 16 && std::fabs(t.burstY - place.y) < 100 + kHeroHalf + 16;
    }
    return std::fabs(at.x - place.x) < t.half.x && std::fabs(at.y - place.y) < t.half.y;
}

// Cost of waiting at `place` from `fromFrame` on. Each threat is charged once, at the first
// sampled frame it hits; one whose horizon ends before `fromFrame` adds nothing.
float AutoPlayer::danger(eng::Vec2 place, int fromFrame) const {
    float d = 0;
    for (const Threat& t : threats) {
        for (int f = fromFrame; f <= t.horizon; f += 2) {
            if (hits(t, place, f)) {
                d += urgency(1500.0f, f, t.horizon);
                break;
            }
        }
    }
    return d;
}

float AutoPlayer::pathDanger(eng::Vec2 from, eng::Vec2 to) const {
    float dist = std::sqrt(squared(to - from));
    // A path of 100 pixels takes 5 steps: points at 20, 40, 60 and 80 are tested at frames 1 to 4,
    // and danger() takes over at the goal from frame 5. With no distance there are 0 steps, so the
    // loop and its division are skipped.
    int steps = static_cast<int>(std::ceil(dist / kStep));
    float d = 0;
    for (int k = 1; k < steps; ++k) {
        eng::Vec2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
        for (const Threat& t : threats) {
            // Charged in full for every step it touches, so crossing a threat slowly costs more
            // than brushing it.
            if (hits(t, p, k)) d += 1500.0f;
        }
    }
    return d + danger(to, steps);
}

float AutoPlayer::appeal(eng::Vec2 place) const {
    auto fight = layer.lock();
    float a = 0;
    // Line up under the lowest live enemy above her: it is the nearest threat.
    const Enemy* aim = nullptr;
    for (const auto& e : fight->getEnemies()) {
        // Only enemies at least 120 above the place and not higher than 1250 count as targets, so
        // the choice of target can differ from place to place.
        if (e->isEnemyDie() || e->getPositionY() > 1250 || e->getPositionY() < place.y + 120) continue;
        if (!aim || e->getPositionY() < aim->getPositionY()) aim = e.get();
    }
    // Worth 300 straight below the target, falling by one per pixel sideways to 0.
    if (aim) a += 300.0f - std::min(300.0f, std::fabs(aim->getPositionX() - place.x));
    for (const auto& item : fight->getItems()) {
        eng::Vec2 p = item->getPosition();
        if (p.y > 900 || p.y < 40) continue;
        float dist = std::sqrt(squared(p - place));
        // Each pickup within 250 pixels adds to the score, so a cluster of them draws her more
        // than a single one.
        a += std::max(0.0f, 250.0f - dist);
    }
    // A little pull towards the lower middle keeps her room to dodge.
    a -= std::fabs(place.y - 260.0f) * 0.3f + std::fabs(place.x - 360.0f) * 0.05f;
    return a;
}

eng::Vec2 AutoPlayer::chooseGoal() const {
    auto fight = layer.lock();
    eng::Vec2 here = fight->getPrincessPos();
    eng::Vec2 best = here;
    float bestScore = -1e30f;
    // 11 rows by 17 columns. On equal scores the place tried first wins, which is the lower one,
    // then the one further left.
    for (float y = 110; y <= 710; y += 60) {
        for (float x = 70; x <= 650; x += 36.25f) {
            eng::Vec2 place{x, y};
            // Places far away take long to reach; shots between matter too.
            float travel = std::sqrt(squared(place - here));
            // Danger weighs four times, so even a hit at the end of a 36 frame horizon costs about
            // 1330, more than the 300 a perfect line-up earns.
            float score = appeal(place) - pathDanger(here, place) * 4.0f - travel * 0.15f;
            if (score > bestScore) {
                bestScore = score;
                best = place;
            }
        }
    }
    return best;
}

void AutoPlayer::dragTo(eng::Vec2 target) {
    auto fight = layer.lock();
    auto& dispatcher = eng::EventDispatcher::getInstance();
    eng::Node* root = eng::Director::getInstance().getRunningScene();
    if (!root) return;
    if (!fingerDown) {
        finger = {360, 640};
        dispatcher.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchBegan, 1, finger, eng::KeyCode::None}, root);
        fingerDown = true;
    }
    eng::Vec2 d = target - fight->getPrincessPos();
    float len = std::sqrt(squared(d));
    if (len < 0.5f) return;
    // Shortened to one step but keeping its direction.
    if (len > kStep) d = d * (kStep / len);
    float factor = std::max(0.1f, fight->getMoveFactor());
    // The finger travels the wanted distance divided by the move factor: at factor 2, a step of 24
    // moves it 12. The floor of 0.1 keeps the division finite and limits a move to 240.
    finger += d * (1.0f / factor);
    dispatcher.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchMoved, 1, finger, eng::KeyCode::None}, root);
    // Keep the finger on the glass: lift and put it down again at the middle.
    if (finger.x < 0 || finger.x > 720 || finger.y < 0 || finger.y > 1280) {
        dispatcher.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchEnded, 1, finger, eng::KeyCode::None}, root);
        // The next call that gets a scene puts the finger down afresh at the middle.
        fingerDown = false;
    }
}

void AutoPlayer::update(float) {
    auto fight = layer.lock();
    if (!fight || !fight->isTouchEnabled() || fight->getRoleIsDie()) return;
    gatherThreats();
    goal = chooseGoal();
    dragTo(goal);
}
