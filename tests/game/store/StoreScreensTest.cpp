// The diamond store as a player meets it on the map: the shop's packs, the
// purchase dialog the host asks for, the second confirmation, the waiting
// screen, the result, exit-on-cancel, and the frame loop never left paused.

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/TextBase.h"
#include "game/core/GameInfo.h"
#include "game/store/CallJniUtil.h"
#include "game/store/SandboxHost.h"
#include "game/store/StorePause.h"
#include "game/store/ui/BuyDiamondLayer.h"
#include "game/store/ui/ConfirmLayer.h"
#include "game/store/ui/ResultLayer.h"
#include "game/store/ui/ShopLayer.h"
#include "game/store/ui/WaitingLayer.h"
#include "game/ui/fight/PauseLayer.h"
#include "game/ui/progress/BuyLayer.h"
#include "game/ui/progress/ChooseLevelMenuLayer.h"
#include "game/ui/progress/ProgressHelpers.h"
#include "../ui/popups/PopupFixture.h"

namespace {

// A host whose products are set by the test; it can answer a payment at
// once, inside payItem, which a real host never promises not to do.
class TestHost : public HostApp {
public:
    // All off by default: a payment is accepted and stays unanswered until the test calls
    // payResult itself or sets answerAtOnce.
    bool confirmAgain = false, free = false, answerAtOnce = false, cgv = false, refuse = false;
    int failCode = 0;
    std::vector<int> paid, pages;
    int cgvOpened = 0;

    bool showPurchasePage(int id) override {
        pages.push_back(id);
        // The host answers the request for its page by calling back into the bridge, which puts up
        // the game's own dialog. pages keeps the product asked for.
        CallJniUtil::showPurchaseLayer(id);
        return true;
    }
    bool payItem(int id) override {
        // A refusal returns before the product is recorded, so paid lists only the payments this
        // host accepted.
        if (refuse) return false;
        paid.push_back(id);
        // The result arrives while the bridge is still inside its payItem call. With failCode left
        // at 0 the code sent is 1, a success, because 0 itself would mean failure.
        if (answerAtOnce) CallJniUtil::payResult(id, failCode ? failCode : 1, false);
        return true;
    }
    bool payForCgv() override {
        ++cgvOpened;
        return true;
    }
    // Product 3 is worth 30 diamonds and product 4 is worth 40, the sums the tests below expect.
    std::optional<int> getPayCount(int id) override { return id * 10; }
    std::optional<std::string> getItemPrice(int id) override { return std::to_string(id) + ",49"; }
    // State 1 is the offer shown in the dialog, 0 the failure text and 4 the success text, so the
    // string on a screen tells which one was asked for.
    std::optional<std::string> getPayDes(int id, int state) override {
        return "des " + std::to_string(id) + "/" + std::to_string(state);
    }
    std::optional<std::string> getConfirmText(int id) override { return "sure " + std::to_string(id) + "?"; }
    std::optional<std::string> getOkBtnText(int) override { return "Yes"; }
    std::optional<std::string> getCancelBtnText(int) override { return "No"; }
    std::optional<bool> isShowCgvBtn(int) override { return cgv; }
    std::optional<bool> isFree(int) override { return free; }
    std::optional<bool> isNeedComAgain(int) override { return confirmAgain; }
};

class StoreScreensTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        g_GameInfo = GameInfo{};
        // A product dialog request opens nothing until the home screen is marked ready, so the
        // tests start past that point.
        g_GameInfo.homeReady = true;
        // The store's hold on the pause is shared state outside the screens; one left by an
        // earlier test would change who resumes the game in this one.
        StorePause::reset();
        PopupFixture::SetUp();
        CallJniUtil::setHost(host);
    }
    void TearDown() override {
        // The bridge keeps its host beyond the test, so the test's own is replaced before the
        // fixture goes away.
        CallJniUtil::setHost(std::make_shared<NoHostApp>());
        PopupFixture::TearDown();
        StorePause::reset();
        g_GameInfo = GameInfo{};
    }

    eng::Director& director() { return eng::Director::getInstance(); }
    UserDataManager& save() { return UserDataManager::getInstance(); }
    // The map's pop-up stack decides what is on top. The waiting screen is not on it, so it has
    // its own lookup below.
    eng::Node* top() const { return map->getPopups().top(); }
    template <class T>
    T* topAs() const { return dynamic_cast<T*>(top()); }
    // The waiting screen hangs directly on the map under its tag, which is why the pop-up stack
    // can be empty while a payment is still running.
    eng::Node* waiting() const { return map->getChildByTag(CallJniUtil::kWaitingTag); }
    static std::string text(eng::Node* under, int tag) {
        auto* t = eng::ui::findByTag<eng::ui::TextBase>(under, tag);
        return t ? t->getString() : "<missing>";
    }
    void tapTag(eng::Node* under, int tag) {
        auto* b = eng::ui::findByTag<eng::ui::Button>(under, tag);
        // A failed assertion leaves only this helper; the calling test goes on, so later checks
        // there can fail as a consequence.
        ASSERT_NE(b, nullptr) << "no button " << tag;
        tap(*b);
    }
    // Found by type among the map's direct children; null when the map has no menu bar.
    ChooseLevelMenuLayer* menuBar() const {
        for (const eng::NodePtr& child : map->getChildren())
            if (auto* bar = dynamic_cast<ChooseLevelMenuLayer*>(child.get())) return bar;
        return nullptr;
    }
    // The menu bar's add-diamonds button, then the buy button of shop item `index`.
    void buyFromTheShop(int index) {
        ChooseLevelMenuLayer* bar = menuBar();
        ASSERT_NE(bar, nullptr);
        tapTag(bar, 101);
        ShopLayer* shop = topAs<ShopLayer>();
        ASSERT_NE(shop, nullptr) << "the add-diamonds button opens the shop";
        // Shop items count from 0 while products start at 3, so index 1 buys product 4 and index 3
        // buys product 6.
        tapTag(shop->getItem(index), ShopLayer::kBuyTag);
    }
    void useSandbox() {
        sandbox = std::make_shared<SandboxHost>();
        // Without its catalogue the sandbox would have nothing to sell, and the purchase tests
        // would fail further on for a less obvious reason.
        ASSERT_TRUE(sandbox->loaded());
        CallJniUtil::setHost(sandbox);
    }

    // Created with the fixture, before SetUp hands it to the bridge. Tests change its flags
    // through this pointer even after the bridge holds it.
    std::shared_ptr<TestHost> host = std::make_shared<TestHost>();
    std::shared_ptr<SandboxHost> sandbox;
};

