#pragma once
// The names the pictures spell out (heroines, pets, gear, chapters, items).
// Heroines and pets carry the names their descriptions in the string table
// and the balance notes use.

#include <string>

namespace assetgen::names {

inline std::string heroine(int id) {
    switch (id) {
        case 1002: return "Brielle";
        case 1003: return "Celeste";
        default: return "Aria";
    }
}

inline std::string pet(int id) {
    switch (id) {
        case 2001: return "Spark";
        case 2002: return "Frost";
        case 2003: return "Boomer";
        case 2004: return "Seeker";
        default: return "Mimi";
    }
}

inline std::string equipment(int id) {
    switch (id) {
        case 8001: return "Hero Sword";
        case 8002: return "Swift Glass";
        case 8003: return "Twin Cannons";
        case 8004: return "Paw Charm";
        default: return "Lucky Medal";
    }
}

inline std::string chapter(int n) {
    switch (n) {
        case 1: return "Flower Meadow";
        case 2: return "Sunset Desert";
        case 3: return "Frozen Sea";
        case 4: return "Ember Peaks";
        default: return "Star Sea";
    }
}

// Items 6000 + i, i = 0..13.
inline std::string item(int i) {
    static const char* names[] = {"Coin",   "Diamond", "Big Diamond", "Rainbow Gem", "Revive", "Rocket",   "Magic Candy",
                                  "Magnet", "Skill",   "Clover",      "Shield",      "Coin Bag", "Coin Sack", "Magic Shield"};
    return (i >= 0 && i < 14) ? names[i] : "Item";
}

// Achievements 0..4.
inline std::string achievement(int type) {
    static const char* names[] = {"Level Master", "Princess Power", "Monster Hunter", "Pet Trainer", "Star Collector"};
    return (type >= 0 && type < 5) ? names[type] : "Achievement";
}

}  // namespace assetgen::names
