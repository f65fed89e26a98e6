/*
 * Places coins in a pattern chosen by id. formation builds the offsets from the pattern's origin,
 * and both public methods use that one list, so the reported count matches what is laid out. An
 * unknown id yields an empty list, hence no coins and a count of 0.
 */
#include "game/actors/item/CoinFormation.h"

#include <cmath>
#include <vector>

#include "game/actors/FightField.h"
#include "game/actors/item/Item.h"

namespace {

std::vector<eng::Vec2> formation(int id) {
    std::vector<eng::Vec2> p;
    switch (id) {
        // Two chevrons of seven coins each, peak at the origin, the second 85 lower: 14 coins
        // reaching down to y -175.
        case 8001:
            for (float dy : {0.0f, -85.0f}) {
                for (eng::Vec2 o : {eng::Vec2{0, 0}, {60, -30}, {120, -60}, {180, -90}, {-60, -30}, {-120, -60},
                                    {-180, -90}}) {
                    p.push_back({o.x, o.y + dy});
                }
            }
            break;
        // An arrow pointing up: seven coins form the head with its tip at 480, and eight more run
        // down the shaft from 420 to 0, making 15.
        case 8002:
            p = {{0, 480}, {60, 450}, {120, 420}, {180, 390}, {-60, 450}, {-120, 420}, {-180, 390}};
            for (int y = 420; y >= 0; y -= 60) p.push_back({0, static_cast<float>(y)});
            break;
        case 8003:
            p = {{0, 320}, {-60, 280}, {60, 280}, {0, 190}};
            for (int r = 0; r < 5; ++r) {
                p.push_back({-120, 60.0f * r});
                p.push_back({120, 60.0f * r});
            }
            break;
        // A plus of five coins inside a ring of radius 200; twenty steps of 18 degrees close the
        // circle without doubling a coin.
        case 8004:
            p = {{0, 40}, {0, -40}, {-40, 0}, {40, 0}, {0, 0}};
            for (int i = 0; i < 20; ++i) {
                float a = eng::degToRad(18.0f * i);
                p.push_back({200.0f * std::cos(a), 200.0f * std::sin(a)});
            }
            break;
        case 8005:
            p = {{-90, 0}, {-30, 0}, {30, 0}, {90, 0}, {-60, 60}, {0, 60}, {60, 60}, {-30, 120}, {30, 120}, {0, 180}};
            break;
        // A slanted 4 by 4 grid without its inner 2 by 2, which leaves 12 coins. Each row shifts
        // 25 to the right and each column rises 15.
        case 8006:
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    if ((r == 1 || r == 2) && (c == 1 || c == 2)) continue;
                    p.push_back({25.0f * r - 90 + 60.0f * c, 60.0f * r + 15.0f * c});
                }
            }
            break;
        // A heart: ten points are mirrored across x 0, while the tip and the notch lie on the axis
        // and are added once, so 22 in all.
        case 8007:
            for (eng::Vec2 o : {eng::Vec2{46, 40}, {95, 82}, {147, 122}, {206, 159}, {235, 214}, {239, 274},
                                {219, 332}, {172, 377}, {109, 396}, {45, 365}}) {
                p.push_back(o);
                p.push_back({-o.x, o.y});
            }
            p.push_back({0, 0});
            p.push_back({0, 310});
            break;
        default: break;
    }
    return p;
}

}  // namespace

int CoinFormation::coinCount(int formationId) { return static_cast<int>(formation(formationId).size()); }

void CoinFormation::createCoinFormation(int formationId, eng::Vec2 origin) {
    // This node must already be on the field, otherwise no layer is found and nothing is placed.
    FightField* layer = FightField::of(this);
    if (!layer) return;
    for (eng::Vec2 offset : formation(formationId)) {
        auto coin = Item::create(6012);
        if (!coin) continue;
        coin->setPosition(origin + offset);
        // Passing false makes the coin scroll with the background instead of falling, and the call
        // also starts its per-frame update, so it cannot be left out.
        coin->setIsDrop(false);
        layer->addItem(coin);
    }
}