// The bridge's fallbacks ("99,99", one diamond) stay the answers for code,
// but the shop lists no placeholder packs: it says it is closed here.
TEST_F(StoreScreensTest, WithoutAHostTheShopSaysItIsClosedAndListsNoPacks) {
    CallJniUtil::setHost(std::make_shared<NoHostApp>());
    EXPECT_EQ(CallJniUtil::getItemPrice(3), "99,99");
    EXPECT_EQ(CallJniUtil::getPayCount(3), 1);
    progress::openMenuScreen(progress::MenuScreen::Shop);
    ShopLayer* shop = topAs<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < ShopLayer::kItemCount; ++i) EXPECT_EQ(shop->getItem(i), nullptr) << i;
    auto* closed = eng::ui::findByTag<eng::ui::TextBase>(shop, ShopLayer::kClosedTextTag);
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->isVisible());
    EXPECT_NE(closed->getString().find("not available"), std::string::npos);
    // Cleared so that the pop count below covers only the click on an item that is not there.
    events.clear();
    shop->clickBuyBtn(0);  // nothing on sale: no dialog
    EXPECT_EQ(top(), shop);
    EXPECT_EQ(posts(ev::kPopLayer), 0u);
    EXPECT_FALSE(director().isPaused());
    tapTag(shop, ShopLayer::kCloseTag);
    EXPECT_TRUE(map->getPopups().empty());
}

// A host that sells only some packs: the shop lists those at their items'
// places, and no closed notice.
TEST_F(StoreScreensTest, TheShopListsOnlyThePacksTheHostSells) {
    class TwoPacks : public HostApp {
    public:
        // An empty answer means not sold. Items 0 and 1 stand for products 3 and 4 and are listed;
        // from item 2, product 5, the shop leaves the place empty.
        std::optional<int> getPayCount(int id) override { return id <= 4 ? std::optional<int>(id * 10) : std::nullopt; }
        std::optional<std::string> getItemPrice(int id) override {
            return id <= 4 ? std::optional<std::string>(std::to_string(id) + ",49 \u20ac") : std::nullopt;
        }
    };
    CallJniUtil::setHost(std::make_shared<TwoPacks>());
    auto shop = ShopLayer::create();
    for (int i = 0; i < ShopLayer::kItemCount; ++i) {
        SCOPED_TRACE(i);
        eng::Node* item = shop->getItem(i);
        if (i >= 2) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        // A listed item keeps the place of its index, whichever others are missing.
        EXPECT_EQ(item->getPosition(), ShopLayer::itemPosition(i));
        EXPECT_EQ(text(item, ShopLayer::kPriceTag), std::to_string(i + 3) + ",49 \u20ac");
    }
    // The closed notice exists in an open shop as well and is only hidden, so visibility is what
    // has to be checked.
    EXPECT_FALSE(eng::ui::findByTag<eng::ui::TextBase>(shop.get(), ShopLayer::kClosedTextTag)->isVisible());
}

