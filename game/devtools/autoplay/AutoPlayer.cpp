#include "game/devtools/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/actors/boss/Boss.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/item/Item.h"
#include "game/actors/princess/Princess.h"
#include "game/actors/princess/PrincessShots.h"
#include "game/app/FightScene.h"
#include "game/fight/FightLayer.h"

namespace {

using autoplay::Threat;

// A sure hit outweighs anything a place can offer.
constexpr float kHitWeight = 10000.0f;
// Where she likes to wait: low enough to see things coming.
constexpr float kHomeY = 210.0f;
// Where she may be sent.
constexpr float kMinX = 70.0f, kMaxX = 650.0f, kMinY = 70.0f, kMaxY = 1200.0f;
// How near a side she goes without need while shots are about.
constexpr float kRoom = 110.0f;

float length(eng::Vec2 v) { return std::sqrt(v.dot(v)); }

float weightAt(const Threat& t, int frame) {
    float w = (t.petrifies ? kHitWeight * 0.4f : kHitWeight) * t.weight;
    const float f = static_cast<float>(frame);
    if (f <= t.sure) return w;
    return w * std::exp(-(f - t.sure) / t.fade);
}

// What a pickup is worth going for.
float itemWorth(int id) {
    switch (id) {
        case 6000: return 40;   // dropped coin
        case 6011: return 160;  // big coin bag
        case 6012: return 70;
        case 6001: case 6002: case 6003: return 140;  // diamonds
        case 6009: return 400;                         // a clover: the rampage's energy
        default: return 220;                           // power-ups and stock
    }
}

}  // namespace

std::shared_ptr<AutoPlayer> AutoPlayer::create(std::shared_ptr<FightLayer> fight) {
    return create(std::move(fight), autoplay::skillFor(autoplay::runSkill()));
}

std::shared_ptr<AutoPlayer> AutoPlayer::create(std::shared_ptr<FightLayer> fight, const autoplay::Skill& skill) {
    auto p = eng::make<AutoPlayer>(std::move(fight), skill);
    p->scheduleUpdate(-10);  // before the field moves, like a finger read at the frame's start
    return p;
}

namespace {
int attemptSalt = 0;
}  // namespace

void setAttemptSalt(int fightsPlayed) { attemptSalt = fightsPlayed; }

AutoPlayer::AutoPlayer(std::shared_ptr<FightLayer> fight, const autoplay::Skill& s)
    : layer(fight), skill(s),
      mistakes(eng::gameRandom().seed() * 0x9E3779B97F4A7C15ull + 0x5EEDu +
               (fight ? static_cast<uint64_t>(fight->getLevelId()) * 7919u : 0u) +
               static_cast<uint64_t>(attemptSalt) * 104729u) {}

void attachAutoPlayer(FightScene& fight) {
    fight.attachAutoPlayer([](std::shared_ptr<FightLayer> layer) -> eng::NodePtr { return AutoPlayer::create(std::move(layer)); });
}

eng::Vec2 AutoPlayer::Path::operator[](int f) const {
    return at[static_cast<size_t>(std::clamp(f, 0, static_cast<int>(at.size()) - 1))];
}

void AutoPlayer::Path::push(eng::Vec2 p) {
    if (at.empty()) x0 = x1 = p.x, y0 = y1 = p.y;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    at.push_back(p);
}

AutoPlayer::Path AutoPlayer::straight(eng::Vec2 from, eng::Vec2 to, float step) {
    Path path;
    path.push(from);
    eng::Vec2 p = from;
    while (length(to - p) > step) {
        p += (to - p) * (step / length(to - p));
        path.push(p);
    }
    path.push(to);
    return path;
}

AutoPlayer::Path AutoPlayer::dogleg(eng::Vec2 from, eng::Vec2 first, int frames, eng::Vec2 to, float step) {
    Path path;
    path.push(from);
    eng::Vec2 p = from;
    for (int f = 1; f <= frames; ++f) {
        const eng::Vec2 d = first - p;
        const float len = length(d);
        p = len > step ? p + d * (step / len) : first;
        path.push(p);  // once there, it waits out the leg
    }
    while (length(to - p) > step) {
        p += (to - p) * (step / length(to - p));
        path.push(p);
    }
    path.push(to);
    return path;
}

