// The heroine gallery: pages turned by the arrows only, the shared level,
// unlocking with diamonds, upgrading with coins up to the max, and the
// tutorial's two pointers.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/ui/progress/RoleLayer.h"
#include "game/ui/progress/TipLayer.h"
#include "game/store/ui/ShopLayer.h"
#include "GalleryFixture.h"

namespace {

// Turns the pages of the heroine gallery, buys levels with coins and heroines with diamonds, and
// follows the result through labels, buttons, events and the save. The level belongs to all
// heroines together, so an upgrade made on one page must show on the next, while a lock belongs to
// one heroine. A page turn takes time, and a tap during it is dropped, so tests wait each turn out
// before they go on. Balances change by adding: setCoin and setDiamond take a difference, and a
// negative one takes away.
class RoleLayerTest : public gallerytest::GalleryFixture {
protected:
    // The caller's pointer keeps the layer alive after it has closed, which the tutorial test
    // relies on when it uses the buttons of a closed gallery.
    std::shared_ptr<RoleLayer> openGallery() {
        auto layer = open(RoleLayer::create());
        frames(1);
        return layer;
    }
    // Taps an arrow and waits out the page turn.
    void turn(RoleLayer& layer, bool right) {
        // The wait is part of the turn: a second call without it would tap while the page still
        // moves and be ignored.
        tap(right ? *layer.getRightArrow() : *layer.getLeftArrow());
        seconds(0.5f);
    }
};

TEST_F(RoleLayerTest, ArrowsTurnOnePageAtATimeAndStopAtTheEnds) {
    auto layer = openGallery();
    EXPECT_FALSE(layer->getLeftArrow()->isEnabled());
    EXPECT_TRUE(layer->getRightArrow()->isEnabled());

    // Two quick taps: the second comes while the page still turns.
    tap(*layer->getRightArrow());
    // Two frames are far shorter than a turn, so the second tap falls inside it. Page 1 and not 2
    // afterwards shows that it was dropped and not queued.
    frames(2);
    tap(*layer->getRightArrow());
    seconds(0.5f);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    // The layer keeps its own page number beside the page view's index, and the two must agree.
    EXPECT_EQ(layer->getPageView()->getCurrentPageIndex(), 1u);
    EXPECT_TRUE(layer->getLeftArrow()->isEnabled());
    EXPECT_FLOAT_EQ(layer->getPageIndicator()->getPositionX(), 364.0f);

    turn(*layer, true);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_FALSE(layer->getRightArrow()->isEnabled());
    // The arrow is disabled by now, so the handler is called directly to show that it checks the
    // range itself.
    layer->clickRightArrBtn();  // past the last page: ignored
    seconds(0.5f);
    EXPECT_EQ(layer->getCurrentPage(), 2);

    turn(*layer, false);
    turn(*layer, false);
    EXPECT_EQ(layer->getCurrentPage(), 0);
    EXPECT_FALSE(layer->getLeftArrow()->isEnabled());
}

TEST_F(RoleLayerTest, AnUpgradeRaisesEveryHeroineAndIsSaved) {
    save().unlockPrincess(1002);
    save().setCoin(5000);
    save().saveUserData();
    // Read back after the addition, since the fixture's save may already hold coins.
    const int coins = save().getCoin();
    auto layer = openGallery();
    // Taken before the tap because the price follows the level; afterwards the same call gives the
    // price of the next upgrade.
    const int price = save().getPrincessUpPrice();
    // Drops the sounds of opening, so the level-up sound found below can only come from the tap.
    sounds.clear();
    tap(*layer->getUnlockAndUpBtn());
    EXPECT_EQ(save().getPrincessLv(), 2);
    EXPECT_EQ(save().getCoin(), coins - price);
    EXPECT_EQ(posts(ev::kUpdateCoin), 1u);
    EXPECT_EQ(posts(ev::kUpdateRoleAndPetTip), 1u);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "effect sound/level_up.mp3"), sounds.end());
    EXPECT_EQ(layer->getLevelText()->getString(), "2");

    // The upgrade was bought on the first heroine's page; the second one must show level 2, her
    // own attack at that level and the new price.
    turn(*layer, true);
    EXPECT_EQ(layer->getLevelText()->getString(), "2");
    EXPECT_EQ(layer->getAttackText()->getString(), std::to_string(save().getPrincessAttackById(1002)));
    EXPECT_EQ(layer->getUnlockParts().upPrice->getString(), std::to_string(save().getPrincessUpPrice()));

    // Reads the file again, which shows that the tap saved both the level and the payment.
    save().loadUserData();
    EXPECT_EQ(save().getPrincessLv(), 2);
    EXPECT_EQ(save().getCoin(), coins - price);
}

