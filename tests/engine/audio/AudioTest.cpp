#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

TEST(Audio, SilentByDefaultAndSwappable) {
    struct Recorder : NullAudio {
        int plays = 0;
        unsigned playEffect(const std::string&, bool, float, float, float) override { return ++plays; }
        using NullAudio::playEffect;
    };
    auto* rec = new Recorder;
    auto old = Audio::setInstance(std::unique_ptr<Audio>(rec));
    EXPECT_EQ(Audio::getInstance().playEffect("sound/click_btn.mp3"), 1u);
    EXPECT_EQ(rec->plays, 1);
    auto back = Audio::setInstance(std::move(old));
    EXPECT_EQ(back.get(), rec);
    EXPECT_EQ(Audio::getInstance().playEffect("sound/click_btn.mp3"), 0u);
}

TEST(Audio, NullAudioKeepsVolumesAndMusicState) {
    NullAudio a;
    struct Case {
        float in, out;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{NAN, 0.0f}}) {
        a.setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), c.out) << c.in;
        a.setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(a.getEffectsVolume(), c.out) << c.in;
    }
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.pauseBackgroundMusic();
    a.resumeBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());  // resuming never starts music
    a.playBackgroundMusic("sound/home_bg.mp3", true);
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.resumeBackgroundMusic();
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.stopBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace eng