float AutoPlayer::pathDanger(const Path& path) const {
    auto fight = layer.lock();
    const Princess* hero = fight->getPrincess();
    // Frames one volley of hers takes, and what it does.
    const float volleyFrames = hero ? std::max(1.0f, hero->getShootInterval() * 60.0f) : 9.0f;
    const float shot = hero ? static_cast<float>(std::max(1, hero->getRoleAttack())) : 10.0f;
    // A person judges the field as it stood a reaction time ago: path frame
    // f meets what that picture shows `lag` frames further on.
    const std::vector<Threat>& threats = seenThreats ? *seenThreats : model.threats();
    const int lag = seenThreats ? seenLag : 0;
    const int horizon = skill.lookAhead > 0 ? skill.lookAhead : 1 << 20;
    float danger = 0;
    for (const Threat& t : threats) {
        if (t.reach.getMaxX() < path.x0 || t.reach.getMinX() > path.x1 || t.reach.getMaxY() < path.y0 ||
            t.reach.getMinY() > path.y1)
            continue;
        const int last = std::min(t.lastFrame - lag, horizon);
        // Coarser further ahead, but the last frame (a bomb's burst) always.
        for (int f = 1; f <= last; f = (f == last ? f + 1 : std::min(last, f + (f < 16 ? 1 : f < 40 ? 2 : 3)))) {
            const eng::Vec2 p = path[f];
            if (!t.hits(p, f + lag)) continue;
            float w = weightAt(t, f);
            if (t.hp > 0 && t.shape == Threat::Shape::Box) {
                // Lined up under it long enough, she shoots it down first.
                const float needed = std::ceil(static_cast<float>(t.hp) / shot) * volleyFrames + 14.0f;
                const int aimFrame = static_cast<int>(static_cast<float>(f) - needed);
                if (aimFrame >= 0) {
                    const eng::Vec2 then = path[aimFrame];
                    const eng::Vec2 body = t.track[static_cast<size_t>(std::min<int>(aimFrame + lag, static_cast<int>(t.track.size()) - 1))];
                    if (std::fabs(body.x - then.x) < 22.0f && body.y > then.y + 60.0f) w *= 0.08f;
                }
            }
            // Already in it: the sooner out, the better.
            if (f <= t.sure) {
                int stays = 0;
                for (int g = f + 1; g <= std::min(last, f + 24); ++g) stays += t.hits(path[g], g + lag) ? 1 : 0;
                w *= 1.0f + 0.05f * static_cast<float>(stays);
            }
            danger += w;
            break;
        }
    }
    return danger;
}

float AutoPlayer::appeal(eng::Vec2 place) const {
    auto fight = layer.lock();
    const Princess* hero = fight->getPrincess();
    const float shotSpeed = hero ? static_cast<float>(princessrules::bulletSpeedFor(hero->getRoleId(), hero->getBulletLv())) : 15.0f;
    float best = 0;
    // Lining up: the best single target, led by how it drifts while her
    // shots climb to it.
    for (const auto& e : fight->getEnemies()) {
        const int id = e->getEnemyId();
        if (e->isEnemyDie() || id == 3019) continue;
        const eng::Rect r = e->getEnemyRect();
        const float cy = r.getMidY();
        if (cy > 1240 || cy < place.y + 70) continue;
        const eng::Vec2 v = model.velocityOf(e.get());
        const float climb = (cy - place.y - 50) / std::max(4.0f, shotSpeed - v.y);
        const float lead = r.getMidX() + v.x * std::min(climb, 40.0f);
        const float tol = r.size.width / 2 - 8;
        const float off = std::max(0.0f, std::fabs(lead - place.x) - tol);
        const float aligned = std::max(0.0f, 1.0f - off / 110.0f);
        float value = 520.0f - 0.22f * (cy - place.y);
        if (id == 3004 || id == 3006 || id == 3011 || id == 3018) value += 260;  // the shooters first
        if (id > 3100) value += 160;
        best = std::max(best, value * aligned);
    }
    for (const auto& boss : fight->getBosses()) {
        if (boss->isBossDie() || !boss->isHitEnable()) continue;
        const eng::Rect r = boss->getBossRect();
        const float tol = r.size.width / 2 - 10;
        const float off = std::max(0.0f, std::fabs(r.getMidX() - place.x) - tol);
        best = std::max(best, 700.0f * std::max(0.0f, 1.0f - off / 120.0f));
    }
    float a = best;
    const float reach = hero ? static_cast<float>(hero->getDetectItemDis()) : 100.0f;
    for (const auto& item : fight->getItems()) {
        const eng::Vec2 p = item->getPosition();
        if (p.y > 1000 || p.y < 30 || item->beDetected()) continue;
        const float dist = std::max(0.0f, length(p - place) - reach * 0.6f);
        // A clover is worth crossing the field for; the rest only nearby.
        const float pull = item->getItemId() == 6009 ? 600.0f : 260.0f;
        a += itemWorth(item->getItemId()) * std::max(0.0f, 1.0f - dist / pull);
    }
    a -= std::fabs(place.y - kHomeY) * 0.45f + std::fabs(place.x - 360.0f) * 0.04f;
    // Against a side of the field there is only one way to step aside.
    const float side = std::min(place.x - kMinX, kMaxX - place.x);
    if (side < kRoom && !fight->getEnemyBullets().empty()) a -= (kRoom - side) * 1.2f;
    return a;
}

