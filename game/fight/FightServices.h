#pragma once
// What the fight needs from the rest of the game beyond its own actors: the
// item table values, the saved stocks a pickup adds to, and sound effects.
// The application wires these to the save record and the sound service; by
// default item values come straight from "data/item.csv" and stocks and
// sounds go nowhere, so a fight also runs on its own (tests, tools).

#include <functional>
#include <string>

struct FightServices {
    std::function<int(int itemId)> itemValue;
    std::function<void(int)> addShieldStock;
    std::function<void(int)> addRelifeItems;
    std::function<void(int)> addSkillItems;
    std::function<void(const std::string& file)> playEffect;
};

FightServices& fightServices();
// Back to the defaults above.
void resetFightServices();

// Shorthands the actors use.
int fightItemValue(int itemId);
void fightSound(const std::string& file);
