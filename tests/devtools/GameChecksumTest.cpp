// The replay checksum must see every piece of state that decides what
// happens next: two fields that differ in any one of them hash apart.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "game/actors/bullet/Bullet.h"
#include "game/actors/item/Item.h"
#include "game/actors/pet/Pet.h"
#include "game/actors/princess/Princess.h"
#include "game/devtools/GameChecksum.h"
#include "support/FightFixture.h"
#include "game/ui/fight/FightMenuLayer.h"

namespace {

// Each call of checksumAfter builds a new field, applies one change and hashes at once, so that
// two results differ only through their loadout or their change.
class GameChecksumTest : public fighttest::FightFixture {
protected:
    using Change = std::function<void(FightLayer&, Princess&, FightMenuLayer&)>;

    // A settled field with two pets and the HUD, then `change`; answers the
    // field's and the HUD's checksums together.
    uint64_t checksumAfter(const FightLoadout& loadout, const Change& change) {
        // One test calls this many times, so the field and HUD of the call before are taken off
        // first. On the first call `hud` is still null.
        if (layer) layer->removeFromParent();
        if (hud) hud->removeFromParent();
        // Reset before the build, so nothing an earlier case left in the global reaches the new
        // field or its checksum.
        g_GameInfo = GameInfo{};
        auto& f = build({"600,0,0,0,0,0,0,0,0,0"}, loadout);
        hud = FightMenuLayer::create();
        scene->addChild(hud);
        // These frames run before the change and none after it. The checksum must therefore see
        // the changed state itself, not what it would lead to later.
        frames(40);
        // An empty function counts as false; the plain field and the rows that alter only the
        // loadout pass {}.
        if (change) change(f, *f.getPrincess(), *hud);
        // The factor keeps the two parts from being interchangeable: 2 and 3 give 65, 3 and 2 give
        // 95, where a plain sum would give 5 for both.
        return fightChecksum(&f) * 31 + hudChecksum(hud.get());
    }
    static FightLoadout twoPets() {
        FightLoadout l;
        l.petIds[0] = 2001;
        l.petIds[1] = 2003;
        return l;
    }
    // Kept between calls so that the next one can remove it from the scene.
    std::shared_ptr<FightMenuLayer> hud;
};

TEST_F(GameChecksumTest, EveryPieceOfPlayStateChangesTheChecksum) {
    struct Case {
        const char* what;
        FightLoadout loadout;
        Change change;
    };
    // Edits a fresh copy of the two-pet loadout, so a row differs from `base` only in what its
    // edit sets.
    auto with = [](std::function<void(FightLoadout&)> edit) {
        FightLoadout l = twoPets();
        edit(l);
        return l;
    };
    // Answers a change to be run later. [=] copies the two flags, which are gone by then as
    // parameters. Every row puts the same item in the same place, so only the flags can tell the
    // rows apart.
    auto item = [](bool carried, bool attracted) {
        return [=](FightLayer& f, Princess& p, FightMenuLayer&) {
            auto coin = Item::create(6000);
            coin->setPosition({200, 900});
            f.addItem(coin);
            if (carried) coin->setIsDrop(false);
            if (attracted) coin->setTarget(p.ptr());
        };
    };
    // Same bullet and position each time; only the speed differs, so the two shot rows clash if
    // speed is not hashed.
    auto shot = [](eng::Vec2 speed) {
        return [=](FightLayer& f, Princess&, FightMenuLayer&) {
            auto b = Bullet::create(3001, 0);
            b->setPosition({200, 900});
            b->setBulletMoveSpeed(speed);
            f.addEnemyBullet(b);
        };
    };
    const FightLoadout base = twoPets();
    // Rows with 5.0f and 6.0f come in pairs: the first shows that the effect itself is hashed, the
    // second that its length is. A new piece of play state needs a row here.
    const Case cases[] = {
        {"shield", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getShield(); }},
        {"invulnerability", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getGodItem(); }},
        {"rocket", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getRocket(5.0f); }},
        {"magnet", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getMagnet(5.0f); }},
        {"magnet time", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getMagnet(6.0f); }},
        {"magic shield", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getMagicShield(5.0f); }},
        {"magic shield time", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getMagicShield(6.0f); }},
        {"candy", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getMagicCandy(5.0f); }},
        {"candy time", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.getMagicCandy(6.0f); }},
        {"rampage", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.rampage(5.0f); }},
        {"rampage time", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.rampage(6.0f); }},
        {"petrified", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.petrifying(); }},
        {"slowed after the beam", base, [](FightLayer& f, Princess&, FightMenuLayer&) { f.rolePetryingOver(); }},
        {"free revive", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.setRelifeEnable(!p.relifeEnable()); }},
        {"pickup radius", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.addPetDetectDis(50); }},
        {"not shooting", base, [](FightLayer&, Princess& p, FightMenuLayer&) { p.stopShoot(); }},
        {"energy", base, [](FightLayer&, Princess&, FightMenuLayer& h) { h.addEnergy(); }},
        {"clover on its way", base, [](FightLayer&, Princess& p, FightMenuLayer& h) { h.getClover(&p); }},
        {"a pet resting", base, [](FightLayer& f, Princess&, FightMenuLayer&) { f.getPets()[0]->stopAttack(); }},
        {"pet level", with([](FightLoadout& l) { l.petLvs[0] = 5; }), {}},
        {"pet kind", with([](FightLoadout& l) { l.petIds[1] = 2004; }), {}},
        {"heroine attack", with([](FightLoadout& l) { l.princessAttack = 12; }), {}},
        {"volley interval", with([](FightLoadout& l) { l.equId = 8002; l.equValue = 0.1f; }), {}},
        {"falling coin", base, item(false, false)},
        {"scrolling coin", base, item(true, false)},
        {"attracted coin", base, item(false, true)},
        {"slow shot", base, shot({0, -4})},
        {"fast shot", base, shot({0, -8})},
    };

    const uint64_t plain = checksumAfter(base, {});
    // An ASSERT, because if equal fields hashed differently, the differences found below would
    // prove nothing.
    ASSERT_EQ(checksumAfter(base, {}), plain) << "the same field hashes the same";
    // Keyed by checksum and started with the plain field, so a change the checksum misses clashes
    // with "the plain field".
    std::map<uint64_t, std::string> seen{{plain, "the plain field"}};
    for (const Case& c : cases) {
        // emplace never overwrites: on a clash `fresh` is false and `at` points to the earlier
        // entry, whose name the message prints. Each case is thus compared with the plain field
        // and every case before it.
        auto [at, fresh] = seen.emplace(checksumAfter(c.loadout, c.change), c.what);
        EXPECT_TRUE(fresh) << c.what << " hashes like " << at->second;
    }
}

}  // namespace