TEST_F(StoreScreensTest, TheShopShowsTheHostsPacksAndHandsTheChosenOneToIt) {
    progress::openMenuScreen(progress::MenuScreen::Shop);
    ShopLayer* shop = topAs<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    // Item 3 is product 6, so the host's price for it reads "6,49".
    EXPECT_EQ(text(shop->getItem(3), ShopLayer::kPriceTag), "6,49");
    tapTag(shop->getItem(3), ShopLayer::kBuyTag);
    EXPECT_EQ(host->pages, std::vector<int>{6});
    auto* dialog = topAs<BuyDiamondLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getProductId(), 6);
    EXPECT_EQ(dialog->getTag(), CallJniUtil::kProductDialogTag);
    EXPECT_EQ(text(dialog, PurchaseDialog::kTextTag), "des 6/1");
    EXPECT_EQ(text(dialog, PurchaseDialog::kOkTextTag), "Yes");
    EXPECT_EQ(text(dialog, PurchaseDialog::kCancelTextTag), "No");
    EXPECT_FALSE(eng::ui::findByTag(dialog, PurchaseDialog::kCgvTag)->isVisible());
    // The button and its caption are separate nodes, and both have to be hidden when the host does
    // not ask for them.
    EXPECT_FALSE(eng::ui::findByTag(dialog, PurchaseDialog::kCgvTextTag)->isVisible());
    EXPECT_TRUE(director().isPaused()) << "the host's dialog request pauses the game";
}

TEST_F(StoreScreensTest, TheCgvButtonShowsWhenTheHostWantsItAndOpensItsScreen) {
    host->cgv = true;
    CallJniUtil::showPurchaseLayer(4);
    auto* dialog = topAs<BuyDiamondLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(eng::ui::findByTag(dialog, PurchaseDialog::kCgvTag)->isVisible());
    // This host gives no caption for the button, so the bridge's default shows.
    EXPECT_EQ(text(dialog, PurchaseDialog::kCgvTextTag), "CGV");
    tapTag(dialog, PurchaseDialog::kCgvTag);
    EXPECT_EQ(host->cgvOpened, 1);
    // Opening that screen is not a decision about the purchase, so the dialog stays up.
    EXPECT_EQ(top(), dialog);
}

TEST_F(StoreScreensTest, ASandboxPurchaseCreditsTheDiamondsOnceSavesAndRefreshesTheMenuBar) {
    useSandbox();
    const int before = save().getDiamond();
    const int pack = CallJniUtil::getPayCount(3);
    buyFromTheShop(0);
    auto* dialog = topAs<BuyDiamondLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, PurchaseDialog::kTextTag), CallJniUtil::getPayDes(3, 1));
    // Cleared so that the single click counted next belongs to the OK button and not to the taps
    // that opened the dialog.
    sounds.clear();
    tapTag(dialog, PurchaseDialog::kOkTag);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_NE(topAs<ShopLayer>(), nullptr) << "the dialog closed, the shop is under it";
    ASSERT_NE(dynamic_cast<WaitingLayer*>(waiting()), nullptr);
    EXPECT_EQ(waiting()->getLocalZOrder(), WaitingLayer::kDrawOrder);
    EXPECT_EQ(text(waiting(), WaitingLayer::kTextTag), "Please wait...");
    EXPECT_TRUE(director().isPaused()) << "still paused while the payment runs";

    events.clear();
    // Longer than the sandbox's 30-frame delay. The game is paused throughout, so the payment has
    // to advance on frames that run during the pause.
    frames(40);
    EXPECT_EQ(waiting(), nullptr);
    EXPECT_EQ(save().getDiamond(), before + pack);
    EXPECT_EQ(posts(ev::kUpdateDiamond), 1u);
    // The bar was built before the purchase; its number changes only if it refreshes itself after
    // the credit.
    EXPECT_EQ(menuBar()->getDiamondText(), std::to_string(before + pack));
    auto* result = topAs<ResultLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(text(result, ResultLayer::kTextTag), "Thank you! The diamonds are yours.");
    EXPECT_FLOAT_EQ(eng::ui::findByTag(result, ResultLayer::kOkTag)->getPositionX(), 360.0f);
    tapTag(result, ResultLayer::kOkTag);
    EXPECT_NE(topAs<ShopLayer>(), nullptr);
    EXPECT_FALSE(director().isPaused());

    // More frames after the result was closed, to catch a payment that would answer a second time.
    frames(120);
    EXPECT_EQ(save().getDiamond(), before + pack) << "credited once";
    // Loading replaces the amount in memory with the one on disk.
    save().loadUserData();
    EXPECT_EQ(save().getDiamond(), before + pack) << "saved";
}

