// The pet gallery: a locked pet's zeros, hatching with diamonds (arrows and
// button held while the egg opens), upgrades to the top with the next-level
// column hidden, and the analytics count of each upgrade.

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/actors/princess/Princess.h"
#include "game/fight/FightLayer.h"
#include "game/store/CallJniUtil.h"
#include "game/store/HostApp.h"
#include "game/ui/progress/PetLayer.h"
#include "game/ui/progress/TipLayer.h"
#include "GalleryFixture.h"

namespace {

// Opens the pet gallery on a prepared save, presses its buttons, and compares labels, figures,
// posted events and the save with what the tables give. Each test sets its coins, diamonds and
// pets first, then opens the gallery. A recording host takes the place of the platform one for the
// length of a test, so the analytics of an upgrade end up in a list that can be read back. Tests
// that buy something reload the save from disk, where a change held only in memory would be lost.
class CountingHost : public HostApp {
public:
    // Keeps name and number as one string, such as "upgrade_pet_level 1", so a test can compare
    // the whole list and catch a repeated call as well as a wrong one.
    bool sendAddProperty(const std::string& name, int n) override {
        properties.push_back(name + " " + std::to_string(n));
        return true;
    }
    // In call order and never cleared; gtest builds a new fixture for each test, so it starts
    // empty.
    std::vector<std::string> properties;
};

class PetLayerTest : public gallerytest::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        CallJniUtil::setHost(host);
    }
    // The host is held statically, so it has to be taken out here or later tests in the same
    // process would keep reporting to it.
    void TearDown() override {
        CallJniUtil::setHost(nullptr);
        GalleryFixture::TearDown();
    }
    // Runs one frame after opening, so that tests look at a gallery that has been through the loop
    // once.
    std::shared_ptr<PetLayer> openGallery() {
        auto layer = open(PetLayer::create());
        frames(1);
        return layer;
    }
    // Row 0 is the level, row 1 the attack and row 2 the attack range; `next` picks the column for
    // the level after it.
    static std::string value(const PetLayer& layer, int row, bool next = false) {
        return layer.getValueText(row, next)->getString();
    }
    std::shared_ptr<CountingHost> host = std::make_shared<CountingHost>();
};

// The next-level column already shows what level 1 would bring, so the level row reads 0, then 1.
TEST_F(PetLayerTest, ALockedPetShowsZerosAndItsEgg) {
    auto layer = openGallery();
    for (int row = 0; row < 3; ++row) EXPECT_EQ(value(*layer, row), "0") << row;
    EXPECT_EQ(value(*layer, 0, true), "1");
    EXPECT_EQ(value(*layer, 1, true), std::to_string(save().getPetBaseAttack(2001)));
    EXPECT_EQ(value(*layer, 2, true), std::to_string(tables::petAttackRange(2001, 1)));
    EXPECT_EQ(layer->getFigure(0)->getCurrentAnimationName(), "egg_idle");
    const auto& parts = layer->getUnlockParts();
    EXPECT_EQ(parts.unlockPrice->getString(), std::to_string(save().getPetPrice(2001)));
    EXPECT_EQ(frameOf(parts.caption), "role_layer/unlock_pet_text.png");
}

TEST_F(PetLayerTest, HatchingHoldsTheArrowsUntilTheEggHasOpened) {
    const int price = save().getPetPrice(2001);
    // Five diamonds over the price: exactly 5 must be left, so a missing or a double charge both
    // show.
    save().setDiamond(price + 5);
    auto layer = openGallery();
    tap(*layer->getUnlockAndUpBtn());
    EXPECT_FALSE(save().isPetLocked(2001));
    EXPECT_EQ(save().getPetLv(2001), 1);
    EXPECT_EQ(save().getDiamond(), 5);
    EXPECT_EQ(posts(ev::kUpdateDiamond), 1u);
    EXPECT_EQ(value(*layer, 0), "1");
    EXPECT_EQ(value(*layer, 1), std::to_string(save().getPetAttack(2001)));

    // The purchase is already in the save at this point; only the picture lags behind. While
    // clipping is off nothing cuts the neighbouring page away, so its figure is hidden too.
    EXPECT_EQ(layer->getFigure(0)->getCurrentAnimationName(), "unlock");
    EXPECT_FALSE(layer->getFigure(1)->isVisible());
    EXPECT_FALSE(layer->getPageView()->isClippingEnabled());
    tap(*layer->getRightArrow());
    EXPECT_EQ(layer->getCurrentPage(), 0) << "no turn while hatching";

    // Has to outlast the "unlock" animation, whose end brings back the idle, the neighbour, the
    // clipping and the arrows.
    seconds(1.6f);
    EXPECT_EQ(layer->getFigure(0)->getCurrentAnimationName(), "pet_idle");
    EXPECT_TRUE(layer->getFigure(1)->isVisible());
    EXPECT_TRUE(layer->getPageView()->isClippingEnabled());
    tap(*layer->getRightArrow());
    seconds(0.5f);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    save().loadUserData();
    EXPECT_FALSE(save().isPetLocked(2001));
}

