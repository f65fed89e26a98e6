#include "game/devtools/autoplay/CampaignPlan.h"

#include <algorithm>

#include "game/actors/pet/Pet.h"
#include "game/actors/princess/PrincessShots.h"
#include "game/data/LotteryData.h"
#include "game/data/UserDataManager.h"

namespace pilot {
namespace {

constexpr int kHeroineMax = 10;
constexpr int kPetMax = 10;
constexpr int kEquMax = 12;

// The slots open by completed level c, as the prepare screen locks them.
bool leftPetOpen(int c) { return c >= 2; }
bool rightPetOpen(int c) { return c >= 8; }
bool equOpen(int c) { return c >= 15; }

// A piece must promise this much more than what it would replace before a
// player spends on it for that (a switch for a few per cent is not worth it).
constexpr double kClearlyBetter = 1.1;
// Share of a pet's damage that lands on a wave (lightning out of range,
// bombs beside the target, missiles that chase what another shot kills).
constexpr double kPetHitShare = 0.5;
// Frost hurts everything in its wind every frame; an enemy is in it about
// this share of the time.
constexpr double kFrostShare = 0.3;
// Side shots fly out at 30 degrees; about half of them meet anything.
constexpr double kSideShotShare = 0.5;

double heroineWorthAt(const UserDataManager& save, int level) {
    const int heroine = save.getFightPrincessId() ? save.getFightPrincessId() : 1001;
    const princessrules::Numbers n =
        princessrules::numbersFor(heroine, level, save.getPrincessAttackById(heroine, level), 0, 0.0f);
    // At bullet level 4 Aria's shot hits twice; the others' three shots meet about two enemies.
    const double shots = n.bulletLv >= 4 ? 2.0 : 1.0;
    return n.attack * shots / std::max(0.05f, n.shootInterval);
}

double petWorthAt(const UserDataManager& save, int pet, int level) {
    if (pet < 2001 || pet > 2005) return 0.0;
    const double attack = save.getPetBaseAttack(pet) + save.getPetAttackGrow(pet) * (level - 1);
    if (pet == 2002) return attack * 60.0 * kFrostShare;
    const double targets = Pet::bulletLvFor(pet, level);
    const double interval = std::max(0.05f, save.getPetAttackInterval(pet));
    const double reach = std::min(1.0, tables::petAttackRange(pet, level) / 500.0);
    return attack * targets / interval * reach * kPetHitShare;
}

double flyingPetsWorth(const UserDataManager& save) {
    double sum = 0.0;
    for (int slot = 0; slot < 2; ++slot)
        if (int pet = save.getFightPetId(slot)) sum += petWorthAt(save, pet, save.getPetLv(pet));
    return sum;
}

double equWorthAt(const UserDataManager& save, int equ, int level) {
    const double v = (save.getEqumentBaseNum(equ) + save.getEqumentAddNum(equ) * level) / 100.0;
    switch (equ) {
        case 8001: return heroineWorth(save) * v;
        case 8002: return heroineWorth(save) * (1.0 / (1.0 - std::min(v, 0.9)) - 1.0);
        case 8003: return 2.0 * (1.0 + v) * kSideShotShare;  // two side shots a second
        case 8004: return flyingPetsWorth(save) * ((1.0 + v) / (1.0 - std::min(v, 0.9)) - 1.0);
        default: return 0.0;  // 8005 pays diamonds, it does not fight
    }
}

// The owned pet that does not fly and is worth the most now; 0 when none.
// `otherSlot`'s pet is not free.
int bestFreePet(const UserDataManager& save, int otherSlot) {
    const int other = save.getFightPetId(otherSlot);
    int best = 0;
    for (int id = 2001; id <= 2005; ++id) {
        if (save.isPetLocked(id) || id == other || id == save.getFightPetId(1 - otherSlot)) continue;
        if (!best || petWorth(save, id) > petWorth(save, best)) best = id;
    }
    return best;
}

// The owned piece of equipment worth the most now; 0 when none is owned.
int bestOwnedEqu(const UserDataManager& save) {
    int best = 0;
    for (int id = 8001; id <= 8005; ++id)
        if (!save.isEquLocked(id) && (!best || equWorth(save, id) > equWorth(save, best))) best = id;
    return best;
}

// The flying pet a better one would replace: the one worth the least at
// its top level (the one in `slots` open slots); 0 when none flies.
int weakerFlyingPet(const UserDataManager& save, int slots) {
    int weak = 0;
    for (int slot = 0; slot < slots; ++slot) {
        const int pet = save.getFightPetId(slot);
        if (pet && (!weak || petWorthAt(save, pet, kPetMax) < petWorthAt(save, weak, kPetMax))) weak = pet;
    }
    return weak;
}

int openPetSlots(int c) { return int{leftPetOpen(c)} + int{rightPetOpen(c)}; }

// Whether pet `id` (flying or not) would clearly beat what it replaces once both are at the top.
bool petWorthRaising(const UserDataManager& save, int id) {
    const int weak = weakerFlyingPet(save, openPetSlots(save.getCompleteLevel()));
    return weak && id != weak && id != save.getFightPetId(0) && id != save.getFightPetId(1) &&
           petWorthAt(save, id, kPetMax) > kClearlyBetter * petWorthAt(save, weak, kPetMax);
}
bool equWorthRaising(const UserDataManager& save, int id) {
    const int flying = save.getFightEquId();
    return flying && id != flying && equWorthAt(save, id, kEquMax) > kClearlyBetter * equWorthAt(save, flying, kEquMax);
}

// The heroine a player flies: the one with a revive in every level, else
// the one with a shield at the start, else the first.
int bestHeroine(const UserDataManager& save) {
    for (int id : {1003, 1002})
        if (!save.isPrincessLocked(id)) return id;
    return 1001;
}

// The cheapest locked pet / piece of equipment; 0 when all are owned.
int cheapestLockedPet(const UserDataManager& save) {
    int cheapest = 0;
    for (int id = 2001; id <= 2005; ++id)
        if (save.isPetLocked(id) && (!cheapest || save.getPetPrice(id) < save.getPetPrice(cheapest))) cheapest = id;
    return cheapest;
}
int cheapestLockedEqu(const UserDataManager& save) {
    int cheapest = 0;
    for (int id = 8001; id <= 8005; ++id)
        if (save.isEquLocked(id) && (!cheapest || save.getEqumentPrice(id) < save.getEqumentPrice(cheapest)))
            cheapest = id;
    return cheapest;
}

std::optional<DiamondWish> wishPet(const UserDataManager& save, int id) {
    if (id && save.isPetLocked(id)) return DiamondWish{DiamondWish::Kind::Pet, id, save.getPetPrice(id)};
    return std::nullopt;
}
std::optional<DiamondWish> wishEqu(const UserDataManager& save, int id) {
    if (id && save.isEquLocked(id)) return DiamondWish{DiamondWish::Kind::Equipment, id, save.getEqumentPrice(id)};
    return std::nullopt;
}

}  // namespace

int slotIndex(PrepareStep::Picker picker) { return static_cast<int>(picker); }

double heroineWorth(const UserDataManager& save) { return heroineWorthAt(save, std::max(save.getPrincessLv(), 1)); }

double petWorth(const UserDataManager& save, int pet) { return petWorthAt(save, pet, std::max(save.getPetLv(pet), 1)); }

double equWorth(const UserDataManager& save, int equ) { return equWorthAt(save, equ, std::max(save.getEquLv(equ), 1)); }

std::optional<DiamondWish> nextDiamondWish(const UserDataManager& save) {
    if (!save.isGuideOver()) return std::nullopt;  // the tutorial hands out the first pet
    const int c = save.getCompleteLevel();
    int owned = 0;
    for (int id = 2001; id <= 2005; ++id) owned += !save.isPetLocked(id);
    // A pet for every open slot, a piece of equipment for the open equipment
    // slot: the one that adds the most to the fight now.
    if (owned < openPetSlots(c))
        if (auto pet = wishPet(save, cheapestLockedPet(save))) return pet;
    if (equOpen(c) && !save.hasEqu()) {
        int best = 0;
        for (int id = 8001; id <= 8005; ++id)
            if (save.isEquLocked(id) && (!best || equWorthAt(save, id, 1) > equWorthAt(save, best, 1))) best = id;
        if (auto equ = wishEqu(save, best)) return equ;
    }
    // The heroines who forgive a mistake a level.
    for (int id : {1002, 1003})
        if (save.isPrincessLocked(id)) return DiamondWish{DiamondWish::Kind::Heroine, id, save.getPrincessPrice(id)};
    // A pet or piece that, raised to the top, clearly beats what it would
    // replace: the one worth the most.
    std::optional<DiamondWish> better;
    double betterWorth = 0.0;
    for (int id = 2001; id <= 2005; ++id)
        if (save.isPetLocked(id) && petWorthRaising(save, id) && petWorthAt(save, id, kPetMax) > betterWorth) {
            better = wishPet(save, id);
            betterWorth = petWorthAt(save, id, kPetMax);
        }
    if (better) return better;
    if (equOpen(c))
        for (int id = 8001; id <= 8005; ++id)
            if (save.isEquLocked(id) && equWorthRaising(save, id) && equWorthAt(save, id, kEquMax) > betterWorth) {
                better = wishEqu(save, id);
                betterWorth = equWorthAt(save, id, kEquMax);
            }
    if (better) return better;
    // Then the collection, cheapest first (equipment only once its slot is open).
    std::optional<DiamondWish> pet = wishPet(save, cheapestLockedPet(save));
    std::optional<DiamondWish> equ = equOpen(c) ? wishEqu(save, cheapestLockedEqu(save)) : std::nullopt;
    if (pet && (!equ || pet->price <= equ->price)) return pet;
    return equ;
}

int petToUnlock(const UserDataManager& save) {
    auto wish = nextDiamondWish(save);
    return wish && wish->kind == DiamondWish::Kind::Pet && wish->price <= save.getDiamond() ? wish->id : 0;
}

int heroineToUnlock(const UserDataManager& save) {
    auto wish = nextDiamondWish(save);
    return wish && wish->kind == DiamondWish::Kind::Heroine && wish->price <= save.getDiamond() ? wish->id : 0;
}

int paidDrawPrice(const UserDataManager& save) {
    return LotteryData::drawPrice(save.getLotteryCount(), save.getItemDataById(6001));
}

bool paidDrawWorthIt(const UserDataManager& save) {
    if (!save.isGuideOver()) return false;
    auto wish = nextDiamondWish(save);
    const int price = paidDrawPrice(save);
    return price > 0 && save.getDiamond() - price >= (wish ? wish->price : 0);
}

LeftToBuy leftToBuy(const UserDataManager& save) {
    LeftToBuy left;
    for (int lv = std::max(save.getPrincessLv(), 1); lv < kHeroineMax; ++lv) left.coins += save.getPrincessUpPrice(lv);
    left.flyingCoins = left.coins;
    for (int id = 1002; id <= 1003; ++id)
        if (save.isPrincessLocked(id)) left.diamonds += save.getPrincessPrice(id);
    for (int id = 2001; id <= 2005; ++id) {
        if (save.isPetLocked(id)) left.diamonds += save.getPetPrice(id);
        const bool flies = !save.isPetLocked(id) && (save.getFightPetId(0) == id || save.getFightPetId(1) == id);
        for (int lv = save.isPetLocked(id) ? 1 : std::max(save.getPetLv(id), 1); lv < kPetMax; ++lv) {
            left.coins += tables::petUpPrice(lv);
            if (flies) left.flyingCoins += tables::petUpPrice(lv);
        }
    }
    for (int id = 8001; id <= 8005; ++id) {
        if (save.isEquLocked(id)) left.diamonds += save.getEqumentPrice(id);
        const bool flies = !save.isEquLocked(id) && save.getFightEquId() == id;
        for (int lv = save.isEquLocked(id) ? 1 : std::max(save.getEquLv(id), 1); lv < kEquMax; ++lv) {
            left.coins += tables::equUpPrice(lv);
            if (flies) left.flyingCoins += tables::equUpPrice(lv);
        }
    }
    return left;
}

bool anythingLeftToBuy(const UserDataManager& save) {
    if (nextDiamondWish(save)) return true;
    if (save.getPrincessLv() < kHeroineMax) return true;
    for (int slot = 0; slot < 2; ++slot)
        if (int pet = save.getFightPetId(slot); pet && save.getPetLv(pet) < kPetMax) return true;
    const int equ = save.getFightEquId();
    return equ && !save.isEquLocked(equ) && save.getEquLv(equ) < kEquMax;
}

std::optional<PrepareStep> nextPrepareStep(const UserDataManager& save) {
    using Picker = PrepareStep::Picker;
    const int c = save.getCompleteLevel();
    auto petPicker = [](int slot) { return slot == 0 ? Picker::LeftPet : Picker::RightPet; };

    // Empty open slots first: a pet or a piece flying beats any upgrade.
    const bool petOpen[2] = {leftPetOpen(c), rightPetOpen(c)};
    for (int slot = 0; slot < 2; ++slot) {
        if (!petOpen[slot] || save.getFightPetId(slot) != 0) continue;
        if (int pet = bestFreePet(save, 1 - slot)) return PrepareStep{petPicker(slot), pet - 2001, false, false, true};
    }
    if (equOpen(c) && save.getFightEquId() == 0)
        if (int owned = bestOwnedEqu(save)) return PrepareStep{Picker::Equipment, owned - 8001, false, false, true};
    // A piece of equipment the diamonds were saved for is unlocked in the
    // picker (and flown when the slot is empty).
    if (auto wish = nextDiamondWish(save); equOpen(c) && wish && wish->kind == DiamondWish::Kind::Equipment &&
                                           wish->price <= save.getDiamond())
        return PrepareStep{Picker::Equipment, wish->id - 8001, true, false, save.getFightEquId() == 0};
    // The heroine who forgives the most flies.
    if (int best = bestHeroine(save); best != save.getFightPrincessId())
        return PrepareStep{Picker::Heroine, best - 1001, false, false, true};
    // An owned pet worth more now than one that flies takes the weaker one's
    // slot; likewise the piece of equipment worth the most flies.
    for (int slot = 0; slot < 2; ++slot) {
        const int flying = save.getFightPetId(slot);
        if (!petOpen[slot] || !flying) continue;
        const int other = save.getFightPetId(1 - slot);
        if (other && petWorth(save, other) < petWorth(save, flying)) continue;  // the other one goes first
        if (int pet = bestFreePet(save, 1 - slot); pet && petWorth(save, pet) > petWorth(save, flying))
            return PrepareStep{petPicker(slot), pet - 2001, false, false, true};
    }
    if (int equ = bestOwnedEqu(save);
        equOpen(c) && equ && equ != save.getFightEquId() && equWorth(save, equ) > equWorth(save, save.getFightEquId()))
        return PrepareStep{Picker::Equipment, equ - 8001, false, false, true};

    // Then the upgrade that adds the most worth for its price, of what
    // flies or of an owned pet or piece that will beat what it replaces once
    // raised (counted as if it flew); bought when the coins cover it, else
    // the coins are saved for it.
    std::optional<PrepareStep> best;
    double bestGain = 0.0;
    int bestPrice = 0;
    auto consider = [&](PrepareStep step, int price, double gain) {
        if (price <= 0) return;
        if (!best || gain / price > bestGain) {
            best = step;
            bestGain = gain / price;
            bestPrice = price;
        }
    };
    const int equ = save.getFightEquId();
    // The heroine's and the pets' damage carry the piece that multiplies them.
    const double heroineBoost = (equ == 8001 || equ == 8002) && heroineWorth(save) > 0
                                    ? 1.0 + equWorth(save, equ) / heroineWorth(save) : 1.0;
    const double petBoost = equ == 8004 && flyingPetsWorth(save) > 0 ? 1.0 + equWorth(save, equ) / flyingPetsWorth(save)
                                                                      : 1.0;
    const int heroine = save.getFightPrincessId();
    if (const int lv = std::max(save.getPrincessLv(), 1); lv < kHeroineMax)
        consider(PrepareStep{Picker::Heroine, heroine - 1001, false, true, false}, save.getPrincessUpPrice(),
                 (heroineWorthAt(save, lv + 1) - heroineWorthAt(save, lv)) * heroineBoost);
    const int weak = weakerFlyingPet(save, openPetSlots(c));
    for (int id = 2001; id <= 2005; ++id) {
        const int lv = std::max(save.getPetLv(id), 1);
        const int slot = save.getFightPetId(0) == id ? 0 : save.getFightPetId(1) == id ? 1 : -1;
        if (save.isPetLocked(id) || lv >= kPetMax) continue;
        if (slot < 0 && !(weak && petWorthRaising(save, id))) continue;
        if (slot >= 0 && !petOpen[slot]) continue;
        const int pickerSlot = slot >= 0 ? slot : (save.getFightPetId(0) == weak ? 0 : 1);
        consider(PrepareStep{petPicker(pickerSlot), id - 2001, false, true, false}, tables::petUpPrice(lv),
                 (petWorthAt(save, id, lv + 1) - petWorthAt(save, id, lv)) * petBoost);
    }
    if (equOpen(c))
        for (int id = 8001; id <= 8005; ++id) {
            const int lv = std::max(save.getEquLv(id), 1);
            if (save.isEquLocked(id) || lv >= kEquMax || !(id == equ || equWorthRaising(save, id))) continue;
            consider(PrepareStep{Picker::Equipment, id - 8001, false, true, false}, tables::equUpPrice(lv),
                     equWorthAt(save, id, lv + 1) - equWorthAt(save, id, lv));
        }
    if (best && bestPrice > save.getCoin()) return std::nullopt;
    return best;
}

Loadout loadoutOf(const UserDataManager& save) {
    const int left = save.getFightPetId(0), right = save.getFightPetId(1), equ = save.getFightEquId();
    return Loadout{{save.getFightPrincessId(), save.getPrincessLv(), left, left ? save.getPetLv(left) : 0, right,
                    right ? save.getPetLv(right) : 0, equ, equ ? save.getEquLv(equ) : 0}};
}

void RetryWatch::fightEnded(int level, bool won, const UserDataManager& save) {
    const Loadout now = loadoutOf(save);
    if (won) {
        losses_ = 0;
    } else if (level == level_ && now == loadout_) {
        ++losses_;
    } else {
        losses_ = 1;  // a new level, or a stronger heroine: a fresh try
    }
    level_ = level;
    loadout_ = now;
}

bool RetryWatch::stuck(const UserDataManager& save) const {
    return losses_ >= kStuckAfter && level_ == save.getCompleteLevel() + 1 && !nextPrepareStep(save) &&
           !petToUnlock(save) && !heroineToUnlock(save);
}

void Grind::start(const UserDataManager& save) {
    on_ = anythingLeftToBuy(save);
    spell_ = 0;
    loadout_ = loadoutOf(save);
}

bool Grind::active(const UserDataManager& save) {
    // Money for something, or a stronger loadout: back to the next level.
    if (on_ && (spell_ >= kSpell || !anythingLeftToBuy(save) || nextPrepareStep(save) || petToUnlock(save) ||
                heroineToUnlock(save) || !(loadoutOf(save) == loadout_)))
        on_ = false;
    return on_;
}

void Grind::fightEnded(int level, bool won) {
    if (level >= 1 && level < static_cast<int>(lastWon_.size()))
        lastWon_[static_cast<std::size_t>(level)] = static_cast<signed char>(won ? 1 : -1);
    if (on_) {
        ++fights_;
        ++spell_;
    }
}

int Grind::level(const UserDataManager& save) const {
    const int top = std::min(save.getCompleteLevel(), static_cast<int>(lastWon_.size()) - 1);
    for (int lv = top; lv >= 1; --lv)
        if (lastWon_[static_cast<std::size_t>(lv)] != -1) return lv;
    return 1;
}

}  // namespace pilot
