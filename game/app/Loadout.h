#pragma once
// The heroine, pets and equipment a fight is built with: the player's saved
// choices, optionally overridden for the whole program run from the command
// line (--loadout), in memory only.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/fight/FightLayer.h"

// --loadout "heroine=1002:7,pets=2001:3/2003:5,equ=8001:4": every part is
// optional; a part that is left out keeps the saved choice.
struct LoadoutOverride {
    std::optional<int> heroineId, heroineLv;
    struct PetChoice {
        int id = 0;
        int lv = 1;
    };
    std::optional<std::array<PetChoice, 2>> pets;
    std::optional<int> equId, equLv;
};
// False with a message naming the bad part when the text is malformed.
bool parseLoadout(std::string_view text, LoadoutOverride& out, std::string& error);

// The player's saved choices with the override applied; nothing is saved.
FightLoadout resolveLoadout(const LoadoutOverride& override);

// The override every fight of this program run is built with (restarts
// included); empty unless --loadout gave one.
void setSessionLoadout(const LoadoutOverride& override);
const LoadoutOverride& sessionLoadout();
// What the next fight flies with: the saved choices under the session's override.
FightLoadout currentLoadout();
