// The sandbox shop answers the bridge from its catalogue and pays later
// through the game's entry point, as a real host would.

#include <gtest/gtest.h>

#include "game/core/GameEvents.h"
#include "game/store/CallJniUtil.h"
#include "game/store/SandboxHost.h"
#include "support/ScreenFixture.h"
#include "support/LogCapture.h"

namespace {

class SandboxTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        sandbox = std::make_shared<SandboxHost>();
        CallJniUtil::setHost(sandbox);
        CallJniUtil::setResultNoteMaker([this](const std::string& t) { notes.push_back(t); });
    }
    void TearDown() override {
        CallJniUtil::setResultNoteMaker({});
        CallJniUtil::setHost(std::make_shared<NoHostApp>());
        sandbox.reset();
        ScreenFixture::TearDown();
    }
    std::shared_ptr<SandboxHost> sandbox;
    std::vector<std::string> notes;
};

TEST_F(SandboxTest, CatalogueAnswersForItsProductsOnly) {
    ASSERT_TRUE(sandbox->loaded());
    for (int id = 3; id <= 6; ++id) {
        EXPECT_GT(CallJniUtil::getPayCount(id), 1) << id;
        EXPECT_NE(CallJniUtil::getItemPrice(id), "99,99") << id;
    }
    EXPECT_EQ(CallJniUtil::getPayCount(9), 1);  // unknown product: the fallback
    EXPECT_EQ(CallJniUtil::getItemPrice(9), "99,99");
    EXPECT_TRUE(CallJniUtil::isNeedComAgain(5));
    EXPECT_FALSE(CallJniUtil::getConfirmText(5).empty());
}

TEST_F(SandboxTest, PaymentsAnswerAfterADelay) {
    const int before = data().getDiamond();
    const int pack = CallJniUtil::getPayCount(3);
    CallJniUtil::payItem(3);
    frames(1);
    EXPECT_EQ(data().getDiamond(), before);
    frames(60);
    EXPECT_EQ(data().getDiamond(), before + pack);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], CallJniUtil::getPayDes(3, 4));

    // Product 6 is set to be declined: nothing credited, the host's text shown.
    CallJniUtil::payItem(6);
    frames(61);
    EXPECT_EQ(data().getDiamond(), before + pack);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], "The payment was declined.");
}

// Numbers that do not fit the catalogue's whole-number fields make it
// malformed: the shop falls back to its defaults instead of forcing them.
TEST_F(SandboxTest, NumbersOutOfRangeMakeTheCatalogueMalformed) {
    const char* cases[] = {
        R"({"delayFrames": 1e300, "products": []})",
        R"({"smsOk": -1e300, "products": []})",
        R"({"products": [{"id": 1e19, "diamonds": 5}]})",
        R"({"products": [{"id": 3, "diamonds": 3e10}]})",
        R"({"products": [{"id": 3, "diamonds": 2.5}]})",
        R"({"products": [{"id": 3, "fail": "yes"}]})",
        R"({"products": [{"diamonds": 5}]})",
    };
    testsupport::ScratchDir assets{"catalogue"};
    eng::FileUtils::getInstance().setAssetRoot(assets.str());
    for (const char* text : cases) {
        testsupport::LogCapture logs;
        assets.write(SandboxHost::kCatalogueFile, text);
        SandboxHost host;
        EXPECT_FALSE(host.loaded()) << text;
        EXPECT_FALSE(host.getPayCount(3)) << text;  // the bridge answers its fallback
        EXPECT_TRUE(logs.contains(SandboxHost::kCatalogueFile, "malformed")) << text << "\n" << logs.all();
    }
    eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
}

}  // namespace
