// --loadout's text: a heroine, pets and equipment with their levels.

#include <gtest/gtest.h>

#include <string>

#include "game/app/Loadout.h"

namespace {

TEST(Loadout, ParsesEveryPartAndRejectsMalformedText) {
    LoadoutOverride o;
    std::string error;
    // Commas separate the parts, a slash separates pets, and a colon puts the level after an id.
    ASSERT_TRUE(parseLoadout("heroine=1002:7,pets=2001:3/2003:5,equ=8001:4", o, error)) << error;
    EXPECT_EQ(*o.heroineId, 1002);
    EXPECT_EQ(*o.heroineLv, 7);
    EXPECT_EQ((*o.pets)[0].id, 2001);
    EXPECT_EQ((*o.pets)[1].lv, 5);
    EXPECT_EQ(*o.equId, 8001);
    EXPECT_EQ(*o.equLv, 4);

    // The same o is parsed into again, so the heroine of the first text must be gone. A level left
    // out becomes 1 and an unused second pet slot has id 0.
    ASSERT_TRUE(parseLoadout("pets=2004", o, error));
    EXPECT_FALSE(o.heroineId.has_value());
    EXPECT_EQ((*o.pets)[0].lv, 1);
    EXPECT_EQ((*o.pets)[1].id, 0);
    ASSERT_TRUE(parseLoadout("equ=0", o, error));
    EXPECT_EQ(*o.equId, 0);
    ASSERT_TRUE(parseLoadout("", o, error));

    // Among the faults are an unknown id, a level too high or not a number, a repeated pet and a
    // third pet.
    for (const char* bad : {"heroine=999", "heroine=1001:11", "heroine=1001:x", "pets=2001/2001", "pets=2006:1",
                            "equ=8001:13", "speed=3", "heroine", "heroine=1001,,", "pets=2001:3/2002:4/2003:1"}) {
        // Emptied first, so a message left by the previous text cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(parseLoadout(bad, o, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
