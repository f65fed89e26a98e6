#pragma once
// What the screen pilot means to do between levels, decided from the
// player's record the way a sensible player reads the screens: on the
// prepare screen fill an open but empty slot first, fly the best heroine
// owned and the pets and the piece of equipment that add the most to the
// fight, then buy the upgrade that adds the most for its price, of what
// flies or of what will beat it once raised (saving the coins for it when
// they do not cover it yet), and play when nothing more is to be bought.
//
// What a pet or a piece adds is read off the pickers' numbers as damage a
// second against a wave (worth): a pet's attack, targets, pace and reach,
// a piece's share of the heroine's or the pets' damage, or its side shots.
//
// Diamonds are saved for one thing at a time, in the order a player meets
// them (DiamondWish): a pet for every open pet slot, the piece worth the
// most once the equipment slot opens, the two other heroines (a shield at
// the start of every level, then a revive in every level), then a pet or
// piece that, raised, clearly beats what flies, then the rest of the
// collection, cheapest first. What is left over above the next wish's price
// goes on the lottery (revives, shields, skill charges); the free draw of
// the day is always taken.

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

// Damage a second against a wave: the flying heroine at the shared level,
// a pet at its level, a piece of equipment at its level with the loadout
// that flies now (8005 pays diamonds and adds nothing).
double heroineWorth(const UserDataManager& save);
double petWorth(const UserDataManager& save, int pet);
double equWorth(const UserDataManager& save, int equ);

// The next step worth taking, or none: press Play.
std::optional<PrepareStep> nextPrepareStep(const UserDataManager& save);

// The next thing the diamonds are saved for; none once everything is owned.
struct DiamondWish {
    enum class Kind { Pet, Equipment, Heroine };
    Kind kind = Kind::Pet;
    int id = 0;
    int price = 0;
};
std::optional<DiamondWish> nextDiamondWish(const UserDataManager& save);

// A pet worth unlocking in the pet gallery with diamonds: the next wish when
// it is a pet the diamonds cover; 0 otherwise. While fewer pets are owned
// than the prepare screen has open slots that is the cheapest locked pet.
int petToUnlock(const UserDataManager& save);
// Likewise a heroine to unlock in the heroine gallery; 0 when none.
int heroineToUnlock(const UserDataManager& save);
// Whether a paid lottery draw is worth its price now: it leaves the price of
// the next wish in hand (any diamonds once nothing is left to wish for).
bool paidDrawWorthIt(const UserDataManager& save);
// The price of the next paid lottery draw.
int paidDrawPrice(const UserDataManager& save);

// What is still to buy: coins for every upgrade up to the top levels
// (heroine, every pet, every piece of equipment) and diamonds for every
// locked heroine, pet and piece.
struct LeftToBuy {
    int coins = 0;
    int diamonds = 0;
    int flyingCoins = 0;  // of `coins`, those that raise what flies (heroine, pets, piece)
};
LeftToBuy leftToBuy(const UserDataManager& save);
// Whether anything at all could still make the flying loadout stronger:
// an upgrade of what flies or a wish (at any price).
bool anythingLeftToBuy(const UserDataManager& save);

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

// A stuck player earns the money for the next upgrade where she can win:
// she replays a level she has beaten (the highest one whose last fight she
// won) until the coins or diamonds cover something, the loadout changed or
// kSpell fights are played, then tries the next level again. With nothing
// left to buy there is nothing to grind for.
class Grind {
public:
    static constexpr int kSpell = 5;

    // Starts grinding (the RetryWatch says stuck) with the loadout of now.
    void start(const UserDataManager& save);
    // Whether to keep replaying a beaten level rather than the next one.
    bool active(const UserDataManager& save);
    // A fight of `level` ended; remembered for the choice of the level to replay.
    void fightEnded(int level, bool won);
    // The level to replay: the highest completed level whose last fight was
    // not lost (level 1 when there is none).
    int level(const UserDataManager& save) const;
    int fights() const { return fights_; }

private:
    bool on_ = false;
    int spell_ = 0;  // fights of this spell
    Loadout loadout_;
    std::array<signed char, 41> lastWon_{};  // 1 won, -1 lost, 0 unplayed
    int fights_ = 0;
};

}  // namespace pilot