TEST_F(RoleLayerTest, AtLevelTenTheButtonShowsMaxAndIsDisabled) {
    save().setPrincessLv(10);
    // Plenty of coins, so that the level alone can be the reason for the refusal.
    save().setCoin(100000);
    const int coins = save().getCoin();
    auto layer = openGallery();
    const auto& parts = layer->getUnlockParts();
    EXPECT_FALSE(parts.button->isEnabled());
    EXPECT_EQ(frameOf(parts.caption), "common/max_text.png");
    EXPECT_FLOAT_EQ(parts.caption->getPositionY(), 258.0f);
    EXPECT_FALSE(parts.icon->isVisible());
    EXPECT_FALSE(parts.upPrice->isVisible());
    // Goes round the disabled button: the handler must also refuse at the top level.
    layer->clickUnlockAndUpBtn();
    EXPECT_EQ(save().getPrincessLv(), 10);
    EXPECT_EQ(save().getCoin(), coins);
}

TEST_F(RoleLayerTest, ALockedHeroineIsBoughtWithDiamondsOnlyWhenThereAreEnough) {
    auto layer = openGallery();
    turn(*layer, true);
    const auto& parts = layer->getUnlockParts();
    const int price = save().getPrincessPrice(1002);
    ASSERT_GT(price, 0);
    EXPECT_TRUE(shown(parts.unlockPrice));
    EXPECT_EQ(parts.unlockPrice->getString(), std::to_string(price));
    EXPECT_EQ(frameOf(parts.icon), "common/diamond_3.png");
    EXPECT_FALSE(parts.upPrice->isVisible());
    EXPECT_EQ(frameOf(parts.caption), "role_layer/unlock_role_text.png");
    // Page 1 belongs to heroine 1002. The lock is a child of the page itself, so the same pointer
    // serves to see it there now and gone after the purchase.
    eng::Node* page = layer->getPageView()->getPage(1);
    ASSERT_NE(eng::ui::findChildByTag(page, RoleLayer::kLockTag), nullptr);

    // Short of diamonds: nothing changes and the shop opens over the gallery.
    save().setDiamond(price - 1);
    tap(*parts.button);
    EXPECT_TRUE(save().isPrincessLocked(1002));
    EXPECT_EQ(save().getDiamond(), price - 1);
    auto* shop = dynamic_cast<ShopLayer*>(map->getPopups().top());
    ASSERT_NE(shop, nullptr);
    // Closing the shop must bring the gallery back to the top, ready for the second attempt.
    tap(*eng::ui::findByTag<eng::ui::Button>(shop, ShopLayer::kCloseTag));
    EXPECT_EQ(map->getPopups().top(), layer.get());

    // Adds one to the price - 1 already held, so the balance is exactly the price and ends at 0.
    save().setDiamond(1);
    tap(*parts.button);
    EXPECT_FALSE(save().isPrincessLocked(1002));
    EXPECT_EQ(save().getDiamond(), 0);
    // One event over both attempts, so the refused one posted none.
    EXPECT_EQ(posts(ev::kUpdateDiamond), 1u);
    EXPECT_EQ(eng::ui::findChildByTag(page, RoleLayer::kLockTag), nullptr);
    auto* figure = eng::ui::findChildByTag<eng::SkeletonAnimation>(page, RoleLayer::kFigureTag);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getCurrentAnimationName(), "fly");
    EXPECT_FALSE(parts.unlockPrice->isVisible());
    // From here the same button sells levels, so its caption and its icon change from diamonds to
    // coins.
    EXPECT_EQ(frameOf(parts.caption), "role_layer/up_text.png");
    EXPECT_EQ(frameOf(parts.icon), "common/coin_2.png");
    save().loadUserData();
    EXPECT_FALSE(save().isPrincessLocked(1002));
}