TEST_F(StoreScreensTest, AProductNeedingASecondConfirmationPaysOnlyAfterItsOk) {
    host->confirmAgain = true;
    const int before = save().getDiamond();
    buyFromTheShop(1);
    tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kOkTag);
    auto* confirm = topAs<ConfirmLayer>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getProductId(), 4);
    EXPECT_EQ(text(confirm, PurchaseDialog::kTextTag), "sure 4?");
    // Checked before OK is tapped: until then, closing the confirmation still counts as a cancel.
    EXPECT_TRUE(confirm->isCancelPending());
    // The dialog must leave the stack when the confirmation comes. Left there, it would be under
    // the confirmation and show again after it.
    EXPECT_EQ(map->getPopups().size(), 2u) << "shop and confirmation; the dialog is gone";
    EXPECT_TRUE(host->paid.empty());
    EXPECT_EQ(waiting(), nullptr);
    EXPECT_TRUE(director().isPaused()) << "the pause passes from the dialog to the confirmation";

    // The hardest order of events: the result arrives before the OK tap has finished. The waiting
    // screen must not be left behind, and the result must not end up under the confirmation that
    // is closing.
    host->answerAtOnce = true;
    tapTag(confirm, PurchaseDialog::kOkTag);
    EXPECT_EQ(host->paid, std::vector<int>{4});
    // Product 4 is worth 40 at this host.
    EXPECT_EQ(save().getDiamond(), before + 40);
    EXPECT_EQ(waiting(), nullptr);
    auto* result = topAs<ResultLayer>();
    ASSERT_NE(result, nullptr) << "a result that comes at once still ends on top";
    EXPECT_EQ(text(result, ResultLayer::kTextTag), "des 4/4");
    tapTag(result, ResultLayer::kOkTag);
    EXPECT_NE(topAs<ShopLayer>(), nullptr);
    EXPECT_FALSE(director().isPaused());
}

TEST_F(StoreScreensTest, AFreeProductSkipsTheConfirmation) {
    host->confirmAgain = true;
    // Both flags are set, so the test shows that being free outweighs the request for a second
    // confirmation.
    host->free = true;
    CallJniUtil::showPurchaseLayer(5);
    tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kOkTag);
    EXPECT_EQ(host->paid, std::vector<int>{5});
    EXPECT_NE(waiting(), nullptr);
    // No shop was opened here, so once the dialog closes only the waiting screen is left, and that
    // is not a pop-up.
    EXPECT_TRUE(map->getPopups().empty());
}

TEST_F(StoreScreensTest, AFailingProductShowsItsFailureTextAndCreditsNothing) {
    useSandbox();
    const int before = save().getDiamond();
    // Item 3 is product 6, the one the sandbox declines.
    buyFromTheShop(3);
    tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kOkTag);
    ASSERT_NE(waiting(), nullptr);
    events.clear();
    frames(40);
    EXPECT_EQ(waiting(), nullptr);
    EXPECT_EQ(save().getDiamond(), before);
    EXPECT_EQ(posts(ev::kUpdateDiamond), 0u);
    auto* result = topAs<ResultLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(text(result, ResultLayer::kTextTag), "The payment was declined.");
    // A failure keeps the game paused too, until the player has closed the result.
    EXPECT_TRUE(director().isPaused());
    tapTag(result, ResultLayer::kOkTag);
    EXPECT_FALSE(director().isPaused());
}

