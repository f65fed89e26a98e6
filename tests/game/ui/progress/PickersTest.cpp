// The loadout pickers: upgrades with their prices and max pictures, the
// equipment's tiers and stars, choosing (a pet taken from the other slot,
// nothing selected, locked equipment) and what the prepare screen hears.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/Text.h"
#include "game/ui/progress/ChooseEquLayer.h"
#include "game/ui/progress/ChoosePetLayer.h"
#include "game/ui/progress/ChooseRoleLayer.h"
#include "game/ui/progress/TipLayer.h"
#include "ProgressFixture.h"

namespace {

// Drives the heroine, pet and equipment pickers through their click methods, then compares the
// save, the pieces in the rows and the events posted. The tests put unlocks, levels and worn items
// into the save before they create a picker. SetUp adds two observers to the base's pop-up record:
// chosen collects the slot numbers of kChooseOver in order, and backs counts kClickBackBtn. A
// refused choice leaves the save and both records alone and pops a tip.
class PickersTest : public ProgressFixture {
protected:
    void SetUp() override {
        // The base must run first: it resets the notification center, which would drop observers
        // added before it.
        ProgressFixture::SetUp();
        auto& nc = eng::NotificationCenter::getInstance();
        nc.addObserver(&chosen, ev::kChooseOver, [this](const eng::Payload& p) { chosen.push_back(p.intValue(-1)); });
        nc.addObserver(&backs, ev::kClickBackBtn, [this](const eng::Payload&) { ++backs; });
    }
    // At the top the button sheds its price and shows the max picture.
    template <class Picker>
    static bool showsMax(const Picker& picker, int index) {
        const eng::Sprite* up = picker.getUpButton(index);
        return up && up->getChildrenCount() == 0 && picker.getPriceLabel(index) == nullptr;
    }
    // The picture a row's piece shows ("" when the row has no such piece).
    template <class Picker>
    static std::string pictureOf(const Picker& picker, int index, int tag) {
        eng::Node* piece = eng::ui::findByTag(picker.getItem(index), tag);
        // A missing piece, a piece that is no sprite and a sprite without a frame all give "", so
        // an empty result doesn't tell them apart.
        auto* sprite = dynamic_cast<eng::Sprite*>(piece);
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->name : "";
    }
    std::vector<int> chosen;
    int backs = 0;
};

TEST_F(PickersTest, RowsShowTheirOwnHeroineOrAPadlock) {
    save().unlockPrincess(1002);
    auto picker = ChooseRoleLayer::create();
    EXPECT_EQ(pictureOf(*picker, 1, 102), "icon/princess_1002.png");
    EXPECT_EQ(pictureOf(*picker, 1, 106), "role_layer/role_name_1002.png");
    // The one flying is selected: its name and plate light up.
    EXPECT_EQ(pictureOf(*picker, 0, 106), "role_layer/role_name_1001_2.png");
    EXPECT_EQ(pictureOf(*picker, 0, 108), "role_layer/lv_bg_2.png");

    EXPECT_EQ(pictureOf(*picker, 2, 101), "common/head_frame2.png");
    EXPECT_EQ(pictureOf(*picker, 2, 102), "common/lock.png");
    auto* text = eng::ui::findByTag<eng::ui::Text>(picker->getItem(2), 105);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Locked");
    // Tag 102 is kept in a locked row and shows the padlock instead of the heroine, but the pieces
    // with these tags must be absent, not just hidden.
    for (int gone : {103, 106, 107, 108}) EXPECT_EQ(eng::ui::findByTag(picker->getItem(2), gone), nullptr) << gone;
}

TEST_F(PickersTest, HeroineUpgradeToTheTopTurnsEveryButtonToMax) {
    save().unlockPrincess(1002);
    save().setPrincessLv(9);
    save().setCoin(100000);
    auto picker = ChooseRoleLayer::create();
    ASSERT_NE(picker->getUpButton(0), nullptr);
    EXPECT_FALSE(showsMax(*picker, 0));
    int coins = save().getCoin();
    // Read before the click, since the price goes with the level and would no longer be the one
    // paid.
    int price = save().getPrincessUpPrice();
    // setPrincessLv takes no heroine id: the level is shared. Raising it from 9 to 10 through row
    // 1 must therefore turn row 0 to max as well.
    picker->clickUpgradeBtn(1);
    EXPECT_EQ(save().getPrincessLv(), 10);
    EXPECT_EQ(save().getCoin(), coins - price);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(showsMax(*picker, i)) << i;
        EXPECT_EQ(picker->getLevelLabel(i)->getString(), "l10");
    }
    // The locked heroine has no button at all.
    EXPECT_EQ(picker->getUpButton(2), nullptr);
    picker->clickUpgradeBtn(0);
    EXPECT_EQ(save().getCoin(), coins - price);
}

TEST_F(PickersTest, UpgradesWithoutTheCoinsOnlyShowATip) {
    save().setCoin(-save().getCoin());
    save().setPrincessLv(3);
    ChooseRoleLayer::create()->clickUpgradeBtn(0);
    EXPECT_EQ(save().getPrincessLv(), 3);
    EXPECT_NE(lastPopped<TipLayer>(), nullptr);
}

