// Buying shields and skill charges in a fight: the quantity steps, paying
// with diamonds, the shop when they run short, and the paused game resumed
// however the pop-up leaves.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/store/ui/ShopLayer.h"
#include "game/ui/progress/BuyLayer.h"
#include "PopupFixture.h"
#include "support/LogCapture.h"

namespace {

// Buys shields (item 6010) and skill charges (item 6008) by tapping the pop-up's own buttons, then
// checks the diamonds, the item counts, the events and the save. The total is the quantity times
// the unit price given at creation, and the purchase compares it with the diamonds held. Too few
// of them open a shop over the pop-up, built by a factory that is shared by the whole program. The
// pop-up also resumes the paused director when it leaves, by a button or with its scene.
class BuyLayerTest : public popuptest::PopupFixture {
protected:
    // An empty factory brings back the regular diamond shop. Without this, a test's own factory
    // would still be in place for the next one.
    void TearDown() override {
        BuyLayer::setShopFactory({});
        PopupFixture::TearDown();
    }
    // setDiamond adds, so the difference is passed: with 40 held, asking for 300 adds 260. Saved
    // at once, so that a later reload starts from this amount.
    static void setDiamonds(int n) {
        UserDataManager& data = UserDataManager::getInstance();
        data.setDiamond(n - data.getDiamond());
        data.saveUserData();
    }
    static eng::ui::Button& button(BuyLayer& layer, int tag) { return *eng::ui::findByTag<eng::ui::Button>(&layer, tag); }
    // Asks for the common text base, so one helper reads labels of different kinds.
    static std::string text(BuyLayer& layer, int tag) {
        return eng::ui::findByTag<eng::ui::TextBase>(&layer, tag)->getString();
    }
    void tapTimes(BuyLayer& layer, int tag, int times) {
        for (int i = 0; i < times; ++i) tap(button(layer, tag));
    }
    // Tags of the pop-up's buttons and labels, as its layout numbers them.
    static constexpr int kClose = 100, kBuy = 101, kDiamonds = 102, kQuantity = 103, kTotal = 104, kMinus = 106,
                         kPlus = 107;
};

TEST_F(BuyLayerTest, PayingExactlyTheTotalHandsOutTheItemsOnceSavesAndCloses) {
    struct Case { int item; eng::EventName event; };
    for (Case c : {Case{6010, ev::kBuyShield}, Case{6008, ev::kBuySkill}}) {
        SCOPED_TRACE(c.item);
        events.clear();
        UserDataManager& data = UserDataManager::getInstance();
        // Set again in each round, because the first purchase spends everything.
        setDiamonds(300);
        const int shields = data.getShieldNum(), skills = data.getSkillNum();
        auto& buy = *open(BuyLayer::create(c.item, 100));
        // The quantity starts at 1, so two taps make 3, and 3 at 100 each cost exactly the 300
        // held.
        tapTimes(buy, kPlus, 2);
        EXPECT_EQ(text(buy, kQuantity), "x3");
        EXPECT_EQ(text(buy, kTotal), "300");
        tap(button(buy, kBuy));

        EXPECT_EQ(data.getDiamond(), 0);
        EXPECT_EQ(data.getShieldNum(), shields + (c.item == 6010 ? 3 : 0));
        EXPECT_EQ(data.getSkillNum(), skills + (c.item == 6008 ? 3 : 0));
        EXPECT_EQ(posts(c.event), 1u);
        // With the line above, this shows that the other item's event was not posted.
        EXPECT_EQ(posts(ev::kBuyShield) + posts(ev::kBuySkill), 1u);
        EXPECT_EQ(buy.getParent(), nullptr) << "closed through the pop-up stack";
        EXPECT_TRUE(map->getPopups().empty());

        data.loadUserData();  // what a restart would find
        EXPECT_EQ(data.getDiamond(), 0);
        EXPECT_EQ(data.getShieldNum(), shields + (c.item == 6010 ? 3 : 0));
        EXPECT_EQ(data.getSkillNum(), skills + (c.item == 6008 ? 3 : 0));
    }
}

TEST_F(BuyLayerTest, OneDiamondShortOpensTheShopAndChangesNothing) {
    // A bare layer serves as the shop, so the test can tell exactly which node was put on the map.
    auto shop = eng::Layer::create();
    BuyLayer::setShopFactory([shop] { return shop; });
    // One below the total of 300 reached by the two plus taps.
    setDiamonds(299);
    UserDataManager& data = UserDataManager::getInstance();
    const int shields = data.getShieldNum();
    auto& buy = *open(BuyLayer::create(6010, 100));
    tapTimes(buy, kPlus, 2);
    // Drops the clicks of the plus taps, so the two counted below both come from the buy button.
    sounds.clear();
    tap(button(buy, kBuy));

    EXPECT_EQ(data.getDiamond(), 299);
    EXPECT_EQ(data.getShieldNum(), shields);
    EXPECT_EQ(posts(ev::kBuyShield), 0u);
    EXPECT_EQ(clicks(), 2u) << "the click is heard twice when the shop opens";
    EXPECT_EQ(shop->getParent(), map.get());
    EXPECT_EQ(buy.getParent(), map.get()) << "the buy pop-up stays under the shop";
    EXPECT_EQ(map->getPopups().size(), 2u);
}

TEST_F(BuyLayerTest, AShortPurchaseOpensTheDiamondShopUnlessTheShopCannotBeBuilt) {
    setDiamonds(0);
    auto& buy = *open(BuyLayer::create(6008, 100));
    tap(button(buy, kBuy));
    EXPECT_EQ(UserDataManager::getInstance().getDiamond(), 0);
    // No factory has been set here, so the shop is the regular one.
    EXPECT_NE(dynamic_cast<ShopLayer*>(map->getPopups().top()), nullptr);
    EXPECT_EQ(buy.getParent(), map.get());
    tap(*eng::ui::findByTag<eng::ui::Button>(map->getPopups().top(), ShopLayer::kCloseTag));
    EXPECT_EQ(map->getPopups().top(), &buy);

    // A factory may return null; then nothing is pushed, the buy pop-up stays on top and the log
    // names the shop.
    BuyLayer::setShopFactory([] { return eng::NodePtr(); });
    testsupport::LogCapture log;
    events.clear();
    tap(button(buy, kBuy));
    EXPECT_EQ(posts(ev::kPopLayer), 0u);
    EXPECT_EQ(map->getPopups().top(), &buy);
    EXPECT_TRUE(log.contains("shop")) << log.all();
}

TEST_F(BuyLayerTest, QuantityStaysBetweenOneAndNineAndTheEndsAreSilent) {
    struct Case { int plusTaps, minusTaps; int quantity; size_t clicks; };
    // Only a tap that changes the quantity clicks. In the last row three plus taps go from 1 to 4,
    // three of the nine minus taps come back to 1 and the other six are silent, which makes 6
    // clicks. In the third, eight of twelve taps reach 9 and four do nothing.
    const Case cases[] = {
        {0, 1, 1, 0},    // minus at 1
        {8, 0, 9, 8},    // up to 9
        {12, 0, 9, 8},   // plus at 9, four times
        {8, 3, 6, 11},   // down again
        {3, 9, 1, 6},    // back to 1 and past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plusTaps << " plus, " << c.minusTaps << " minus");
        auto& buy = *open(BuyLayer::create(6010, 100));
        // Cleared after opening, so only the quantity buttons are counted.
        sounds.clear();
        tapTimes(buy, kPlus, c.plusTaps);
        tapTimes(buy, kMinus, c.minusTaps);
        EXPECT_EQ(buy.getQuantity(), c.quantity);
        EXPECT_EQ(text(buy, kQuantity), "x" + std::to_string(c.quantity));
        EXPECT_EQ(text(buy, kTotal), std::to_string(c.quantity * 100));
        EXPECT_EQ(clicks(), c.clicks);
        tap(button(buy, kClose));
    }
}

TEST_F(BuyLayerTest, LeavingResumesThePausedGameWhicheverWayItGoes) {
    setDiamonds(500);
    struct Case { const char* how; int tag; };
    for (Case c : {Case{"close", kClose}, Case{"buy", kBuy}}) {
        SCOPED_TRACE(c.how);
        eng::Director::getInstance().pause();  // as the HUD does before opening it
        auto& buy = *open(BuyLayer::create(6010, 100));
        // Opening must leave the game paused; only leaving may resume it.
        EXPECT_TRUE(eng::Director::getInstance().isPaused());
        tap(button(buy, c.tag));
        EXPECT_EQ(buy.getParent(), nullptr);
        EXPECT_FALSE(eng::Director::getInstance().isPaused());
    }
    eng::Director::getInstance().pause();
    open(BuyLayer::create(6010, 100));
    // No button is pressed this time: the pop-up goes away with its scene and must resume the game
    // on that path too.
    eng::Director::getInstance().replaceScene(ChooseLevelScene::create());
    frames(1);
    EXPECT_FALSE(eng::Director::getInstance().isPaused()) << "the scene went away under it";
}

TEST_F(BuyLayerTest, ShowsTheDiamondsWhileOnScreenOnly) {
    setDiamonds(40);
    // Kept in a shared pointer, so the label can still be read after closing. It is filled at
    // creation, before the pop-up is on screen.
    auto buy = BuyLayer::create(6010, 100);
    EXPECT_EQ(text(*buy, kDiamonds), "40");
    open(buy);
    setDiamonds(75);
    eng::NotificationCenter::getInstance().post(ev::kUpdateDiamond);
    EXPECT_EQ(text(*buy, kDiamonds), "75");
    tap(button(*buy, kClose));
    // The save now holds 90, so a label still at 75 shows that the event no longer reaches the
    // closed pop-up.
    setDiamonds(90);
    eng::NotificationCenter::getInstance().post(ev::kUpdateDiamond);
    EXPECT_EQ(text(*buy, kDiamonds), "75") << "no longer listening once closed";
}

TEST_F(BuyLayerTest, AnItemItCannotHandOutCostsNothing) {
    setDiamonds(500);
    // Item 6003 is neither shield nor skill: the pop-up closes without charging, although 500
    // diamonds would cover the price.
    auto& buy = *open(BuyLayer::create(6003, 100));
    tap(button(buy, kBuy));
    EXPECT_EQ(UserDataManager::getInstance().getDiamond(), 500);
    EXPECT_EQ(posts(ev::kBuyShield) + posts(ev::kBuySkill), 0u);
    EXPECT_EQ(buy.getParent(), nullptr);
}

}  // namespace