TEST_F(StoreScreensTest, APaymentNoHostTakesFailsAtOnceInsteadOfWaitingForever) {
    struct Case { bool hostless; const char* text; };
    // A host that refuses still supplies its own failure text, while with no host the bridge's
    // default description is shown. In both cases no answer will come later, so the failure has to
    // be reported during the OK tap.
    for (Case c : {Case{false, "des 3/0"}, Case{true, "get Pay Des."}}) {
        SCOPED_TRACE(c.text);
        host->refuse = true;
        if (c.hostless) CallJniUtil::setHost(std::make_shared<NoHostApp>());
        const int before = save().getDiamond();
        CallJniUtil::showPurchaseLayer(3);
        tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kOkTag);
        EXPECT_EQ(waiting(), nullptr);
        auto* result = topAs<ResultLayer>();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(text(result, ResultLayer::kTextTag), c.text);
        tapTag(result, ResultLayer::kOkTag);
        EXPECT_TRUE(map->getPopups().empty());
        EXPECT_FALSE(director().isPaused());
        EXPECT_EQ(save().getDiamond(), before);
    }
}

TEST_F(StoreScreensTest, CancellingWithExitOnCancelEndsTheApplicationAndOkDoesNot) {
    enum class How { Close, Ok, HostBack, ConfirmClose, ConfirmOk };
    struct Case { How how; bool exitOnCancel; bool ends; };
    const Case cases[] = {
        {How::Close, true, true},         {How::Close, false, false},       {How::Ok, true, false},
        {How::HostBack, true, true},      {How::HostBack, false, false},    {How::ConfirmClose, true, true},
        {How::ConfirmClose, false, false}, {How::ConfirmOk, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(c.how) << " exit " << c.exitOnCancel);
        // An earlier case may have ended the application or left it paused with a payment running,
        // so each case starts from a clean director, pause hold and scene.
        director().reset();
        StorePause::reset();
        // The fixture's map is replaced as well, because top() and waiting() look in it.
        map = ChooseLevelScene::create();
        director().runWithScene(map);
        frames(1);
        // Set before OK is tapped, since this flag decides whether the tap leads to the
        // confirmation or straight to the payment.
        host->confirmAgain = c.how == How::ConfirmClose || c.how == How::ConfirmOk;
        CallJniUtil::showProductDialog(3, c.exitOnCancel);
        auto* dialog = topAs<BuyDiamondLayer>();
        ASSERT_NE(dialog, nullptr);
        switch (c.how) {
            case How::Close: tapTag(dialog, PurchaseDialog::kCloseTag); break;
            case How::Ok: tapTag(dialog, PurchaseDialog::kOkTag); break;
            case How::HostBack: CallJniUtil::handBackBtn(); break;
            case How::ConfirmClose:
            case How::ConfirmOk:
                tapTag(dialog, PurchaseDialog::kOkTag);
                ASSERT_NE(topAs<ConfirmLayer>(), nullptr);
                // The confirmation is on top now, and it shares its button tags with the first
                // dialog.
                tapTag(top(), c.how == How::ConfirmOk ? PurchaseDialog::kOkTag : PurchaseDialog::kCloseTag);
                break;
        }
        EXPECT_EQ(director().hasEnded(), c.ends);
        // Once the application has ended, the state of the screens and the pause no longer
        // matters.
        if (c.ends) continue;
        EXPECT_EQ(map->getChildByTag(CallJniUtil::kProductDialogTag), nullptr);
        // This host leaves the payment unanswered, so after either OK the waiting screen stays and
        // the game is paused; after a close there is neither.
        EXPECT_EQ(director().isPaused(), waiting() != nullptr) << "paused only while the payment runs";
    }
}

TEST_F(StoreScreensTest, TheHostsBackKeyClosesTheDialogAndTheNextBackClosesTheShop) {
    buyFromTheShop(0);
    ASSERT_NE(topAs<BuyDiamondLayer>(), nullptr);
    CallJniUtil::handBackBtn();
    EXPECT_FALSE(director().isPaused());
    EXPECT_NE(topAs<ShopLayer>(), nullptr);
    // The game's own back key is an event that open screens listen to. A closed dialog still
    // listening would take it, and the shop would stay open.
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
    EXPECT_TRUE(map->getPopups().empty()) << "the back key after it closes the shop, not the gone dialog";
}