TEST_F(PickersTest, APetTakenFromTheLeftSlotMovesRight) {
    save().unlockPet(2001);
    save().setFightPetId(2001, 0);
    auto picker = ChoosePetLayer::create(1);
    // The picker looks only at its own slot, the right one, so the pet flying on the left isn't
    // preselected.
    EXPECT_EQ(picker->getSelectedIndex(), -1);
    picker->clickBgBtn(0);
    picker->clickChooseBtn();
    EXPECT_EQ(save().getFightPetId(0), 0);
    EXPECT_EQ(save().getFightPetId(1), 2001);
    // The event carries the slot index plus one: 1 tells the prepare screen that the left slot
    // emptied, then 2 that the right one filled.
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(backs, 1);
}

TEST_F(PickersTest, ChoosingWithNothingSelectedClosesWithoutChange) {
    save().unlockPet(2003);
    auto pets = ChoosePetLayer::create(0);
    pets->clickChooseBtn();
    EXPECT_EQ(save().getFightPetId(0), 0);
    // The pet picker reports its slot even when nothing changed, while the equipment picker
    // further down posts no kChooseOver.
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(backs, 1);

    // Equipment likewise: nothing worn, nothing picked, the picker just closes.
    chosen.clear();
    save().setCompleteLevel(15);
    save().unlockEqu(8002);
    auto equ = ChooseEquLayer::create();
    ASSERT_EQ(equ->getSelectedIndex(), -1);
    equ->clickChooseBtn();
    EXPECT_EQ(save().getFightEquId(), 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(lastPopped<TipLayer>(), nullptr);
}

TEST_F(PickersTest, EquipmentTiersAndStarsFollowTheLevel) {
    save().unlockEqu(8002);
    for (int i = 1; i < 4; ++i) save().upgradeEquLv(8002);
    save().setCoin(100000);
    ASSERT_EQ(save().getEquLv(8002), 4);
    auto picker = ChooseEquLayer::create();
    // What the row shows: the tier's icon and three stars by the level.
    auto shown = [&] {
        // The stars are read from the sprites, not from litStars, so a right count with wrong
        // pictures still fails.
        std::string stars;
        for (int k = 0; k < 3; ++k) {
            auto* holder = eng::ui::findByTag(picker->getItem(1), 106)->getParent();
            auto* star = eng::ui::findChildByTag<eng::Sprite>(holder, 106 + k);
            stars += star->getSpriteFrame()->name == "prepare_layer/light_star.png" ? '*' : '.';
        }
        return pictureOf(*picker, 1, 102) + " " + stars;
    };
    // Levels 4, 5 and 6 are checked in turn: 4 is tier 1 with three stars, 5 starts tier 2 with
    // none, 6 is tier 2 with one.
    EXPECT_EQ(picker->litStars(1), 3);
    EXPECT_EQ(picker->shownTier(1), 1);
    EXPECT_EQ(shown(), "icon/equ_8002_1.png ***");
    picker->clickUpBtn(1);
    EXPECT_EQ(save().getEquLv(8002), 5);
    EXPECT_EQ(picker->litStars(1), 0);
    EXPECT_EQ(picker->shownTier(1), 2);
    EXPECT_EQ(shown(), "icon/equ_8002_2.png ...");
    picker->clickUpBtn(1);
    EXPECT_EQ(picker->litStars(1), 1);
    EXPECT_EQ(shown(), "icon/equ_8002_2.png *..");
    // The price sits on the upgrade button, not on a star.
    EXPECT_EQ(picker->getPriceLabel(1)->getParent(), picker->getUpButton(1));
    EXPECT_EQ(picker->getUpButton(1)->getParent(), picker->getItem(1));
    // Two upgrades have brought level 4 to 6, and the price is looked up by the current level, not
    // the next one.
    EXPECT_EQ(picker->getPriceLabel(1)->getString(), std::to_string(tables::equUpPrice(6)));
}

TEST_F(PickersTest, LockedEquipmentCanBeLookedAtButNotWorn) {
    save().unlockEqu(8001);
    save().setFightEquId(8001);
    auto picker = ChooseEquLayer::create();
    EXPECT_EQ(picker->getSelectedIndex(), 0);
    picker->clickBgBtn(2);
    picker->clickChooseBtn();
    ASSERT_NE(lastPopped<TipLayer>(), nullptr);
    EXPECT_EQ(lastPopped<TipLayer>()->getTipString(), save().getStringTextByKey("tip_str_[9]"));
    EXPECT_EQ(save().getFightEquId(), 8001);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(backs, 0);

    // Unlocking with diamonds turns the price into an upgrade price.
    int price = save().getEqumentPrice(8003);
    save().setDiamond(price);
    picker->clickUpBtn(2);
    EXPECT_FALSE(save().isEquLocked(8003));
    // No second clickBgBtn is needed: the row picked while locked stays selected through the
    // unlock.
    picker->clickChooseBtn();
    EXPECT_EQ(save().getFightEquId(), 8003);
    EXPECT_EQ(chosen, (std::vector<int>{3}));
}

}  // namespace