eng::Vec2 AutoPlayer::chooseGoal() {
    auto fight = layer.lock();
    const eng::Vec2 here = fight->getPrincessPos();
    const float step = skill.fingerStep * std::min(1.0f, std::max(0.1f, fight->getMoveFactor()));
    eng::Vec2 best = here, bestTarget = here;
    float bestScore = -1e30f, bestDanger = 0;
    // A path scores for where it leads (looked at a few frames on for the
    // moving ones) and loses for its threats and the way there.
    auto consider = [&](const Path& path, eng::Vec2 target) {
        const eng::Vec2 soon = path[10];
        const float danger = pathDanger(path);
        float score = appeal(soon) - danger - length(soon - here) * 0.12f;
        if (length(target - plan) < 20.0f) score += 25.0f;  // keep to a plan
        if (score > bestScore) {
            bestScore = score;
            bestDanger = danger;
            best = path[1];
            bestTarget = target;
            if (!skill.isExpert()) chosenPath = path;
        }
    };
    auto place = [](eng::Vec2 p) {
        return eng::Vec2{std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY)};
    };
    consider(straight(here, here, step), here);
    for (float y = 90; y <= 730; y += 40) {
        for (float x = 70; x <= 650.5f; x += 29) consider(straight(here, place({x, y}), step), place({x, y}));
    }
    // Fine steps near her for threading between shots.
    for (float dy = -48; dy <= 48; dy += 24) {
        for (float dx = -48; dx <= 48; dx += 24) {
            if (dx != 0 || dy != 0) consider(straight(here, place(here + eng::Vec2{dx, dy}), step), place(here + eng::Vec2{dx, dy}));
        }
    }
    // Drifting: a slow walk one way, to keep inside a gap that moves (two
    // shots of a fan that part as they fall leave room only between them,
    // and that room slides sideways). Only the expert reads a gap that fine.
    if (skill.isExpert()) {
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * (3.14159265f / 8.0f);
            const eng::Vec2 dir{std::cos(a), std::sin(a)};
            for (float speed : {2.0f, 4.0f, 8.0f}) {
                if (speed >= step) continue;
                const eng::Vec2 to = place(here + dir * (speed * static_cast<float>(autoplay::ThreatModel::kShotHorizon)));
                consider(straight(here, to, speed), to);
            }
        }
    }
    // Cornered: try breaking out one way first and then heading elsewhere.
    if (bestDanger > kHitWeight * 0.3f) {
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * (3.14159265f / 8.0f);
            const eng::Vec2 dir{std::cos(a), std::sin(a)};
            for (int legs : {6, 14}) {
                const eng::Vec2 first = place(here + dir * (step * static_cast<float>(legs)));
                for (float y = 110; y <= 830; y += 120) {
                    for (float x = 70; x <= 650.5f; x += 145) consider(dogleg(here, first, legs, {x, y}, step), {x, y});
                }
            }
        }
    }
    plan = bestTarget;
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
    const float factor = std::max(0.1f, fight->getMoveFactor());
    eng::Vec2 d = (target - fight->getPrincessPos()) * (1.0f / factor);
    const float len = length(d);
    if (len < 0.5f) return;
    if (len > skill.fingerStep) d = d * (skill.fingerStep / len);
    finger += d;
    dispatcher.dispatch(eng::InputEvent{eng::InputEvent::Type::TouchMoved, 1, finger, eng::KeyCode::None}, root);
    // Keep the finger on the glass: lift it near an edge and put it down
    // again at the middle.
    if (finger.x < 40 || finger.x > 680 || finger.y < 40 || finger.y > 1240) liftFinger();
}

