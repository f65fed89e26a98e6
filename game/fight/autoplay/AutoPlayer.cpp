#include "game/fight/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Item.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/princess/Princess.h"
#include "game/app/GameInfo.h"
#include "game/fight/FightLayer.h"

namespace {

constexpr float kStep = 22.0f;        // most the finger moves her in a frame
constexpr int kLookAhead = 24;        // frames of flight considered
constexpr float kShotReach = 64.0f;   // how near a shot may pass her centre
constexpr float kBodyMargin = 70.0f;  // room kept around an enemy's box

float squared(eng::Vec2 v) { return v.dot(v); }

bool nearRect(const eng::Rect& r, eng::Vec2 p, float margin) {
    return p.x >= r.origin.x - margin && p.x <= r.origin.x + r.size.width + margin &&
           p.y >= r.origin.y - margin && p.y <= r.origin.y + r.size.height + margin;
}

}  // namespace

std::shared_ptr<AutoPlayer> AutoPlayer::create(std::shared_ptr<FightLayer> fight) {
    auto p = eng::make<AutoPlayer>(std::move(fight));
    p->scheduleUpdate(-10);  // before the field moves, like a finger read at the frame's start
    return p;
}

AutoPlayer::AutoPlayer(std::shared_ptr<FightLayer> fight) : layer(std::move(fight)) {}

float AutoPlayer::danger(eng::Vec2 place) const {
    auto fight = layer.lock();
    float d = 0;
    for (const auto& b : fight->getEnemyBullets()) {
        eng::Vec2 pos = b->getPosition();
        eng::Vec2 v = b->getBulletMoveSpeed();
        if (v == eng::Vec2{}) v = {0, -g_GameInfo.scrollSpeed};  // barriers and slow shots scroll
        for (int t = 0; t <= kLookAhead; t += 3) {
            eng::Vec2 at = pos + v * static_cast<float>(t);
            float reach = kShotReach + std::max(b->getBulletSize().width, b->getBulletSize().height) / 2;
            if (squared(at - place) < reach * reach) {
                d += 1000.0f / static_cast<float>(1 + t);
                break;
            }
        }
    }
    for (const auto& e : fight->getEnemies()) {
        if (e->isEnemyDie()) continue;
        eng::Rect r = e->getEnemyRect();
        float fall = static_cast<float>(e->getEnemyMoveSpeedY());
        for (int t = 0; t <= kLookAhead; t += 4) {
            eng::Rect at{r.origin.x, r.origin.y - fall * static_cast<float>(t), r.size.width, r.size.height};
            if (nearRect(at, place, kBodyMargin)) {
                d += 1500.0f / static_cast<float>(1 + t);
                break;
            }
        }
    }
    for (const auto& o : fight->getObstacles()) {
        eng::Rect r = o->getObstacleRect();
        for (int t = 0; t <= kLookAhead; t += 4) {
            eng::Rect at{r.origin.x, r.origin.y - g_GameInfo.scrollSpeed * static_cast<float>(t), r.size.width,
                         r.size.height};
            if (nearRect(at, place, kBodyMargin)) {
                d += 1500.0f / static_cast<float>(1 + t);
                break;
            }
        }
    }
    return d;
}

float AutoPlayer::appeal(eng::Vec2 place) const {
    auto fight = layer.lock();
    float a = 0;
    // Line up under the lowest live enemy above her: it is the nearest threat.
    const Enemy* aim = nullptr;
    for (const auto& e : fight->getEnemies()) {
        if (e->isEnemyDie() || e->getPositionY() > 1250 || e->getPositionY() < place.y + 120) continue;
        if (!aim || e->getPositionY() < aim->getPositionY()) aim = e.get();
    }
    if (aim) a += 300.0f - std::min(300.0f, std::fabs(aim->getPositionX() - place.x));
    for (const auto& item : fight->getItems()) {
        eng::Vec2 p = item->getPosition();
        if (p.y > 900 || p.y < 40) continue;
        float dist = std::sqrt(squared(p - place));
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
    for (float y = 130; y <= 430; y += 60) {
        for (float x = 70; x <= 650; x += 29) {
            eng::Vec2 place{x, y};
            // Places far away take long to reach; shots between matter too.
            float travel = std::sqrt(squared(place - here));
            float score = appeal(place) - danger(place) * 4.0f - travel * 0.15f;
            eng::Vec2 mid = (place + here) * 0.5f;
            score -= danger(mid) * 2.0f;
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
    if (len > kStep) d = d * (kStep / len);
    float factor = std::max(0.1f, fight->getMoveFactor());
    finger += d * (1.0f / factor);
    dispatcher.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchMoved, 1, finger, eng::KeyCode::None}, root);
    // Keep the finger on the glass: lift and put it down again at the middle.
    if (finger.x < 0 || finger.x > 720 || finger.y < 0 || finger.y > 1280) {
        dispatcher.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchEnded, 1, finger, eng::KeyCode::None}, root);
        fingerDown = false;
    }
}

void AutoPlayer::update(float) {
    auto fight = layer.lock();
    if (!fight || !fight->isTouchEnabled() || fight->getRoleIsDie()) return;
    goal = chooseGoal();
    dragTo(goal);
}