TEST_F(PetLayerTest, UpgradingToTheTopHidesTheNextLevelAndCountsEachUpgrade) {
    save().unlockPet(2002);
    // One below the top, so a single tap reaches level 10.
    save().setPetLv(2002, 9);
    save().setCoin(5000);
    // setCoin adds to the balance instead of replacing it, so the total is read back before the
    // purchase.
    const int coins = save().getCoin();
    auto layer = openGallery();
    tap(*layer->getRightArrow());
    seconds(0.5f);
    ASSERT_EQ(layer->getCurrentPage(), 1);
    EXPECT_EQ(value(*layer, 0), "9");
    EXPECT_EQ(value(*layer, 0, true), "10");
    EXPECT_EQ(layer->getUnlockParts().upPrice->getString(), std::to_string(tables::petUpPrice(9)));

    tap(*layer->getUnlockAndUpBtn());
    EXPECT_EQ(save().getPetLv(2002), 10);
    EXPECT_EQ(save().getCoin(), coins - tables::petUpPrice(9));
    EXPECT_EQ(value(*layer, 0), "10");
    EXPECT_EQ(value(*layer, 2), std::to_string(tables::petAttackRange(2002, 10)));
    // There is no level 11 to preview, so each row loses both its next value and its marker.
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(layer->getValueText(row, true)->isVisible()) << row;
        EXPECT_FALSE(layer->getNextMarker(row)->isVisible()) << row;
    }
    EXPECT_FALSE(layer->getUnlockAndUpBtn()->isEnabled());
    EXPECT_EQ(frameOf(layer->getUnlockParts().caption), "common/max_text.png");
    // The 1 is the number sent with the upgrade, not the new level, which is 10.
    EXPECT_EQ(host->properties, (std::vector<std::string>{"upgrade_pet_level 1"}));
    EXPECT_EQ(posts(ev::kUpdateCoin), 1u);
    EXPECT_EQ(posts(ev::kUpdateRoleAndPetTip), 1u);
    save().loadUserData();
    EXPECT_EQ(save().getPetLv(2002), 10);
}

// The range the gallery shows is the one the fight gives the pet: the
// magnet pet widens the heroine's pickup reach by exactly that much.
TEST_F(PetLayerTest, ShowsTheRangeTheFightGivesThePet) {
    save().unlockPet(2005);
    auto layer = openGallery();
    // Builds a whole fight with one pet in the first slot and reads the heroine's pickup distance
    // from it. The level script only has to parse; no frame of the fight is run.
    auto reach = [](int petId, int level) {
        FightLoadout loadout;
        loadout.petIds[0] = petId;
        loadout.petLvs[0] = level;
        auto fight = FightLayer::createWithScript(1, LevelScript::fromText("time,8,40|60|80,s2,s3,s4,s5,hp,speed,drop2,change\r\n100,0,0,0,0,0,0,0,0,0\r\n", "t.csv"), loadout);
        return fight->getPrincess()->getDetectItemDis();
    };
    // Pet id 0 gives the reach without a pet, so subtracting it later leaves just the pet's share.
    const int bare = reach(0, 1);
    for (int level : {1, 4, 10}) {
        save().setPetLv(2005, level);
        // The gallery is already open, so its labels are refreshed by hand after each level
        // change, without turning to that pet's page.
        layer->updatePetData(2005, level);
        EXPECT_EQ(value(*layer, 2), std::to_string(reach(2005, level) - bare)) << "level " << level;
    }
}

TEST_F(PetLayerTest, AnEggWithoutAHatchingStillUnlocksAndLetsThePagesTurn) {
    save().setDiamond(save().getPetPrice(2001));
    auto layer = openGallery();
    // The egg's skeleton file lost its "unlock": only the idles are left.
    auto data = eng::SkeletonData::parse(
        R"({"bones": [{"name": "root"}], "animations": {"egg_idle": {"duration": 1}, "pet_idle": {"duration": 1}}})",
        nullptr, "spine/egg.json");
    ASSERT_TRUE(data);
    eng::Node* page = layer->getPageView()->getPage(0);
    // The replacement carries the figure's tag, so the gallery finds it where the old egg was.
    page->removeChild(layer->getFigure(0));
    auto egg = eng::SkeletonAnimation::createWithData(data);
    egg->setTag(PetLayer::kFigureTag);
    page->addChild(egg);

    // No time is stepped between the tap and the checks: with no "unlock" to wait for, the pet
    // must idle and the buttons work again at once.
    tap(*layer->getUnlockAndUpBtn());
    EXPECT_FALSE(save().isPetLocked(2001));
    EXPECT_EQ(layer->getFigure(0)->getCurrentAnimationName(), "pet_idle");
    EXPECT_TRUE(layer->isButtonAccepted());
    tap(*layer->getRightArrow());
    seconds(0.5f);
    EXPECT_EQ(layer->getCurrentPage(), 1);
}

TEST_F(PetLayerTest, ShortOfCoinsOrDiamondsChangesNothing) {
    save().unlockPet(2001);
    // Adding the negative of the balance brings it to exactly zero.
    save().setCoin(-save().getCoin());
    auto layer = openGallery();
    tap(*layer->getUnlockAndUpBtn());
    EXPECT_EQ(save().getPetLv(2001), 1);
    EXPECT_NE(top<TipLayer>(), nullptr);
    EXPECT_TRUE(host->properties.empty());

    // Calls the handlers directly, so the tip lying over the gallery cannot take the taps.
    layer->clickRightArrBtn();
    seconds(0.5f);
    layer->clickUnlockAndUpBtn();  // pet 2002, no diamonds
    EXPECT_TRUE(save().isPetLocked(2002));
    // This test never gives any diamonds, so zero means the refused purchase did not push the
    // balance below it.
    EXPECT_EQ(save().getDiamond(), 0);
}

}  // namespace
