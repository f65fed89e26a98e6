#include "game/devtools/autoplay/CampaignPlan.h"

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

}  // namespace

int slotIndex(PrepareStep::Picker picker) { return static_cast<int>(picker); }

int petToUnlock(const UserDataManager& save) {
    if (!save.isGuideOver()) return 0;  // the tutorial hands out the first pet
    const int c = save.getCompleteLevel();
    const int open = int{leftPetOpen(c)} + int{rightPetOpen(c)};
    int owned = 0, cheapest = 0;
    for (int id = 2001; id <= 2005; ++id) {
        if (!save.isPetLocked(id)) {
            ++owned;
        } else if (save.getPetPrice(id) <= save.getDiamond() &&
                   (!cheapest || save.getPetPrice(id) < save.getPetPrice(cheapest))) {
            cheapest = id;
        }
    }
    return owned < open ? cheapest : 0;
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
        if (save.getDiamond() >= save.getEqumentPrice(kPreferredEqu))
            return PrepareStep{Picker::Equipment, kPreferredEqu - 8001, true, false, true};
    }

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
           !petToUnlock(save);
}

}  // namespace pilot
