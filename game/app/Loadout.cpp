/*
 * Turns the --loadout text into an override and merges it with the player's saved choices into the
 * FightLoadout a fight is built with. parseLoadout() checks the text part by part,
 * setSessionLoadout() keeps the result for the run, and currentLoadout() resolves it afresh on
 * each call, so a changed save record shows in the next fight.
 */
#include "game/app/Loadout.h"

#include "engine/core/Log.h"

#include "game/data/UserDataManager.h"

namespace {

bool readInt(std::string_view text, int lo, int hi, int& out) {
    // Nine digits at most, so v cannot overflow: it reaches 999999999 at the highest. Signs and
    // spaces are refused below, and out is written only on success.
    if (text.empty() || text.size() > 9) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// "id:lv" or "id"; the level defaults to 1.
bool readChoice(std::string_view text, int idLo, int idHi, int lvHi, int& id, int& lv) {
    // With no colon, substr(0, npos) is the whole text. "1002:7" gives level 7 and "1002" level 1,
    // while "1002:" fails because an empty level is not a number.
    size_t colon = text.find(':');
    lv = 1;
    if (!readInt(text.substr(0, colon), idLo, idHi, id)) return false;
    return colon == std::string_view::npos || readInt(text.substr(colon + 1), 1, lvHi, lv);
}

}  // namespace

bool parseLoadout(std::string_view text, LoadoutOverride& out, std::string& error) {
    // Collected apart and copied to out only at the end, so a bad part leaves out untouched. An
    // empty text or a trailing comma is accepted; an empty part between two commas is an error.
    LoadoutOverride result;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        size_t eq = part.find('=');
        std::string_view key = part.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1);
        int id = 0, lv = 1;
        if (key == "heroine" && readChoice(value, 1001, 1003, 10, id, lv)) {
            result.heroineId = id;
            result.heroineLv = lv;
        } else if (key == "pets") {
            std::array<LoadoutOverride::PetChoice, 2> pets{};
            size_t slash = value.find('/');
            std::string_view first = value.substr(0, slash);
            std::string_view second = slash == std::string_view::npos ? std::string_view{} : value.substr(slash + 1);
            bool ok = true;
            int slot = 0;
            for (std::string_view p : {first, second}) {
                // An empty side leaves its slot without a pet: "2001" fills only the first slot,
                // "/2003" only the second.
                if (p.empty()) {
                    ++slot;
                    continue;
                }
                if (p == "0") {
                    pets[static_cast<size_t>(slot++)] = {};
                    continue;
                }
                // Once one side has failed, ok stays false. The slot is written even then, because
                // the whole array is dropped below.
                ok = ok && readChoice(p, 2001, 2005, 10, id, lv);
                pets[static_cast<size_t>(slot++)] = {id, lv};
            }
            // Two empty slots share id 0 and are fine; only a real pet named twice is refused.
            if (!ok || value.empty() || (pets[0].id != 0 && pets[0].id == pets[1].id)) {
                error = "bad pets part " + eng::quoted(part) + " (expected pets=ID[:LV][/ID[:LV]], two different pets)";
                return false;
            }
            result.pets = pets;
        } else if (key == "equ" && value == "0") {
            // A stored 0 means no equipment, unlike an unset equId, which keeps the saved item.
            result.equId = 0;
        } else if (key == "equ" && readChoice(value, 8001, 8005, 12, id, lv)) {
            result.equId = id;
            result.equLv = lv;
        } else {
            // A known key with a bad value also ends here: heroine=1004 is out of range, so it
            // matches no branch above.
            error = "bad part " + eng::quoted(part) + " (expected heroine=ID[:LV], pets=..., equ=ID[:LV])";
            return false;
        }
    }
    out = result;
    return true;
}

FightLoadout resolveLoadout(const LoadoutOverride& o) {
    // A scratch copy answers the table questions at the chosen levels; it is
    // never saved, so the player's record stays as it was.
    UserDataManager scratch = UserDataManager::getInstance();
    FightLoadout l;
    l.princessId = o.heroineId.value_or(scratch.getFightPrincessId());
    // Catches a saved id outside the three heroines; one from parseLoadout() is already in range.
    if (l.princessId < 1001 || l.princessId > 1003) l.princessId = 1001;
    // Must come before the level and attack are read, so that both answer for the chosen level.
    if (o.heroineLv) scratch.setPrincessLv(*o.heroineLv);
    l.princessLv = scratch.getPrincessLv();
    l.princessAttack = scratch.getPrincessAttackById(l.princessId);
    auto pets = scratch.getFightPetIds();
    for (size_t slot = 0; slot < 2; ++slot) {
        int id = pets[slot];
        int lv = id ? scratch.getPetLv(id) : 1;
        // The override replaces both slots together, so pets=2001 also empties a saved second pet.
        if (o.pets) {
            id = (*o.pets)[slot].id;
            lv = (*o.pets)[slot].lv;
        }
        l.petIds[slot] = id;
        l.petLvs[slot] = lv;
    }
    l.equId = o.equId.value_or(scratch.getFightEquId());
    if (l.equId != 0) {
        int lv = o.equLv.value_or(scratch.getEquLv(l.equId));
        // The table counts in hundredths. With a base of 10, 2 more per level and level 5, v is
        // (10 + 2 * 5) / 100 = 0.2: items 8002 and 8004 pass on 0.2 itself, the others the factor
        // 1.2.
        float v = static_cast<float>(scratch.getEqumentBaseNum(l.equId) + scratch.getEqumentAddNum(l.equId) * lv) / 100.0f;
        l.equValue = (l.equId == 8002 || l.equId == 8004) ? v : 1.0f + v;
    }
    l.moveRatio = scratch.getMoveRatio();
    return l;
}

namespace {
// Empty until setSessionLoadout() is called, and an empty override resolves to the saved choices.
LoadoutOverride& session() {
    static LoadoutOverride value;
    return value;
}
}  // namespace

void setSessionLoadout(const LoadoutOverride& override) { session() = override; }
const LoadoutOverride& sessionLoadout() { return session(); }
FightLoadout currentLoadout() { return resolveLoadout(session()); }