TEST_F(RoleLayerTest, ShortOfCoinsShowsATipAndChangesNothing) {
    save().setCoin(-save().getCoin());
    auto layer = openGallery();
    tap(*layer->getUnlockAndUpBtn());
    EXPECT_EQ(save().getPrincessLv(), 1);
    EXPECT_NE(top<TipLayer>(), nullptr);
}

TEST_F(RoleLayerTest, TheCoinPriceAndItsIconAreCentredUnderTheButton) {
    save().setPrincessLv(4);
    auto layer = openGallery();
    const auto& parts = layer->getUnlockParts();
    // Icon and price form one strip, measured from its outer edges. With an icon 40 wide at 330
    // and a text 60 wide at 380, it runs from 310 to 410 with its middle at 360, and the two meet
    // at 350. The tolerances leave room for rounding.
    float iconWidth = parts.icon->getContentSize().width * parts.icon->getScaleX();
    float textWidth = parts.upPrice->getContentSize().width * parts.upPrice->getScaleX();
    // An empty label would have no width, and the centring below would then prove nothing about
    // the price.
    ASSERT_GT(textWidth, 0.0f);
    float left = parts.icon->getPositionX() - iconWidth / 2;
    float right = parts.upPrice->getPositionX() + textWidth / 2;
    EXPECT_NEAR((left + right) / 2, 360.0f, 0.51f);
    EXPECT_NEAR(parts.upPrice->getPositionX() - textWidth / 2, parts.icon->getPositionX() + iconWidth / 2, 1.5f);
}

TEST_F(RoleLayerTest, TheTutorialPointsAtTheButtonThenAtCloseThenAtLevelTwo) {
    save().setGuideStage(1);
    save().setCoin(5000);
    auto layer = openGallery();
    ASSERT_EQ(posts(ev::kShowClickGuide), 1u);

    auto& nc = eng::NotificationCenter::getInstance();
    // The guide sends the button it points at along with the event, and the gallery acts on it as
    // on a tap: the level rises without one.
    nc.post(ev::kClickGuideBtn, eng::Payload(layer->getUnlockAndUpBtn()->ptr()));
    EXPECT_EQ(save().getPrincessLv(), 2);
    EXPECT_EQ(save().getGuideStage(), 2);
    // The count includes the pointer asked for on opening, so 2 means exactly one more.
    EXPECT_EQ(posts(ev::kShowClickGuide), 2u) << "one pointer at the close button";

    nc.post(ev::kClickGuideBtn, eng::Payload(layer->getCloseBtn()->ptr()));
    EXPECT_EQ(posts(ev::kClickBackBtn), 1u);
    // An event with a number is recorded as its name, a space and the number; here the pointer
    // goes to level 2.
    EXPECT_EQ(posts(ev::kShowClickLevelGuide.str() + " 2"), 1u);
    EXPECT_TRUE(map->getPopups().empty());
    // Gone from the screen, the gallery no longer hears the guide.
    nc.post(ev::kClickGuideBtn, eng::Payload(layer->getUnlockAndUpBtn()->ptr()));
    // A gallery still listening could have bought another level here.
    EXPECT_EQ(save().getPrincessLv(), 2);
}

TEST_F(RoleLayerTest, PastTheTutorialNoGuideIsAskedFor) {
    auto layer = openGallery();
    EXPECT_EQ(posts(ev::kShowClickGuide), 0u);
}

}  // namespace
