/*
 * Works out the heroine's bullet level, fire interval and attack, and builds each volley as a list
 * of Shot values. numbersFor derives the bullet level from the heroine level and then applies one
 * piece of equipment. The ordinary and magic candy volleys take a bullet level and look up speed
 * and burst frames themselves by heroine id. Nothing is kept between calls, so equal arguments
 * give equal shots.
 */
#include "game/actors/princess/PrincessShots.h"

#include <algorithm>
#include <cmath>

namespace princessrules {

namespace {

constexpr float kShootInterval[12] = {
    0.15f, 0.14f, 0.13f, 0.13f,  // 1001
    0.14f, 0.13f, 0.12f, 0.12f,  // 1002
    0.15f, 0.14f, 0.13f, 0.12f,  // 1003
};
constexpr int kBulletSpeed[12] = {15, 17, 19, 20, 15, 17, 19, 20, 15, 17, 19, 20};

// Clamping keeps the index within 0..11, so an unknown id or level reads the nearest row or
// column. Id 1002 at level 3 gives 1 * 4 + 2 = 6: interval 0.12, speed 19.
int tableIndex(int roleId, int bulletLv) {
    int r = std::clamp(roleId, 1001, 1003) - 1001;
    int l = std::clamp(bulletLv, 1, 4) - 1;
    return r * 4 + l;
}

// Velocity of a shot along direction angle `a` (degrees) the way the fan
// volleys define it: the negated unit vector, scaled.
eng::Vec2 fanVelocity(float s, float aDeg) {
    // At -90 degrees the negation gives (0, s), straight up; -80 leans left and -100 leans right.
    float a = eng::degToRad(aDeg);
    return {-s * std::cos(a), -s * std::sin(a)};
}

}  // namespace

int bulletLvFor(int roleLv) {
    if (roleLv <= 2) return 1;
    if (roleLv <= 6) return 2;
    if (roleLv <= 9) return 3;
    return 4;
}

float shootIntervalFor(int roleId, int bulletLv) { return kShootInterval[tableIndex(roleId, bulletLv)]; }

int bulletSpeedFor(int roleId, int bulletLv) { return kBulletSpeed[tableIndex(roleId, bulletLv)]; }

int boomFramesFor(int roleId) { return roleId == 1003 ? 6 : 5; }

Numbers numbersFor(int roleId, int roleLv, int attack, int equId, float equValue) {
    Numbers n;
    n.bulletLv = bulletLvFor(roleLv);
    n.attack = attack;
    n.shootInterval = shootIntervalFor(roleId, n.bulletLv);
    // Runs after the base values are set, because 8002 scales the interval already looked up: 0.15
    // with 0.2 becomes 0.12. For 8001 the value is a factor, and the cast drops the fraction.
    switch (equId) {
        case 8001: n.attack = static_cast<int>(static_cast<float>(attack) * equValue); break;
        case 8002: n.shootInterval = n.shootInterval * (1.0f - equValue); break;
        case 8003:
            n.hasExtraBullet = true;
            n.extraBulletAttack = static_cast<int>(equValue);
            break;
        default: break;
    }
    return n;
}

std::vector<Shot> ordinaryVolley(int roleId, int bulletLv, int attack, eng::Vec2 at) {
    const float s = static_cast<float>(bulletSpeedFor(roleId, bulletLv));
    const int f = boomFramesFor(roleId);
    std::vector<Shot> shots;
    if (bulletLv < 4) {
        shots.push_back({roleId, bulletLv, attack, f, {0, s}, {at.x, at.y + 50}, 0});
    } else if (roleId == 1001) {
        shots.push_back({roleId, 4, 2 * attack, f, {0, s}, {at.x, at.y + 60}, 0});
    } else {
        // Half the spread and the drop of the side pair. For 1002 at (100, 200) they start at (57,
        // 220) and (143, 220), the centre shot at (100, 260).
        eng::Vec2 d = roleId == 1002 ? eng::Vec2{43, 40} : eng::Vec2{53, 30};
        shots.push_back({roleId, 0, attack, f, {0, s}, {at.x - d.x, at.y + 60 - d.y}, 0});
        shots.push_back({roleId, 0, attack, f, {0, s}, {at.x + d.x, at.y + 60 - d.y}, 0});
        shots.push_back({roleId, 3, attack, f, {0, s}, {at.x, at.y + 60}, 0});
    }
    return shots;
}

std::vector<Shot> magicCandyVolley(int roleId, int bulletLv, int attack, eng::Vec2 at) {
    const float s = static_cast<float>(bulletSpeedFor(roleId, bulletLv));
    const int f = boomFramesFor(roleId);
    const int damage = static_cast<int>(1.5f * static_cast<float>(attack));
    std::vector<Shot> shots;
    if (bulletLv <= 2) {
        for (int k = 0; k < 2; ++k) {
            float rot = 20.0f * k - 10.0f;
            // Direction and rotation must change together: k = 0 flies left at -80 with tilt -10,
            // k = 1 mirrors it.
            shots.push_back({roleId, 1, damage, f, fanVelocity(s, -80.0f - 20.0f * k),
                             {at.x - 30 + 60.0f * k, at.y + 60}, rot});
        }
    } else {
        constexpr float offsets[4] = {-60, -30, 30, 60};
        constexpr float tilts[4] = {-15, -8, 8, 15};
        for (int k = 0; k < 4; ++k) {
            shots.push_back({roleId, 1, damage, f, fanVelocity(s, -90.0f - tilts[k]),
                             {at.x + offsets[k], at.y + 60}, tilts[k]});
        }
    }
    // At level 4 these heroines get the same level 3 centre shot as in their ordinary volley.
    int centre = (bulletLv == 4 && roleId != 1001) ? 3 : bulletLv;
    shots.push_back({roleId, centre, damage, f, {0, s}, {at.x, at.y + 60}, 0});
    return shots;
}

std::vector<Shot> extraVolley(int extraAttack, eng::Vec2 at) {
    std::vector<Shot> shots;
    for (int k = 0; k < 2; ++k) {
        // Unlike the fan, these angles are not negated: 120 degrees gives about (-7.5, 13), up and
        // to the left.
        float dir = eng::degToRad(120.0f - 60.0f * k);
        shots.push_back({1004, 0, extraAttack, 0, {15.0f * std::cos(dir), 15.0f * std::sin(dir)},
                         {at.x - 60 + 120.0f * k, at.y + 30}, 60.0f * k - 30.0f});
    }
    return shots;
}

Shot rampageShot(int roleId, int attack, eng::Vec2 at) {
    // The speed is fixed at 25, whatever the bullet level.
    return {roleId, 9, 3 * attack, boomFramesFor(roleId), {0, 25}, {at.x, at.y + 60}, 0};
}

}  // namespace princessrules