void AutoPlayer::liftFinger() {
    if (!fingerDown) return;
    eng::Node* root = eng::Director::getInstance().getRunningScene();
    if (root) {
        eng::EventDispatcher::getInstance().dispatch(
            eng::InputEvent{eng::InputEvent::Type::TouchEnded, 1, finger, eng::KeyCode::None}, root);
    }
    fingerDown = false;
}

void AutoPlayer::noteHit(FightLayer& fight) {
    Princess* hero = fight.getPrincess();
    const bool dead = fight.getRoleIsDie();
    const bool shield = hero && hero->hasShield();
    if ((dead && !wasDead) || (hadShield && !shield && !dead)) {
        ++hitCount;
        lastHitBy = model.whatHits(fight.getPrincessPos(), 2);
        eng::log("autoplay: level ", fight.getLevelId(), " frame ", frame, dead ? " heroine down at (" : " shield lost at (",
                 static_cast<int>(lastPos.x), ", ", static_cast<int>(lastPos.y), "): ", lastHitBy);
    }
    wasDead = dead;
    hadShield = shield;
}

void AutoPlayer::update(float) {
    auto fight = layer.lock();
    if (!fight) return;
    ++frame;
    noteHit(*fight);
    if (!fight->isTouchEnabled() || fight->getRoleIsDie()) {
        if (fight->getRoleIsDie()) liftFinger();
        return;
    }
    model.observe(*fight, frame);
    if (skill.isExpert()) {
        goal = chooseGoal();
    } else {
        flyAsPerson(*fight);
    }
    lastPos = fight->getPrincessPos();
    dragTo(goal);
}

void AutoPlayer::flyAsPerson(FightLayer& fight) {
    // Knowing the thumb is not exact, a person keeps that much more room
    // round what can hit her.
    pastThreats.push_back(model.threats());
    const float room = skill.aimError;
    for (Threat& t : pastThreats.back()) {
        t.half += eng::Vec2{room, room};
        if (t.blastFrame >= 0) t.blastHalf += eng::Vec2{room, room};
        t.reach = eng::Rect(t.reach.getMinX() - room, t.reach.getMinY() - room, t.reach.size.width + 2 * room,
                            t.reach.size.height + 2 * room);
    }
    while (static_cast<int>(pastThreats.size()) > skill.reactionFrames + 1) pastThreats.pop_front();
    seenThreats = &pastThreats.front();
    seenLag = static_cast<int>(pastThreats.size()) - 1;

    const eng::Vec2 here = fight.getPrincessPos();
    if (lapseLeft > 0) {
        --lapseLeft;  // not reading the field: the hand keeps its course
    } else if (frame % skill.decideEvery == 0 || frame == 1) {
        if (mistakes.nextFloat() < skill.lapseChance * static_cast<float>(skill.decideEvery)) lapseLeft = skill.lapseFrames;
        chooseGoal();
        sinceDecision = 0;
        // The thumb lands near where it means to, not on it; the error
        // drifts rather than jumping, as a hand's does.
        const eng::Vec2 jitter{mistakes.nextFloat(-1.0f, 1.0f), mistakes.nextFloat(-1.0f, 1.0f)};
        aimOffset = aimOffset * 0.6f + jitter * (skill.aimError * 0.8f);
        const float off = length(aimOffset);
        if (off > skill.aimError && off > 0.0f) aimOffset = aimOffset * (skill.aimError / off);
    }
    ++sinceDecision;
    const eng::Vec2 meant = chosenPath.at.empty() ? plan : chosenPath[sinceDecision];
    const eng::Vec2 aim{std::clamp(meant.x + aimOffset.x, kMinX, kMaxX), std::clamp(meant.y + aimOffset.y, kMinY, kMaxY)};
    const float step = skill.fingerStep * std::min(1.0f, std::max(0.1f, fight.getMoveFactor()));
    const eng::Vec2 d = aim - here;
    goal = length(d) > step ? here + d * (step / length(d)) : aim;
    seenThreats = nullptr;
}
