// The SDL_mixer audio on SDL's dummy driver: files are really loaded, so
// missing and broken sounds are reported while nothing is heard.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/platform/SdlAudio.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

// A short 16-bit mono tone as a WAV file.
std::string wav(int frames) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string data;
    for (int i = 0; i < frames; ++i)
        le(data, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.2))), 2);
    std::string s = "RIFF";
    le(s, static_cast<uint32_t>(36 + data.size()), 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);       // PCM
    le(s, 1, 2);       // mono
    le(s, 22050, 4);   // rate
    le(s, 44100, 4);   // bytes a second
    le(s, 2, 2);       // block
    le(s, 16, 2);      // bits
    s += "data";
    le(s, static_cast<uint32_t>(data.size()), 4);
    return s + data;
}

class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("sound/click_btn.wav", wav(2000));
        dir_.write("sound/home_bg.wav", wav(20000));
        dir_.write("sound/broken.wav", "RIFF????WAVEjunk");
        FileUtils::getInstance().setAssetRoot(dir_.str());
        AssetResolver::install();
        audio_ = createSdlAudio();
    }
    void TearDown() override {
        audio_.reset();
        FileUtils::getInstance().setNameMapper(nullptr);
        FileUtils::getInstance().setAssetRoot(oldRoot_);
    }
    testsupport::ScratchDir dir_{"audio"};
    std::string oldRoot_ = FileUtils::getInstance().getAssetRoot();
    std::unique_ptr<Audio> audio_;
};

TEST_F(MixerAudio, EffectsPlayStopAndReportBadFilesOnce) {
    testsupport::LogCapture log;
    audio_->preloadEffect("sound/click_btn.mp3");
    unsigned a = audio_->playEffect("sound/click_btn.mp3", true, 1.0f, -0.5f, 0.8f);
    unsigned b = audio_->playEffect("sound/click_btn.mp3", false, 1.5f, 0.0f, 1.0f);  // re-pitched copy
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    audio_->stopEffect(a);
    audio_->stopAllEffects();
    audio_->unloadEffect("sound/click_btn.mp3");
    EXPECT_NE(audio_->playEffect("sound/click_btn.mp3"), 0u);  // loads again after an unload
    EXPECT_TRUE(log.lines.empty()) << log.all();

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio_->playEffect("sound/missing.mp3"), 0u);
        EXPECT_EQ(audio_->playEffect("sound/broken.mp3"), 0u);
    }
    int missing = 0, broken = 0;
    for (const auto& l : log.lines) {
        missing += l.find("missing file: sound/missing.mp3") != std::string::npos &&
                   l.find(dir_.file("sound/missing.wav")) != std::string::npos;
        broken += l.find("cannot load sound sound/broken.mp3") != std::string::npos;
    }
    EXPECT_EQ(missing, 1) << log.all();
    EXPECT_EQ(broken, 1) << log.all();
}

TEST_F(MixerAudio, MusicPlaysPausesResumesAndStops) {
    testsupport::LogCapture log;
    audio_->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), 0.5f);
    audio_->playBackgroundMusic("sound/home_bg.mp3", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("sound/home_bg.mp3", false);  // still loaded after a stop
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.lines.empty()) << log.all();
    audio_->playBackgroundMusic("sound/none.mp3", true);
    EXPECT_TRUE(log.contains("missing file: sound/none.mp3"));
}

}  // namespace
}  // namespace eng