TEST_F(StoreScreensTest, TheGameIsNeverLeftPausedWhicheverWayTheStoreCloses) {
    enum class How { Close, Ok, SceneReplaced, WaitingSceneReplaced, NoScreenShown };
    // NoScreenShown comes last because it resets the director, leaving no running scene for a
    // later round to show a dialog in.
    for (How how : {How::Close, How::Ok, How::SceneReplaced, How::WaitingSceneReplaced, How::NoScreenShown}) {
        SCOPED_TRACE(static_cast<int>(how));
        if (how == How::NoScreenShown) {
            // A host asking before any scene can show the dialog.
            director().reset();
            CallJniUtil::showPurchaseLayer(3);
            // With no scene there is no dialog whose closing could resume the game, so the request
            // must not leave a pause behind.
            EXPECT_FALSE(director().isPaused());
            continue;
        }
        CallJniUtil::showPurchaseLayer(3);
        ASSERT_TRUE(director().isPaused());
        auto* dialog = topAs<BuyDiamondLayer>();
        ASSERT_NE(dialog, nullptr);
        switch (how) {
            case How::Close: tapTag(dialog, PurchaseDialog::kCloseTag); break;
            case How::Ok:
                tapTag(dialog, PurchaseDialog::kOkTag);
                // The test answers for the host, which accepted the payment and said nothing.
                CallJniUtil::payResult(3, 1, false);
                tapTag(topAs<ResultLayer>(), ResultLayer::kOkTag);
                break;
            // The purchase first goes on to the waiting screen, then the scene is replaced as in
            // the next case, so the pause must also be given back when that screen disappears.
            case How::WaitingSceneReplaced: tapTag(dialog, PurchaseDialog::kOkTag); [[fallthrough]];
            case How::SceneReplaced:
                map = ChooseLevelScene::create();
                director().replaceScene(map);
                frames(1);
                break;
            case How::NoScreenShown: break;
        }
        EXPECT_FALSE(director().isPaused());
        // Both are checked: a hold left behind on a running game would upset the next dialog's
        // pause.
        EXPECT_FALSE(StorePause::isHeld());
    }
}

TEST_F(StoreScreensTest, APauseScreenThatCameUpDuringTheDialogKeepsThePause) {
    // A fight left for the background while the host's dialog is up shows its pause screen under the dialog.
    CallJniUtil::showPurchaseLayer(3);
    auto pause = PauseLayer::create();
    auto hud = eng::Layer::create();
    map->addChild(hud, -1);  // the HUD lies under the pop-ups
    hud->addChild(pause, 100, PauseLayer::kTag);
    tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kCloseTag);
    // The store has let go, yet the game stays paused, because the pause now belongs to the screen
    // under the dialog.
    EXPECT_FALSE(StorePause::isHeld());
    EXPECT_TRUE(director().isPaused()) << "the pause screen's to give back";
    // Removing the screen does not resume the director, so the next dialog opens over a game that
    // is already paused and has to leave it that way.
    pause->removeFromParent();

    CallJniUtil::showPurchaseLayer(3);
    tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kCloseTag);
    EXPECT_TRUE(director().isPaused()) << "still paused from before";
    // Resumed by hand, so that in the last round the dialog's own pause is the only one.
    director().resume();
    CallJniUtil::showPurchaseLayer(3);
    tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kCloseTag);
    EXPECT_FALSE(director().isPaused()) << "with no pause screen the dialog gives its pause back";
}

TEST_F(StoreScreensTest, AGamePausedBeforeTheShopStaysPausedForItsOwner) {
    // In a fight the buy pop-up pauses the game and opens the shop when the
    // diamonds run short: the store must give the pause back to it.
    save().setDiamond(-save().getDiamond());
    director().pause();
    auto& buy = *open(BuyLayer::create(6010, 100));
    tapTag(&buy, 101);
    ShopLayer* shop = topAs<ShopLayer>();
    ASSERT_NE(shop, nullptr) << "short of diamonds: the shop";
    tapTag(shop->getItem(0), ShopLayer::kBuyTag);
    tapTag(topAs<BuyDiamondLayer>(), PurchaseDialog::kOkTag);
    // Product 3 brings 30 diamonds; the result closes back to the shop, which still lies over the
    // buy pop-up.
    CallJniUtil::payResult(3, 1, false);
    tapTag(topAs<ResultLayer>(), ResultLayer::kOkTag);
    EXPECT_TRUE(director().isPaused()) << "still under the buy pop-up";
    tapTag(shop, ShopLayer::kCloseTag);
    EXPECT_TRUE(director().isPaused());
    // The balance was 0 and the pack added 30. Closing the shop does not make the purchase in the
    // buy pop-up by itself.
    EXPECT_EQ(save().getDiamond(), 30);
    // Only the pop-up that took over the paused fight may resume it, by its own close button.
    tapTag(&buy, 100);
    EXPECT_FALSE(director().isPaused()) << "the buy pop-up resumes its fight";
}

}  // namespace
