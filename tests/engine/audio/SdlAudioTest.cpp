// The SDL_mixer audio on SDL's dummy driver: files are really loaded, so
// missing and broken sounds are reported while nothing is heard.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/SdlAudio.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

// A sound the content generator made (Ogg Vorbis, as the game ships them).
std::string generated(const std::string& name) {
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that
    // cannot be opened gives an empty string, which the size check reports.
    std::ifstream in(std::string(VELMORA_ASSET_DIR) + "/sound/" + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 100u) << name;
    return bytes;
}

// Gives each test a scratch asset folder with two real sounds and a broken one, and an audio
// opened on it. The files are stored as .ogg while the tests ask for .mp3, so the installed
// AssetResolver has to map the names.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("sound/click_btn.ogg", generated("click_btn.ogg"));
        dir_.write("sound/home_bg.ogg", generated("home_bg.ogg"));
        // Begins with the Ogg page marker, so the file looks like Ogg at first but fails when it
        // is decoded.
        dir_.write("sound/broken.ogg", "OggSjunk that no decoder reads");
        FileUtils::getInstance().setAssetRoot(dir_.str());
        AssetResolver::install();
        audio_ = createSdlAudio();
    }
    void TearDown() override {
        // The audio goes first, while the files and name mapping it was opened with are still in
        // place. The global FileUtils is then put back so that later tests see the old root.
        audio_.reset();
        FileUtils::getInstance().setNameMapper(nullptr);
        FileUtils::getInstance().setAssetRoot(oldRoot_);
    }
    testsupport::ScratchDir dir_{"audio"};
    // Initialised when the fixture is built, before SetUp changes the asset root, so it holds the
    // value to restore.
    std::string oldRoot_ = FileUtils::getInstance().getAssetRoot();
    std::unique_ptr<Audio> audio_;
};

TEST_F(MixerAudio, EffectsPlayStopAndReportBadFilesOnce) {
    testsupport::LogCapture log;
    audio_->preloadEffect("sound/click_btn.mp3");
    unsigned a = audio_->playEffect("sound/click_btn.mp3", true, 1.0f, -0.5f, 0.8f);
    // Both sounds come from the same file, but each play must get an id of its own, so that
    // stopEffect can end one without the other.
    unsigned b = audio_->playEffect("sound/click_btn.mp3", false, 1.5f, 0.0f, 1.0f);  // re-pitched copy
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    audio_->stopEffect(a);
    audio_->stopAllEffects();
    audio_->unloadEffect("sound/click_btn.mp3");
    EXPECT_NE(audio_->playEffect("sound/click_btn.mp3"), 0u);  // loads again after an unload
    EXPECT_TRUE(log.lines.empty()) << log.all();

    // Bad files are asked for three times, and every play must return 0 while the log gets only
    // one line for each file.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio_->playEffect("sound/missing.mp3"), 0u);
        EXPECT_EQ(audio_->playEffect("sound/broken.mp3"), 0u);
    }
    int missing = 0, broken = 0;
    for (const auto& l : log.lines) {
        // The comparison adds 0 or 1 to the count. The line must give both the name that was asked
        // for and the full .ogg path that was tried.
        missing += l.find("missing file: sound/missing.mp3") != std::string::npos &&
                   l.find(dir_.file("sound/missing.ogg")) != std::string::npos;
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
    // Kept until after the check for an empty log, since this request is meant to write to it.
    audio_->playBackgroundMusic("sound/none.mp3", true);
    EXPECT_TRUE(log.contains("missing file: sound/none.mp3"));
}

}  // namespace
}  // namespace eng
