#include "game/devtools/autoplay/ThreatModel.h"

#include <algorithm>
#include <cmath>

#include "game/actors/boss/Boss.h"
#include "game/actors/boss/BossHazards.h"
#include "game/actors/bullet/Bullet.h"
#include "game/actors/bullet/BulletRules.h"
#include "game/actors/bullet/EnemyBoomBullet.h"
#include "game/actors/bullet/WindBullet.h"
#include "game/actors/enemy/Enemy.h"
#include "game/actors/enemy/Enemy3012.h"
#include "game/actors/enemy/Enemy3014.h"
#include "game/actors/enemy/Enemy3019.h"
#include "game/actors/obstacle/Obstacle.h"
#include "game/actors/obstacle/ObstacleLighting.h"
#include "game/actors/obstacle/Winnower.h"
#include "game/core/GameInfo.h"
#include "game/fight/FightLayer.h"

namespace autoplay {

namespace {

constexpr float kShotMargin = 7.0f;
constexpr float kBodyMargin = 12.0f;
// A thing that jumped further than this between two frames is a new thing
// that happens to live where an old one did.
constexpr float kMaxJump = 80.0f;
// How far to keep from a turret's middle, beyond her own half.
constexpr float kTurretBerth = 230.0f;
// Frames a shown flame is trusted to stay harmless.
constexpr int kFireCatches = 12;

// How far from a blast of `size` her middle must stay, with room to spare.
eng::Vec2 blastReach(eng::Size size) {
    return eng::Vec2{kHeroHalf, kHeroHalf} + eng::Vec2{size.width / 2 + kBodyMargin, size.height / 2 + kBodyMargin};
}

eng::Vec2 rotate(eng::Vec2 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float wrapAngle(float a) {
    constexpr float kPi = 3.14159265f;
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

float length(eng::Vec2 v) { return std::sqrt(v.dot(v)); }

// Separating axes between her box (centre, half) and a quadrilateral.
bool boxTouchesQuad(eng::Vec2 c, eng::Vec2 h, const std::array<eng::Vec2, 4>& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const eng::Vec2& p : q) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x1 < c.x - h.x || x0 > c.x + h.x || y1 < c.y - h.y || y0 > c.y + h.y) return false;
    for (int e = 0; e < 2; ++e) {
        eng::Vec2 d = q[e + 1] - q[e];
        eng::Vec2 axis{-d.y, d.x};
        float lo = 1e30f, hi = -1e30f;
        for (const eng::Vec2& p : q) {
            float v = p.dot(axis);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        float mid = c.dot(axis);
        float r = h.x * std::fabs(axis.x) + h.y * std::fabs(axis.y);
        if (mid + r < lo || mid - r > hi) return false;
    }
    return true;
}

}  // namespace

bool Threat::litAt(int f) const {
    if (cycle <= 0) return true;
    int t = f - on0;
    int phase = ((t % cycle) + cycle) % cycle;
    return phase < onLen;
}

bool Threat::hits(eng::Vec2 place, int f) const {
    if (f > lastFrame || f < firstFrame) return false;
    if (f == blastFrame)
        return std::fabs(blastAt.x - place.x) < blastHalf.x && std::fabs(blastAt.y - place.y) < blastHalf.y;
    if (blastFrame >= 0 && f > blastFrame) return false;
    if (!litAt(f)) return false;
    // Whether a thing has made its own move of the frame when the field
    // tests it against her depends on who stepped first, so both its places
    // count.
    const int last = static_cast<int>(shape == Shape::Box ? track.size() : quads.size()) - 1;
    const size_t a = static_cast<size_t>(std::min(f, last)), b = static_cast<size_t>(std::min(std::max(f - 1, 0), last));
    if (shape == Shape::Box) {
        for (size_t i : {a, b}) {
            const eng::Vec2& c = track[i];
            if (std::fabs(c.x - place.x) < half.x && std::fabs(c.y - place.y) < half.y) return true;
        }
        return false;
    }
    const eng::Vec2 h{kHeroHalf + kShotMargin, kHeroHalf + kShotMargin};
    return boxTouchesQuad(place, h, quads[a]) || boxTouchesQuad(place, h, quads[b]);
}

ThreatModel::Seen& ThreatModel::remember(const void* key, eng::Vec2 pos, float angle) {
    Seen now;
    now.pos = pos;
    now.angle = angle;
    now.frame = frame;
    auto it = seen.find(key);
    if (it != seen.end() && it->second.frame == frame - 1 && length(pos - it->second.pos) < kMaxJump) {
        now.vel = pos - it->second.pos;
        now.hasVel = true;
        now.lit = it->second.lit;
        now.litSince = it->second.litSince;
        now.bombGone = it->second.bombGone;
    }
    return seenNow[key] = now;
}

void ThreatModel::finishReach(Threat& t) const {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    auto grow = [&](eng::Vec2 p, eng::Vec2 h) {
        x0 = std::min(x0, p.x - h.x), x1 = std::max(x1, p.x + h.x);
        y0 = std::min(y0, p.y - h.y), y1 = std::max(y1, p.y + h.y);
    };
    const eng::Vec2 hero{kHeroHalf + kShotMargin, kHeroHalf + kShotMargin};
    for (const eng::Vec2& p : t.track) grow(p, t.half);
    for (const auto& q : t.quads)
        for (const eng::Vec2& p : q) grow(p, hero);
    if (t.blastFrame >= 0) grow(t.blastAt, t.blastHalf);
    t.reach = {x0, y0, x1 - x0, y1 - y0};
}

void ThreatModel::addMover(const void* key, eng::Vec2 pos, eng::Vec2 fallbackVel, eng::Vec2 half, int horizon,
                           std::string what) {
    Seen& s = remember(key, pos);
    const Seen* before = nullptr;
    if (auto it = seen.find(key); it != seen.end() && s.hasVel) before = &it->second;
    eng::Vec2 v = s.hasVel ? s.vel : fallbackVel;
    // A steady turn (curving shots) is carried on. It must have turned the
    // same way by about as much twice running: a moth that jitters from side
    // to side also changes heading every frame, but it falls straight.
    float turn = 0.0f;
    if (before && before->hasVel && length(v) > 0.5f && length(before->vel) > 0.5f) {
        const float now = wrapAngle(std::atan2(v.y, v.x) - std::atan2(before->vel.y, before->vel.x));
        s.turn = now;
        s.hasTurn = true;
        if (before->hasTurn && std::fabs(now) <= 0.35f && std::fabs(now - before->turn) < 0.02f) {
            turn = now;
        } else if (before->hasTurn && now * before->turn < 0) {
            v = (v + before->vel) * 0.5f;  // weaving: its mean course
        }
    }
    Threat t;
    t.half = half;
    t.lastFrame = horizon;
    t.what = std::move(what);
    t.track.reserve(static_cast<size_t>(horizon) + 1);
    eng::Vec2 p = pos;
    for (int f = 0; f <= horizon; ++f) {
        t.track.push_back(p);
        if (turn != 0.0f) v = rotate(v, turn);
        p += v;
        // Off the field for good (everything moves on down or sideways).
        if (p.y < -200 || p.x < -300 || p.x > 1020) {
            t.lastFrame = f;
            break;
        }
    }
    list.push_back(std::move(t));
}

void ThreatModel::addQuads(const void* key, const std::vector<std::array<eng::Vec2, 4>>& quads, eng::Vec2 pivot,
                           int horizon, float sure, float fade, bool petrifies, std::string what) {
    if (quads.empty()) return;
    const eng::Vec2 arm = quads[0][0] - pivot;
    const float angle = std::atan2(arm.y, arm.x);
    Seen& s = remember(key, pivot, angle);
    float spin = 0.0f;
    eng::Vec2 v;
    if (auto it = seen.find(key); it != seen.end() && s.hasVel) {
        v = s.vel;
        spin = wrapAngle(angle - it->second.angle);
        if (std::fabs(spin) > 0.3f) spin = 0.0f;
    } else {
        v = {0, -g_GameInfo.scrollSpeed};
    }
    for (const auto& quad : quads) {
        Threat t;
        t.shape = Threat::Shape::Quad;
        t.lastFrame = horizon;
        t.sure = sure;
        t.fade = fade;
        t.petrifies = petrifies;
        t.what = what;
        t.quads.reserve(static_cast<size_t>(horizon) + 1);
        for (int f = 0; f <= horizon; ++f) {
            std::array<eng::Vec2, 4> q;
            const eng::Vec2 moved = pivot + v * static_cast<float>(f);
            for (int k = 0; k < 4; ++k) q[k] = moved + rotate(quad[k] - pivot, spin * static_cast<float>(f));
            t.quads.push_back(q);
        }
        finishReach(t);
        list.push_back(std::move(t));
    }
}

void ThreatModel::observe(FightLayer& fight, int frameNumber) {
    frame = frameNumber;
    list.clear();
    seenNow.clear();

    // Bombs that were not there last frame: a bomber that let go of one.
    std::vector<eng::Vec2> newBombs;
    for (const auto& b : fight.getEnemyBullets()) {
        if (b->getBulletId() == 3012 && !seen.count(b.get())) newBombs.push_back(b->getPosition());
    }

    observeShots(fight);
    observeBodies(fight, newBombs);
    observeObstacles(fight);
    observeBosses(fight);

    std::swap(seen, seenNow);
}

// Enemy shots, bombs, gusts and the lightning barriers.
void ThreatModel::observeShots(FightLayer& fight) {
    const float scroll = g_GameInfo.scrollSpeed;
    const eng::Vec2 hero{kHeroHalf, kHeroHalf};

    // Posts know their barrier's rhythm; the barrier sits between the two
    // posts, above them.
    std::vector<const Lighting*> posts;
    for (const auto& o : fight.getObstacles()) {
        if (auto* post = dynamic_cast<const Lighting*>(o.get()); post && post->getLinkedX() >= 0) posts.push_back(post);
    }

    for (const auto& b : fight.getEnemyBullets()) {
        const int id = b->getBulletId();
        const eng::Size s = b->getBulletSize();
        const eng::Vec2 half = hero + eng::Vec2{s.width / 2 + kShotMargin, s.height / 2 + kShotMargin};
        if (id == 5006) {
            Seen& seenBar = remember(b.get(), b->getPosition());
            const bool lit = b->getAttackEnable();
            if (!seenBar.hasVel) {
                seenBar.litSince = frame;  // a barrier starts lit
            } else if (lit && !seenBar.lit) {
                seenBar.litSince = frame;
            }
            seenBar.lit = lit;
            Threat t;
            t.half = half;
            t.lastFrame = kBlockHorizon;
            t.sure = 6;
            t.fade = 30;
            t.what = "lightning barrier";
            eng::Vec2 p = b->getPosition();
            for (int f = 0; f <= kBlockHorizon; ++f, p.y -= scroll) t.track.push_back(p);
            for (const Lighting* post : posts) {
                const float mid = (post->getPositionX() + static_cast<float>(post->getLinkedX())) / 2;
                if (std::fabs(mid - b->getPositionX()) > 3 ||
                    std::fabs(post->getPositionY() + ObstacleLighting::kAbovePosts - b->getPositionY()) > 3)
                    continue;
                // Lit a little longer than it is, either side, to be safe.
                const int onLen = ObstacleLighting::litFrames(post->getLinkTimes());
                const int offLen = static_cast<int>(std::lround(post->getLinkOffSeconds() * 60.0f));
                if (offLen < 8) break;  // hardly ever dark: treat as always lit
                const int cycle = onLen + offLen;
                if (lit) {
                    t.on0 = seenBar.litSince - frame - 3;
                } else {
                    int darkFor = frame - (seenBar.litSince + onLen);
                    t.on0 = offLen - darkFor - 3;
                }
                t.onLen = onLen + 6;
                t.cycle = cycle;
                break;
            }
            finishReach(t);
            list.push_back(std::move(t));
            continue;
        }
        if (auto* wind = dynamic_cast<const WindBullet*>(b.get())) {
            // A gust swings one way until it flies level, then back, a set
            // number of times: flown forward by its own rule, with the turn
            // it was seen to make last frame.
            const auto before = seen.find(b.get());
            const float heading = wind->getWindBulletRotate();
            const bool known = before != seen.end() && before->second.frame == frame - 1;
            remember(b.get(), b->getPosition(), heading);
            bullets::WindState w{b->getPosition(), heading,
                                 known ? eng::degToRad(heading - before->second.angle) : 0.0f, wind->getTurnsLeft()};
            Threat t;
            t.half = half;
            t.lastFrame = kShotHorizon;
            t.sure = 4;
            t.fade = 10;
            t.what = "shot 4004";
            t.track.push_back(w.pos);
            for (int f = 1; f <= kShotHorizon; ++f) {
                w = bullets::windStep(w);
                t.track.push_back(w.pos);
                if (bullets::windOutOfBounds(w.pos)) {
                    t.lastFrame = f;
                    break;
                }
            }
            finishReach(t);
            list.push_back(std::move(t));
            continue;
        }
        Threat* made = nullptr;
        addMover(b.get(), b->getPosition(), b->getBulletMoveSpeed(), half, kShotHorizon, "shot " + std::to_string(id));
        made = &list.back();
        if (dynamic_cast<const EnemyBoomBullet*>(b.get()) || id == 3012) {
            // A bomb bursts where it falls to its height, over its blast. It
            // tests its height after its own step, and it steps after she
            // has moved: one already down there bursts on the coming frame.
            for (int f = 1; f < static_cast<int>(made->track.size()); ++f) {
                if (made->track[static_cast<size_t>(f)].y <= bullets::kEnemyBombBurstY) {
                    made->blastFrame = f;
                    made->blastAt = made->track[static_cast<size_t>(f)];
                    made->blastHalf = blastReach(bullets::kBombBlast);
                    made->lastFrame = f;
                    break;
                }
            }
        }
        made->sure = 4;
        made->fade = 10;
        finishReach(*made);
    }
}

// Enemy bodies, and what a bomber or a shooter is about to let go.
void ThreatModel::observeBodies(FightLayer& fight, const std::vector<eng::Vec2>& newBombs) {
    const eng::Vec2 hero{kHeroHalf, kHeroHalf};
    for (const auto& e : fight.getEnemies()) {
        const int id = e->getEnemyId();
        if (e->isEnemyDie() && id < 3100) continue;  // dying: harmless
        const eng::Rect r = e->getEnemyRect();
        const eng::Vec2 centre{r.getMidX(), r.getMidY()};
        const eng::Vec2 half = hero + eng::Vec2{r.size.width / 2 + kBodyMargin, r.size.height / 2 + kBodyMargin};
        eng::Vec2 fallback{0, -static_cast<float>(e->getEnemyMoveSpeedY())};
        if (auto* stone = dynamic_cast<const Enemy3019*>(e.get()); stone && stone->getIsWarning()) {
            // Still warning: it will fall its lane at its speed soon.
            fallback = {0, -static_cast<float>(e->getEnemyMoveSpeedY())};
            Threat t;
            t.half = half;
            t.lastFrame = kBodyHorizon;
            t.sure = 8;
            t.fade = 20;
            t.what = "stone";
            remember(e.get(), centre);
            eng::Vec2 p = centre;
            for (int f = 0; f <= kBodyHorizon; ++f, p += fallback) t.track.push_back(p);
            finishReach(t);
            list.push_back(std::move(t));
            continue;
        }
        if (auto* bomb = dynamic_cast<const Enemy3014*>(e.get())) {
            if (bomb->hasBurst()) continue;
            addMover(e.get(), centre, bomb->getVelocity(), half, kBodyHorizon, "timed bomb");
            Threat& t = list.back();
            const int burstIn = static_cast<int>(std::ceil(bomb->getBoomTime() * 60.0f));
            if (burstIn <= t.lastFrame) {
                t.blastFrame = std::max(1, burstIn);
                t.blastAt = t.track[static_cast<size_t>(std::min<int>(t.blastFrame, static_cast<int>(t.track.size()) - 1))];
                t.blastHalf = blastReach(Enemy3014::kBlast);
                t.lastFrame = t.blastFrame;
            }
            t.sure = 6;
            t.fade = 14;
            finishReach(t);
            continue;
        }
        bool bombGone = false;
        if (auto* bomber = dynamic_cast<const Enemy3012*>(e.get()); bomber && !bomber->getHasBomb() && !e->isEnemyDie()) {
            // It has begun to drop its bomb and lets go when its swing ends:
            // under y 300 the bomb bursts at once under it, higher up it
            // falls to 300 first. Until it is seen let go, the column under
            // the bomber at that height is kept clear.
            Seen& s = remember(e.get(), centre);
            const eng::Vec2 at = e->getPosition();
            for (const eng::Vec2& p : newBombs) {
                if (std::fabs(p.x - at.x) < 2 && std::fabs(p.y - (at.y - Enemy3012::kBombDrop)) < 60) s.bombGone = true;
            }
            bombGone = s.bombGone;
            if (!s.bombGone) {
                Threat t;
                t.half = blastReach(bullets::kBombBlast);
                t.lastFrame = kShotHorizon;
                t.sure = 6;
                t.fade = 12;
                t.what = "bomb to come";
                const eng::Vec2 v = s.hasVel ? s.vel : fallback;
                eng::Vec2 p = at;
                for (int f = 0; f <= kShotHorizon; ++f, p += v)
                    t.track.push_back({p.x, std::min(p.y - Enemy3012::kBombDrop, bullets::kEnemyBombBurstY)});
                finishReach(t);
                list.push_back(std::move(t));
            }
        }
        addMover(e.get(), centre, fallback, half, kBodyHorizon, "enemy " + std::to_string(id));
        seenNow[e.get()].bombGone = bombGone;
        Threat& t = list.back();
        if (!e->isEnemyDie() && id != 3019 && centre.y < 1250) t.hp = std::max(1, e->getHp());
        t.sure = 6;
        t.fade = 14;
        finishReach(t);
    }
}

// Blocks, turrets and blade wheels.
void ThreatModel::observeObstacles(FightLayer& fight) {
    const float scroll = g_GameInfo.scrollSpeed;
    const eng::Vec2 hero{kHeroHalf, kHeroHalf};
    for (const auto& o : fight.getObstacles()) {
        const eng::Rect r = o->getObstacleRect();
        const eng::Vec2 centre{r.getMidX(), r.getMidY()};
        remember(o.get(), centre);
        Threat t;
        t.half = hero + eng::Vec2{r.size.width / 2 + kBodyMargin, r.size.height / 2 + kBodyMargin};
        t.lastFrame = kBlockHorizon;
        t.sure = 30;
        t.fade = 30;
        t.what = "block " + std::to_string(o->getObstacleId());
        eng::Vec2 p = centre;
        for (int f = 0; f <= kBlockHorizon; ++f, p.y -= scroll) t.track.push_back(p);
        finishReach(t);
        if (o->getObstacleId() == 5007) {
            // A turret aims at her and its shot is fast: close by there is
            // no time to step aside, so keep a distance from it.
            Threat near = t;
            near.half = hero + eng::Vec2{kTurretBerth, kTurretBerth};
            near.weight = 0.2f;
            near.sure = 20;
            near.what = "turret close by";
            finishReach(near);
            list.push_back(std::move(near));
        }
        list.push_back(std::move(t));
    }

    for (const auto& w : fight.getWinnowers()) {
        addQuads(w.get(), w->getWinnowerData(), w->getPosition(), kBladeHorizon, 12, 24, false, "blade");
    }
}

// Bosses, the fire boss's column and the lightning boss's beam.
void ThreatModel::observeBosses(FightLayer& fight) {
    const eng::Vec2 hero{kHeroHalf, kHeroHalf};
    for (const auto& boss : fight.getBosses()) {
        if (boss->isBossDie()) continue;
        const eng::Rect r = boss->getBossHitRoleRect();
        const eng::Vec2 centre{r.getMidX(), r.getMidY()};
        addMover(boss.get(), centre, {0, 0}, hero + eng::Vec2{r.size.width / 2 + kBodyMargin, r.size.height / 2 + kBodyMargin},
                 kBodyHorizon, "boss " + std::to_string(boss->getBossId()));
        Threat& t = list.back();
        t.sure = 6;
        t.fade = 12;
        finishReach(t);
    }

    // The fire boss's column: feared from the moment it shows (it burns a
    // moment later), and over the whole swing it may still make. The swing
    // turns its foot towards the middle by up to 28 degrees; a straight
    // column cannot be told from a swing that has not begun yet.
    bool fireSeen = false;
    for (const auto& boss : fight.getBosses()) {
        if (boss->isBossDie()) continue;
        for (const auto& child : boss->getChildren()) {
            auto* fire = dynamic_cast<BossFire*>(child.get());
            if (!fire) continue;
            const bool burning = fire == fight.getBossFire();
            if (!fire->isVisible() && !burning) continue;
            fireSeen = true;
            const auto c = fire->getFireData();
            const eng::Vec2 pivot = (c[2] + c[3]) * 0.5f;
            const eng::Vec2 foot = (c[0] + c[1]) * 0.5f - pivot;
            const float now = std::atan2(foot.y, foot.x);
            constexpr float kDown = -1.5707963f, kSwing = 0.5236f;  // 30 degrees
            const float last = kDown + (boss->getPositionX() >= 360 ? -kSwing : kSwing);
            const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(last - now) / 0.07f)));
            for (int k = 0; k <= steps; ++k) {
                const float turn = (last - now) * static_cast<float>(k) / static_cast<float>(steps);
                Threat t;
                t.shape = Threat::Shape::Quad;
                t.lastFrame = kShotHorizon;
                t.sure = 8;
                t.fade = 12;
                t.what = "boss fire";
                t.firstFrame = burning ? 0 : kFireCatches;
                std::array<eng::Vec2, 4> q;
                for (int i = 0; i < 4; ++i) q[static_cast<size_t>(i)] = pivot + rotate(c[static_cast<size_t>(i)] - pivot, turn);
                t.quads.push_back(q);
                finishReach(t);
                list.push_back(std::move(t));
            }
        }
    }
    if (BossFire* fire = fight.getBossFire(); fire && !fireSeen) {
        auto c = fire->getFireData();
        const eng::Vec2 pivot = (c[2] + c[3]) * 0.5f;
        addQuads(fire, {c}, pivot, kShotHorizon, 6, 10, false, "boss fire");
    }
    if (BossLight* light = fight.getBossLight()) {
        auto c = light->getLightData();
        const eng::Vec2 pivot = (c[2] + c[3]) * 0.5f;
        addQuads(light, {c}, pivot, kShotHorizon, 6, 10, true, "boss beam");
    }
}

eng::Vec2 ThreatModel::velocityOf(const void* thing) const {
    auto it = seen.find(thing);
    return it == seen.end() ? eng::Vec2{} : it->second.vel;
}

std::string ThreatModel::whatHits(eng::Vec2 place, int frames) const {
    std::string out;
    for (const Threat& t : list) {
        for (int f = 0; f <= frames; ++f) {
            if (t.hits(place, f)) {
                if (!out.empty()) out += ", ";
                out += t.what;
                break;
            }
        }
    }
    return out.empty() ? "nothing seen" : out;
}

}  // namespace autoplay
