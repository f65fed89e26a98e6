// The bridge to the host application: fallbacks without a host, the
// entry points a host calls, and the analytics log.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "game/core/GameEvents.h"
#include "game/store/CallJniUtil.h"
#include "game/store/ui/BuyDiamondLayer.h"
#include "support/ScreenFixture.h"

namespace {

// A host that answers a few queries, as a real one would.
class ShopHost : public HostApp {
public:
    // Product 4 is worth 400 and product 3 is worth 300, the amounts the credit checks below add
    // up.
    std::optional<int> getPayCount(int id) override { return id * 100; }
    // The text carries both the product and the state, so a note shows which state the bridge
    // asked about: 0 after a failure, 4 after a success.
    std::optional<std::string> getPayDes(int id, int state) override {
        return "des " + std::to_string(id) + "/" + std::to_string(state);
    }
};

class BridgeTest : public ScreenFixture {
protected:
    void TearDown() override {
        // The makers set in the tests capture locals by reference and the bridge outlives a test,
        // so they are emptied before anything could call them with those locals gone.
        CallJniUtil::setPurchaseDialogMaker({});
        CallJniUtil::setResultNoteMaker({});
        ScreenFixture::TearDown();
    }
};

TEST_F(BridgeTest, WithoutAHostEveryCallFallsBack) {
    // A base HostApp overrides nothing, so the answers below are the bridge's own defaults.
    CallJniUtil::setHost(std::make_shared<HostApp>());
    EXPECT_EQ(CallJniUtil::getPayCount(3), 1);
    EXPECT_EQ(CallJniUtil::getItemPrice(3), "99,99");
    EXPECT_EQ(CallJniUtil::getPayDes(3, 1), "get Pay Des.");
    EXPECT_EQ(CallJniUtil::getOkBtnText(3), "OK");
    EXPECT_EQ(CallJniUtil::getCancelBtnText(3), "CANCEL");
    EXPECT_EQ(CallJniUtil::getCgvBtnText(3), "CGV");
    EXPECT_EQ(CallJniUtil::getConfirmText(3), "");
    EXPECT_FALSE(CallJniUtil::isShowCgvBtn(3));
    EXPECT_FALSE(CallJniUtil::isFree(3));
    EXPECT_FALSE(CallJniUtil::isNeedComAgain(3));
    EXPECT_EQ(CallJniUtil::ispaySMSOk(), 1);
    CallJniUtil::payItem(3);  // starts nothing, and nothing breaks
    CallJniUtil::showPurchasePage(3);
    CallJniUtil::payForCgv();
    CallJniUtil::payForSMS();
}

TEST_F(BridgeTest, PayResultCodes) {
    CallJniUtil::setHost(std::make_shared<ShopHost>());
    std::vector<std::string> notes;
    CallJniUtil::setResultNoteMaker([&](const std::string& t) { notes.push_back(t); });
    watch(ev::kUpdateDiamond);
    // A plain layer under the waiting tag takes the waiting screen's place: a result has to remove
    // it by tag, even when the payment failed.
    auto waiting = eng::Layer::create();
    scene->addChild(waiting, 1, CallJniUtil::kWaitingTag);
    const int before = data().getDiamond();

    CallJniUtil::payResult(4, 0, false);  // 0 is a failure
    EXPECT_EQ(data().getDiamond(), before);
    EXPECT_EQ(notes, std::vector<std::string>{"des 4/0"});
    EXPECT_EQ(scene->getChildByTag(CallJniUtil::kWaitingTag), nullptr);

    CallJniUtil::payResult(4, 1, true);  // silent success: credited, no note
    EXPECT_EQ(data().getDiamond(), before + 400);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_EQ(postedCount(ev::kUpdateDiamond), 1);

    // Code 2 counts as a success like 1: product 3 adds 300 to the 400 already credited, and the
    // note uses state 4.
    CallJniUtil::payResult(3, 2, false);
    EXPECT_EQ(data().getDiamond(), before + 700);
    EXPECT_EQ(notes.back(), "des 3/4");
    // Reading the save back shows the credit was written, not just held in memory.
    UserDataManager::getInstance().loadUserData();
    EXPECT_EQ(data().getDiamond(), before + 700);
}

TEST_F(BridgeTest, ProductDialogWaitsForTheHomeScreen) {
    std::vector<int> opened;
    CallJniUtil::setPurchaseDialogMaker([&](int id) {
        opened.push_back(id);
        scene->addChild(BuyDiamondLayer::create(id));
    });
    // Before the home screen is ready the request opens nothing and pauses nothing, yet its
    // exit-on-cancel flag is stored at once.
    CallJniUtil::showProductDialog(5, true);
    EXPECT_TRUE(g_GameInfo.exitOnCancel);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(director().isPaused());
    g_GameInfo.homeReady = true;
    CallJniUtil::showProductDialog(5, false);
    EXPECT_FALSE(g_GameInfo.exitOnCancel);
    // A single entry: the request turned away earlier was not queued and opened later.
    EXPECT_EQ(opened, std::vector<int>{5});
    EXPECT_TRUE(director().isPaused()) << "paused while the dialog is up";
}

TEST_F(BridgeTest, BackFromTheHostClosesTheTaggedDialog) {
    CallJniUtil::handBackBtn();  // nothing open: nothing happens
    EXPECT_FALSE(director().hasEnded());

    auto dialog = eng::Layer::create();
    scene->addChild(dialog, 1, CallJniUtil::kProductDialogTag);
    // Paused by hand, as an open dialog would leave the game, so that the resume done by the back
    // call can be seen.
    director().pause();
    CallJniUtil::setExitOnCancel(false);
    CallJniUtil::handBackBtn();
    EXPECT_EQ(scene->getChildByTag(CallJniUtil::kProductDialogTag), nullptr);
    EXPECT_FALSE(director().isPaused());

    scene->addChild(eng::Layer::create(), 1, CallJniUtil::kProductDialogTag);
    CallJniUtil::setExitOnCancel(true);
    CallJniUtil::handBackBtn();
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(BridgeTest, AnalyticsLinesWithoutAHost) {
    CallJniUtil::sendEvent("level_enter", CallJniUtil::levelJson(12));
    CallJniUtil::sendAddProperty("upgrade_pet_level", 1);
    using Line = std::pair<std::string, std::string>;
    // The property's integer arrives as the string "1", and the lines come out in the order they
    // were sent.
    EXPECT_EQ(analyticsLines(),
              (std::vector<Line>{{"level_enter", "{\"level_num\":12}"}, {"upgrade_pet_level", "1"}}));
}

}  // namespace
