/*
 * Keeps one replaceable table of callbacks for the whole program, through which the fight asks for
 * item values and plays sounds.
 */
#include "game/fight/FightServices.h"

#include <map>

#include "game/data/CSVParser.h"

namespace {

int itemTableValue(int itemId) {
    // Built on the first call only, so the CSV is read once; row 0 is skipped and a repeated id
    // keeps its last value.
    static std::map<int, int> values = [] {
        std::map<int, int> v;
        CSVParser::Csv csv("data/item.csv");
        for (size_t i = 1; i < csv.rows.size(); ++i) {
            const auto& row = csv.rows[i].values;
            if (row.size() < 2) continue;
            v[std::atoi(row[0].c_str())] = std::atoi(row[1].c_str());
        }
        return v;
    }();
    auto it = values.find(itemId);
    return it == values.end() ? 0 : it->second;
}

FightServices defaults() {
    FightServices s;
    s.itemValue = itemTableValue;
    s.addShieldStock = [](int) {};
    s.addRelifeItems = [](int) {};
    s.addSkillItems = [](int) {};
    s.playEffect = [](const std::string&) {};
    return s;
}

}  // namespace

FightServices& fightServices() {
    static FightServices services = defaults();
    return services;
}

void resetFightServices() { fightServices() = defaults(); }

int fightItemValue(int itemId) {
    auto& f = fightServices().itemValue;
    // An empty callback yields 0, since calling it would throw.
    return f ? f(itemId) : 0;
}

void fightSound(const std::string& file) {
    auto& f = fightServices().playEffect;
    if (f) f(file);
}
