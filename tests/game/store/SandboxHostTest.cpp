// The sandbox shop answers the bridge from its catalogue and pays later
// through the game's entry point, as a real host would.

#include <gtest/gtest.h>

#include "game/app/GameEvents.h"
#include "game/store/CallJniUtil.h"
#include "game/store/SandboxHost.h"
#include "../ui/fight/ScreenFixture.h"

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

}  // namespace
