// The settings as the player uses them on the map: the music and sound
// switches with their pictures, the steering marker, and the host's
// text-message button.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "game/store/CallJniUtil.h"
#include "engine/ui/Text.h"
#include "game/ui/SaveFailTip.h"
#include "game/ui/progress/QuitGameLayer.h"
#include "game/ui/progress/SettingLayer.h"
#include "PopupFixture.h"

namespace {

// A host whose text-message payment is offered or not, counting openings.
class SmsHost : public HostApp {
public:
    // The optional carries three answers: empty when the host does not reply, 0 when payment is
    // not offered, 1 when it is. The tests below use all three.
    explicit SmsHost(std::optional<int> offered) : offered_(offered) {}
    std::optional<int> ispaySMSOk() override { return offered_; }
    bool payForSMS() override {
        ++opened;
        return true;
    }
    int opened = 0;

private:
    std::optional<int> offered_;
};

class SettingLayerTest : public popuptest::PopupFixture {
protected:
    // The host is set through a static call and outlives the test, so a plain one goes back in
    // first. Otherwise the next test would start with this test's SmsHost. The base teardown then
    // drops the scene and the kept pop-ups.
    void TearDown() override {
        CallJniUtil::setHost(std::make_shared<NoHostApp>());
        PopupFixture::TearDown();
    }
    // The found button is dereferenced at once, so the tag must belong to a Button in the layer's
    // layout.
    static eng::ui::Button& button(SettingLayer& layer, int tag) {
        return *eng::ui::findByTag<eng::ui::Button>(&layer, tag);
    }
    // Gives the frame name shown right now, or an empty string when the button has no picture, so
    // a missing picture fails a comparison instead of crashing.
    static std::string picture(SettingLayer& layer, int tag) {
        const auto& frame = button(layer, tag).currentPicture();
        return frame ? frame->name : "";
    }
    static float markerX(SettingLayer& layer) { return eng::ui::findByTag<eng::Sprite>(&layer, 107)->getPositionX(); }
    static constexpr int kLeft = 100, kEffect = 104, kMusic = 105, kClose = 106, kSms = 108;
};

// The first two checks compare the whole sound list, so both the order and the absence of any
// further sound matter: the click comes first, then the change to the music.
TEST_F(SettingLayerTest, MusicOffStopsTheMapMusicAndOnRestartsIt) {
    auto& settings = *open(SettingLayer::create());
    EXPECT_EQ(picture(settings, kMusic), "fight_layer/music_on.png");

    tap(button(settings, kMusic));
    EXPECT_EQ(sounds, (std::vector<std::string>{popuptest::kClick, "stop music"}));
    EXPECT_FALSE(UserDataManager::getInstance().isMusicOn());
    EXPECT_FALSE(GameSound::getInstance()->getMusicIsOpen());
    EXPECT_EQ(picture(settings, kMusic), "fight_layer/music_off.png");

    sounds.clear();
    tap(button(settings, kMusic));
    EXPECT_EQ(sounds, (std::vector<std::string>{popuptest::kClick, "music sound/choose_level_bg.mp3"}));
    EXPECT_TRUE(UserDataManager::getInstance().isMusicOn());
    EXPECT_EQ(picture(settings, kMusic), "fight_layer/music_on.png");

    // The third tap turns the music off again. Reloading then replaces the values in memory with
    // the stored ones, so the check passes only if the tap itself wrote the save.
    tap(button(settings, kMusic));
    UserDataManager::getInstance().loadUserData();
    EXPECT_FALSE(UserDataManager::getInstance().isMusicOn()) << "saved at once";
}

// The click is judged by the state before the tap: switching off still clicks once, switching on
// does not.
TEST_F(SettingLayerTest, TheEffectsClickIsHeardOnlyWhenEffectsWereOn) {
    auto& settings = *open(SettingLayer::create());
    struct Step { bool onAfter; size_t clicks; const char* picture; };
    const Step steps[] = {
        {false, 1, "fight_layer/sound_off.png"},  // heard, then silence
        {true, 0, "fight_layer/sound_on.png"},    // switched back on silently
        {false, 1, "fight_layer/sound_off.png"},
    };
    // One layer goes through all steps, each starting from what the last one left. The table must
    // therefore keep alternating, and it ends with effects off for the checks below.
    for (const Step& s : steps) {
        sounds.clear();
        tap(button(settings, kEffect));
        EXPECT_EQ(clicks(), s.clicks);
        EXPECT_EQ(UserDataManager::getInstance().isEffectOn(), s.onAfter);
        EXPECT_EQ(GameSound::getInstance()->getEffectIsOpen(), s.onAfter);
        EXPECT_EQ(picture(settings, kEffect), s.picture);
    }
    sounds.clear();
    tap(button(settings, kLeft));
    tap(button(settings, kClose));
    EXPECT_EQ(clicks(), 0u) << "with effects off every button is silent";
    // The reference outlives the closing because open() keeps a shared pointer. A null parent
    // shows that the silent close button still did its work.
    EXPECT_EQ(settings.getParent(), nullptr);
}

TEST_F(SettingLayerTest, TheMarkerSitsOnTheChosenDotAndIsThereOnReopening) {
    struct Case { int dot; int ratio; float x; };
    // The dots lie 135 apart: ratio 0 at 245, 1 at 245 + 135 = 380, 2 at 245 + 270 = 515. Each
    // case picks another ratio than the one before, so a marker that stays put fails.
    for (Case c : {Case{102, 2, 515}, Case{100, 0, 245}, Case{101, 1, 380}}) {
        auto& settings = *open(SettingLayer::create());
        tap(button(settings, c.dot));
        EXPECT_EQ(UserDataManager::getInstance().getMoveRatio(), c.ratio);
        EXPECT_FLOAT_EQ(markerX(settings), c.x);
        tap(button(settings, kClose));
        EXPECT_EQ(settings.getParent(), nullptr);

        UserDataManager::getInstance().loadUserData();  // kept across a restart too
        auto& again = *open(SettingLayer::create());
        EXPECT_FLOAT_EQ(markerX(again), c.x) << "dot " << c.dot;
        tap(button(again, kClose));
    }
}

TEST_F(SettingLayerTest, TheTextMessageButtonShowsOnlyWhenTheHostOffersIt) {
    // This layer is never shown; it only supplies the switches' height without the payment button.
    // The check after it makes sure the two heights differ, or the later comparisons could not
    // tell moved switches from unmoved ones.
    CallJniUtil::setHost(std::make_shared<SmsHost>(0));
    auto layoutOnly = SettingLayer::create();
    const float layoutY = button(*layoutOnly, kMusic).getPositionY();
    EXPECT_NE(layoutY, SettingLayer::kSwitchYWithSMS);

    // Not offered, and no host answering at all (the bridge's fallback says
    // 1 there, but there is nothing to pay through): hidden, switches stay.
    for (std::optional<int> answer : {std::optional<int>(0), std::optional<int>()}) {
        SCOPED_TRACE(answer ? "not offered" : "no answer");
        CallJniUtil::setHost(std::make_shared<SmsHost>(answer));
        auto& settings = *open(SettingLayer::create());
        EXPECT_FALSE(button(settings, kSms).isVisible());
        EXPECT_FLOAT_EQ(button(settings, kMusic).getPositionY(), layoutY);
        EXPECT_FLOAT_EQ(button(settings, kEffect).getPositionY(), layoutY);
        tap(button(settings, kClose));
    }

    // The test holds its own pointer to the host so that it can read the counter after the tap.
    auto host = std::make_shared<SmsHost>(1);
    CallJniUtil::setHost(host);
    auto& settings = *open(SettingLayer::create());
    EXPECT_TRUE(button(settings, kSms).isVisible());
    EXPECT_FLOAT_EQ(button(settings, kMusic).getPositionY(), SettingLayer::kSwitchYWithSMS);
    EXPECT_FLOAT_EQ(button(settings, kEffect).getPositionY(), SettingLayer::kSwitchYWithSMS);
    // Closing the earlier pop-ups made clicks too; they are dropped so that the count covers the
    // payment button alone.
    sounds.clear();
    tap(button(settings, kSms));
    EXPECT_EQ(host->opened, 1);
    EXPECT_EQ(clicks(), 1u);
    tap(button(settings, kClose));
}

}  // namespace

