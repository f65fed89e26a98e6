/*
 * Checks what the game's sound layer sends on to the audio interface. The fixture swaps in a
 * recorder that writes each playback call down as text, and the tests drive GameSound and compare
 * that list, so a switched-off sound shows as a missing entry. GameSound takes its on and off
 * flags when it is built, so it is destroyed before each test and built again on first use. The
 * previous audio object is put back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/resources/FileUtils.h"
#include "game/core/GameSound.h"
#include "game/data/UserDataManager.h"

namespace {

// Writes down every call that reaches the audio interface.
class RecordingAudio : public eng::NullAudio {
public:
    // Keeps a reference to the fixture's list, so the list must outlive the recorder. TearDown
    // ensures this by putting the old audio back while the fixture still exists.
    explicit RecordingAudio(std::vector<std::string>& calls) : calls_(calls) {}
    void playBackgroundMusic(const std::string& path, bool loop) override {
        calls_.push_back("music " + path + (loop ? " loop" : " once"));
        // Passed on after recording, so the base class still sees the music calls as it would
        // without the recorder.
        NullAudio::playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic() override { calls_.push_back("stop music"); NullAudio::stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { calls_.push_back("pause music"); NullAudio::pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { calls_.push_back("resume music"); NullAudio::resumeBackgroundMusic(); }
    // Every effect gets the number 1, so handles cannot tell two effects apart here.
    // std::to_string writes six decimals, which is why the expected text has 1.000000 for a pitch
    // of 1.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        calls_.push_back("effect " + path + (loop ? " loop " : " once ") + std::to_string(pitch) + " " +
                         std::to_string(pan) + " " + std::to_string(gain));
        return 1;
    }
    void stopAllEffects() override { calls_.push_back("stop effects"); }

private:
    std::vector<std::string>& calls_;
};

struct GameSoundTest : ::testing::Test {
    std::vector<std::string> calls;
    std::unique_ptr<eng::Audio> old;
    void SetUp() override {
        // One folder per test: ctest runs each test in its own process, side by side.
        eng::FileUtils::getInstance().setWritablePath(
            std::string(VELMORA_BINARY_DIR "/test_home/game_sound_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/");
        old = eng::Audio::setInstance(std::make_unique<RecordingAudio>(calls));
        // Dropped after the recorder is in place, so the GameSound built next starts out with the
        // recorder as its audio.
        GameSound::destroyInstance();
    }
    void TearDown() override {
        // GameSound goes first, while the recorder is still installed, and only then does the old
        // audio return.
        GameSound::destroyInstance();
        eng::Audio::setInstance(std::move(old));
    }
};

}  // namespace

TEST_F(GameSoundTest, BuildingSetsHalfMusicVolumeAndPassesPlaybackThrough) {
    GameSound* s = GameSound::getInstance();
    EXPECT_FLOAT_EQ(s->getBackMusicVolume(), 0.5f);
    EXPECT_EQ(s, GameSound::getInstance());
    s->playMusic("sound/home_bg.mp3", true);
    s->playEffect("sound/click_btn.mp3", false);
    s->pauseMusic();
    s->startPlayMusic();
    s->resumeMusic();
    s->stopPlayMusic();
    s->stopAllEffect();
    // startPlayMusic and resumeMusic both arrive as "resume music", hence the pair. Setting the
    // volume leaves no entry because the recorder does not override it.
    std::vector<std::string> want = {"music sound/home_bg.mp3 loop",
                                     "effect sound/click_btn.mp3 once 1.000000 0.000000 1.000000",
                                     "pause music", "resume music", "resume music", "stop music", "stop effects"};
    EXPECT_EQ(calls, want);
}

TEST_F(GameSoundTest, MusicSwitchedOffPlaysNothingAndSwitchingOnStartsNothingByItself) {
    GameSound* s = GameSound::getInstance();
    s->setMusicIsOpen(false);
    s->playMusic("sound/fight_bg.mp3", true);
    EXPECT_TRUE(calls.empty());
    // The track refused while music was off is not remembered, so the list stays empty until
    // playMusic is called again.
    s->setMusicIsOpen(true);
    EXPECT_TRUE(calls.empty());
    s->playMusic("sound/fight_bg.mp3", true);
    EXPECT_EQ(calls, std::vector<std::string>{"music sound/fight_bg.mp3 loop"});
}

TEST_F(GameSoundTest, EffectsSwitchedOffNeverReachTheAudioInterface) {
    GameSound* s = GameSound::getInstance();
    s->setEffectIsOpen(false);
    s->playEffect("sound/get_coin.mp3", false);
    s->playEffect("sound/light.mp3", true);
    EXPECT_TRUE(calls.empty());
    // Switching music off leaves running music alone.
    s->playMusic("sound/home_bg.mp3", true);
    // The flag only decides about later playMusic calls. Had it stopped the running track, a "stop
    // music" entry would follow the first one.
    s->setMusicIsOpen(false);
    EXPECT_EQ(calls, std::vector<std::string>{"music sound/home_bg.mp3 loop"});
}

TEST_F(GameSoundTest, FlagsAreCopiedFromTheSaveRecordWhenBuilt) {
    UserDataManager& data = UserDataManager::getInstance();
    for (bool on : {false, true}) {
        data.setMusicOn(on);
        // The two flags always get opposite values, so mixing them up would fail in both rounds.
        data.setEffectOn(!on);
        GameSound::destroyInstance();
        EXPECT_EQ(GameSound::getInstance()->getMusicIsOpen(), on);
        EXPECT_EQ(GameSound::getInstance()->getEffectIsOpen(), !on);
    }
    // The last round leaves effects off in the shared record, so they are switched on again.
    data.setEffectOn(true);
}
