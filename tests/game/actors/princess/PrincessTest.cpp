/*
 * Runs the heroine's power-ups, shield and volley timers in a built fight and checks what each one
 * changes and puts back. Tests start a power-up by a direct call or by a posted event, let fixed
 * frames pass, and read her state, the scroll speed, the sounds played or the bullets in the
 * layer. Waits are set slightly past a whole second, so that the tick due at that second has
 * already happened.
 */
#include <gtest/gtest.h>

#include "engine/events/NotificationCenter.h"
#include "game/actors/princess/Princess.h"
#include "game/core/GameEvents.h"
#include "support/FightFixture.h"

namespace {

// heroine() builds a fight and returns its princess, so take the reference again after another
// build. seconds() rounds to whole frames at 60 a second: 2.05 s becomes 123 frames.
class PrincessTest : public fighttest::FightFixture {
protected:
    Princess& heroine(FightLoadout loadout = {}) {
        build({"600,0,0,0,0,0,0,0,0,0"}, loadout);
        return *layer->getPrincess();
    }
    // Seconds of fixed frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(PrincessTest, ARefreshedRocketFiresOneShockWaveAndRestoresTheFirstSpeed) {
    Princess& p = heroine();
    // A speed other than the rocket's 12 is set first, so that restoring it can be told from
    // leaving it alone.
    g_GameInfo.scrollSpeed = 9.0f;
    p.getRocket(3.0f);
    EXPECT_TRUE(p.isGod());
    EXPECT_FLOAT_EQ(g_GameInfo.scrollSpeed, 12.0f);
    EXPECT_FLOAT_EQ(p.getRoleRect().size.width, 200.0f);
    seconds(2.05f);  // two countdown ticks: 1 s left, the wave goes
    EXPECT_EQ(sounds["sound/shock_wave.mp3"], 1);
    p.getRocket(3.0f);  // refreshed after its wave
    // The second pick-up finds the speed already at 12. Saving that value again would make 12 the
    // speed restored at the end.
    EXPECT_FLOAT_EQ(g_GameInfo.scrollSpeed, 12.0f);
    // The refreshed rocket passes its last second here as well, yet the wave must not go off
    // again.
    seconds(2.5f);
    EXPECT_EQ(sounds["sound/shock_wave.mp3"], 1);
    EXPECT_TRUE(p.isGod());
    seconds(1.0f);
    EXPECT_FALSE(p.isGod());
    EXPECT_FLOAT_EQ(g_GameInfo.scrollSpeed, 9.0f);  // the speed saved at the first pick-up
    EXPECT_FLOAT_EQ(p.getRoleRect().size.width, 100.0f);
    EXPECT_EQ(sounds["sound/shock_wave.mp3"], 1);
}

TEST_F(PrincessTest, TimedPowerUpsOnlyResetTheirTime) {
    Princess& p = heroine();
    p.getGodItem();
    seconds(2.05f);
    p.getGodItem();  // 3 s again
    // 4.1 s have passed since the first pick-up but only 2.05 s since the second, so she is still
    // invulnerable.
    seconds(2.05f);
    EXPECT_TRUE(p.isGod());
    seconds(1.05f);
    EXPECT_FALSE(p.isGod());

    p.addPetDetectDis(50);
    EXPECT_EQ(p.getDetectItemDis(), 150);
    p.getMagnet(2.0f);
    // The magnet sets the reach to 600 whatever the pet adds. When it ends, the reach returns to
    // 150, with the pet's 50 kept, not to the bare 100.
    EXPECT_EQ(p.getDetectItemDis(), 600);
    seconds(2.05f);
    EXPECT_EQ(p.getDetectItemDis(), 150);
}

TEST_F(PrincessTest, EveryTimedPowerUpStartsRefreshesAndEnds) {
    // Each power-up taken for 3 s, taken again 2 s in: the second pick-up
    // restarts the time, so it still runs 4 s in and has ended 5 s in.
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas below capture nothing; the heroine
        // is passed in.
        void (*start)(Princess&);
        bool (*on)(const Princess&);
    };
    const Case cases[] = {
        {"invulnerability", [](Princess& p) { p.getGodItem(); }, [](const Princess& p) { return p.isGod(); }},
        {"rocket", [](Princess& p) { p.getRocket(3.0f); }, [](const Princess& p) { return p.getRocketTime() > 0; }},
        {"magnet", [](Princess& p) { p.getMagnet(3.0f); }, [](const Princess& p) { return p.isMagnetOn(); }},
        {"magic shield", [](Princess& p) { p.getMagicShield(3.0f); }, [](const Princess& p) { return p.isHasMagic(); }},
        {"magic candy", [](Princess& p) { p.getMagicCandy(3.0f); }, [](const Princess& p) { return p.isMagicCandyOn(); }},
        {"rampage", [](Princess& p) { p.rampage(3.0f); }, [](const Princess& p) { return p.isRampageOn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer of the case before is taken out of the scene before the next one is built.
        if (layer) layer->removeFromParent();
        Princess& p = heroine();
        ASSERT_FALSE(c.on(p));
        c.start(p);
        EXPECT_TRUE(c.on(p)) << "starts at once";
        seconds(2.05f);
        ASSERT_TRUE(c.on(p));
        c.start(p);
        seconds(2.05f);
        EXPECT_TRUE(c.on(p)) << "the second pick-up restarted the time";
        // 2.05 + 1.1 = 3.15 s after the second pick-up, just past its 3 s.
        seconds(1.1f);
        EXPECT_FALSE(c.on(p)) << "ends 3 s after the last pick-up";
        EXPECT_TRUE(p.isShooting()) << "ordinary volleys again";
        // The closing checks are the same for each power-up, so one that left behind a wide box, a
        // long reach or invulnerability would show.
        EXPECT_EQ(p.getDetectItemDis(), 100);
        EXPECT_FALSE(p.isGod());
        EXPECT_FLOAT_EQ(p.getRoleRect().size.width, 100.0f);
    }
}

TEST_F(PrincessTest, ShieldFromTheHudWhileUpStaysASingleShield) {
    Princess& p = heroine();
    eng::NotificationCenter::getInstance().post(ev::kUseShield);
    eng::NotificationCenter::getInstance().post(ev::kUseShield);
    EXPECT_TRUE(p.hasShield());
    // A single hit has to use up everything the two events gave; a stacked shield would still be
    // there afterwards.
    layer->roleBeHit();
    EXPECT_FALSE(p.hasShield());
    EXPECT_FALSE(p.isRoleDie());
    EXPECT_EQ(sounds["sound/shield_broken.mp3"], 1);
}

TEST_F(PrincessTest, VolleyTimersSwitchWithCandyRampageAndPetrification) {
    FightLoadout lv4;
    lv4.princessId = 1002;
    // Level 10 is the first with bullet level 4, at which heroine 1002 fires three shots a volley.
    lv4.princessLv = 10;
    Princess& p = heroine(lv4);
    frames(8);  // 0.12 s: the first volley, three shots
    EXPECT_EQ(layer->getPrincessBullets().size(), 3u);
    p.getMagicCandy(2.0f);
    EXPECT_TRUE(p.isMagicCandyOn());
    // Eight frames hold one candy volley. The total of 3 + 5 also shows that no ordinary volley
    // was fired alongside it.
    frames(8);
    EXPECT_EQ(layer->getPrincessBullets().size(), 3u + 5u);  // a candy volley is five shots
    seconds(2.1f);
    EXPECT_FALSE(p.isMagicCandyOn());
    EXPECT_TRUE(p.isShooting());

    eng::NotificationCenter::getInstance().post(ev::kUseRampage);
    EXPECT_TRUE(p.isRampageOn());
    seconds(5.2f);
    EXPECT_FALSE(p.isRampageOn());
    EXPECT_TRUE(p.isShooting());

    p.petrifying();
    EXPECT_FALSE(p.isShooting());
    p.cancelPetrifying();
    EXPECT_TRUE(p.isShooting());
}

TEST_F(PrincessTest, EquipmentQuickensVolleysOrAddsSideShots) {
    // Shots fired in 62 frames by heroine 1001 at level 1 (one shot a volley).
    auto shotsWith = [&](int equId, float value) {
        FightLoadout l;
        l.equId = equId;
        l.equValue = value;
        build({"600,0,0,0,0,0,0,0,0,0"}, l);
        layer->getPrincess()->setPosition({360, 200});
        // 62 frames are about 1.03 s: past the side shots at 1 s, but short of the seventh
        // ordinary volley, due at 7 x 0.15 = 1.05 s.
        frames(62);
        // The count is read before the layer is removed, since the bullets belong to it.
        size_t n = layer->getPrincessBullets().size();
        layer->removeFromParent();
        return n;
    };
    const size_t plain = shotsWith(0, 0.0f);
    EXPECT_EQ(plain, 6u);                       // every 0.15 s
    EXPECT_GT(shotsWith(8002, 0.2f), plain);    // every 0.12 s
    EXPECT_EQ(shotsWith(8003, 5.0f), plain + 2);  // and a pair of side shots after 1 s
}

TEST_F(PrincessTest, OnlyHeroine1003HasAFreeRevive) {
    for (int id : {1001, 1002, 1003}) {
        FightLoadout l;
        l.princessId = id;
        build({"600,0,0,0,0,0,0,0,0,0"}, l);
        // Comparing with the id checks both sides: 1003 has the revive and the others do not, and
        // likewise only 1002 starts with a shield.
        EXPECT_EQ(layer->getPrincessRelifeEnable(), id == 1003) << id;
        EXPECT_EQ(layer->getPrincess()->hasShield(), id == 1002) << id;
        layer->removeFromParent();
    }
}

}  // namespace