namespace {

// A setting the folder will not take: the player is told once, on top of
// the screen, without being stopped; later failures keep quiet, and the
// setting is written as soon as the folder takes files again.
TEST_F(SettingLayerTest, ASettingThatCannotBeSavedIsToldOnceOnScreen) {
    SaveFailTip::install();
    // The tip comes once a run, and other tests share the process, so it is made ready again here.
    SaveFailTip::rearm();
    // Only the opening of a file fails, with a read-only error; a code of 0 lets the other steps
    // through. The hook is static and stays in force until it is cleared below.
    eng::FileUtils::setWriteFaultHook([](eng::FileUtils::WriteStep step, const std::string&, size_t) {
        return eng::FileUtils::WriteFault{step == eng::FileUtils::WriteStep::Open ? EROFS : 0};
    });
    auto& settings = *open(SettingLayer::create());
    tap(button(settings, kMusic));
    // The tip is looked up on the map scene itself, not inside the settings pop-up.
    auto* tip = map->getChildByTag(SaveFailTip::kTag);
    ASSERT_NE(tip, nullptr) << "no tip after a failed save";
    EXPECT_EQ(tip->getLocalZOrder(), SaveFailTip::kZOrder);
    bool saysIt = false;
    for (const eng::NodePtr& child : tip->getChildren())
        if (auto* text = dynamic_cast<eng::ui::Text*>(child.get()))
            saysIt = saysIt || text->getString() == UserDataManager::getInstance().getStringTextByKey("tip_str_[11]");
    EXPECT_TRUE(saysIt);

    // The screen below still answers taps, and a second failure adds nothing.
    tap(button(settings, kEffect));
    // The switch changes in memory although the save fails, so the setting holds for the running
    // game.
    EXPECT_FALSE(UserDataManager::getInstance().isEffectOn());
    // Time passes as frames at 60 a second; the extra 0.2 seconds adds about 12 frames past the
    // end of the fade.
    seconds(SaveFailTip::kShowSeconds + SaveFailTip::kFadeSeconds + 0.2f);
    EXPECT_EQ(map->getChildByTag(SaveFailTip::kTag), nullptr) << "the tip goes by itself";
    // This tap turns the music back on, with the save still failing. The last tap below therefore
    // turns it off again.
    tap(button(settings, kMusic));
    EXPECT_EQ(map->getChildByTag(SaveFailTip::kTag), nullptr) << "once a run";
    // Builds a new dialog on each call, so its text reflects how saving stands at that moment.
    auto quitText = [] {
        auto quit = QuitGameLayer::create();
        return eng::ui::findByTag<eng::ui::Text>(quit.get(), 100)->getString();
    };
    EXPECT_EQ(quitText(), UserDataManager::getInstance().getStringTextByKey("tip_str_[12]"))
        << "the quit dialog must not promise a saved game";

    // With the hook gone, a single tap on the music switch must also store the effects switch,
    // whose own save failed earlier. The reload below checks both.
    eng::FileUtils::setWriteFaultHook(nullptr);
    tap(button(settings, kMusic));
    EXPECT_EQ(quitText(), UserDataManager::getInstance().getStringTextByKey("tip_str_[8]"));
    UserDataManager::getInstance().loadUserData();
    EXPECT_FALSE(UserDataManager::getInstance().isMusicOn());
    EXPECT_FALSE(UserDataManager::getInstance().isEffectOn());
    // The handler is static as well and would otherwise still be called by failed saves in later
    // tests.
    UserDataManager::setSaveFailedHandler(nullptr);
}

}  // namespace
