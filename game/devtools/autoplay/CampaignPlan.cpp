#include "game/devtools/autoplay/CampaignPlan.h"

#include <algorithm>

#include "game/data/LotteryData.h"
#include "game/data/UserDataManager.h"

namespace pilot {
namespace {

constexpr int kHeroineMax = 10;
constexpr int kPetMax = 10;
constexpr int kEquMax = 12;
constexpr int kPreferredEqu = 8001;  // shot damage: what wins levels

// The slots open by completed level c, as the prepare screen locks them.
bool leftPetOpen(int c) { return c >= 2; }
bool rightPetOpen(int c) { return c >= 8; }
bool equOpen(int c) { return c >= 15; }

// An owned pet that does not fly in the other slot; 0 when none.
int freePet(const UserDataManager& save, int otherSlot) {
    int other = save.getFightPetId(otherSlot);
    for (int id = 2001; id <= 2005; ++id)
        if (!save.isPetLocked(id) && id != other) return id;
    return 0;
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

std::optional<DiamondWish> wishPet(const UserDataManager& save) {
    if (int pet = cheapestLockedPet(save)) return DiamondWish{DiamondWish::Kind::Pet, pet, save.getPetPrice(pet)};
    return std::nullopt;
}
std::optional<DiamondWish> wishEqu(const UserDataManager& save, int id) {
    if (id && save.isEquLocked(id)) return DiamondWish{DiamondWish::Kind::Equipment, id, save.getEqumentPrice(id)};
    return std::nullopt;
}

}  // namespace

int slotIndex(PrepareStep::Picker picker) { return static_cast<int>(picker); }

std::optional<DiamondWish> nextDiamondWish(const UserDataManager& save) {
    if (!save.isGuideOver()) return std::nullopt;  // the tutorial hands out the first pet
    const int c = save.getCompleteLevel();
    int owned = 0;
    for (int id = 2001; id <= 2005; ++id) owned += !save.isPetLocked(id);
    // A pet for every open slot, the charm for the open equipment slot.
    if (owned < int{leftPetOpen(c)} + int{rightPetOpen(c)})
        if (auto pet = wishPet(save)) return pet;
    if (equOpen(c) && !save.hasEqu())
        if (auto equ = wishEqu(save, kPreferredEqu)) return equ;
    // The heroines who forgive a mistake a level.
    for (int id : {1002, 1003})
        if (save.isPrincessLocked(id)) return DiamondWish{DiamondWish::Kind::Heroine, id, save.getPrincessPrice(id)};
    // Then the collection, cheapest first (equipment only once its slot is open).
    std::optional<DiamondWish> pet = wishPet(save);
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
    for (int id = 1002; id <= 1003; ++id)
        if (save.isPrincessLocked(id)) left.diamonds += save.getPrincessPrice(id);
    for (int id = 2001; id <= 2005; ++id) {
        if (save.isPetLocked(id)) left.diamonds += save.getPetPrice(id);
        for (int lv = save.isPetLocked(id) ? 1 : std::max(save.getPetLv(id), 1); lv < kPetMax; ++lv)
            left.coins += tables::petUpPrice(lv);
    }
    for (int id = 8001; id <= 8005; ++id) {
        if (save.isEquLocked(id)) left.diamonds += save.getEqumentPrice(id);
        for (int lv = save.isEquLocked(id) ? 1 : std::max(save.getEquLv(id), 1); lv < kEquMax; ++lv)
            left.coins += tables::equUpPrice(lv);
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

    // Empty open slots first: a pet or the charm flying beats any upgrade.
    const bool petOpen[2] = {leftPetOpen(c), rightPetOpen(c)};
    for (int slot = 0; slot < 2; ++slot) {
        if (!petOpen[slot] || save.getFightPetId(slot) != 0) continue;
        if (int pet = freePet(save, 1 - slot))
            return PrepareStep{slot == 0 ? Picker::LeftPet : Picker::RightPet, pet - 2001, false, false, true};
    }
    if (equOpen(c) && save.getFightEquId() == 0) {
        int owned = 0;
        for (int id = 8001; id <= 8005 && !owned; ++id)
            if (!save.isEquLocked(id)) owned = id;
        if (owned) return PrepareStep{Picker::Equipment, owned - 8001, false, false, true};
    }
    // A piece of equipment the diamonds were saved for is unlocked in the
    // picker (and flown when the slot is empty).
    if (auto wish = nextDiamondWish(save); equOpen(c) && wish && wish->kind == DiamondWish::Kind::Equipment &&
                                           wish->price <= save.getDiamond())
        return PrepareStep{Picker::Equipment, wish->id - 8001, true, false, save.getFightEquId() == 0};
    // The heroine who forgives the most flies.
    if (int best = bestHeroine(save); best != save.getFightPrincessId())
        return PrepareStep{Picker::Heroine, best - 1001, false, false, true};

    // Then the cheapest upgrade the coins cover.
    std::optional<PrepareStep> best;
    int bestPrice = 0;
    auto consider = [&](PrepareStep step, int price) {
        if (price <= 0 || price > save.getCoin()) return;
        if (!best || price < bestPrice) {
            best = step;
            bestPrice = price;
        }
    };
    const int heroine = save.getFightPrincessId();
    if (save.getPrincessLv() < kHeroineMax)
        consider(PrepareStep{Picker::Heroine, heroine - 1001, false, true, false}, save.getPrincessUpPrice());
    for (int slot = 0; slot < 2; ++slot) {
        int pet = save.getFightPetId(slot);
        if (!petOpen[slot] || pet == 0 || save.getPetLv(pet) >= kPetMax) continue;
        consider(PrepareStep{slot == 0 ? Picker::LeftPet : Picker::RightPet, pet - 2001, false, true, false},
                 tables::petUpPrice(save.getPetLv(pet)));
    }
    const int equ = save.getFightEquId();
    if (equOpen(c) && equ != 0 && !save.isEquLocked(equ) && save.getEquLv(equ) < kEquMax)
        consider(PrepareStep{Picker::Equipment, equ - 8001, false, true, false}, tables::equUpPrice(save.getEquLv(equ)));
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
