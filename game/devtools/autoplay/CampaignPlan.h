#pragma once
// What the screen pilot means to do on the prepare screen between levels,
// decided from the player's record the way a sensible player reads the
// screen: fill an open but empty slot first, then buy the cheapest upgrade
// the coins cover (the heroine first on a tie), and play when nothing more
// is worth buying. Diamonds go on a pet for every open pet slot (in the pet
// gallery) and on unlocking the damage charm once the equipment slot opens.

#include <array>
#include <optional>

class UserDataManager;

namespace pilot {

struct PrepareStep {
    enum class Picker { Heroine, LeftPet, RightPet, Equipment };
    Picker picker = Picker::Heroine;
    int row = 0;             // the picker row to act on (id - first id)
    bool unlock = false;     // tap the row's price to unlock it (diamonds)
    bool upgrade = false;    // tap the row's price to raise its level (coins)
    bool choose = false;     // select the row and choose it into the slot
};

// The next step worth taking, or none: press Play.
std::optional<PrepareStep> nextPrepareStep(const UserDataManager& save);

// A pet worth unlocking in the pet gallery with diamonds: while fewer pets
// are owned than the prepare screen has open slots, the cheapest locked pet
// the diamonds cover; 0 when none.
int petToUnlock(const UserDataManager& save);

// The prepare screen's slot (0 heroine, 1 left pet, 2 right pet, 3 equipment) a picker fills.
int slotIndex(PrepareStep::Picker picker);

// What flies into a fight: the heroine, the pets and the charm, with their levels.
struct Loadout {
    std::array<int, 8> parts{};
    bool operator==(const Loadout&) const = default;
};
Loadout loadoutOf(const UserDataManager& save);

// Watches the campaign for a level it cannot pass. The game plays the same
// fight the same way when nothing about the heroine changed, so losing a
// level again and again with the same loadout and nothing left to buy
// leads nowhere: the campaign is stuck and the run should end.
class RetryWatch {
public:
    // Losses in a row on one level, with one loadout, that make the campaign stuck.
    static constexpr int kStuckAfter = 3;

    // A fight of `level` ended, won or lost; `save` is the record after its result.
    void fightEnded(int level, bool won, const UserDataManager& save);
    // Whether the next level has been lost kStuckAfter times in a row with
    // one loadout and the record can buy nothing more.
    bool stuck(const UserDataManager& save) const;
    int level() const { return level_; }
    int losses() const { return losses_; }

private:
    int level_ = -1;
    int losses_ = 0;
    Loadout loadout_;
};

}  // namespace pilot
