/*
 * Tests the audio interface without a sound device: swapping the global instance, opening an audio
 * on another thread, and the bookkeeping of the silent NullAudio. Small recorders derived from
 * NullAudio return recognisable ids, so a test can tell which object a call reached.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace eng {
namespace {

TEST(Audio, SilentByDefaultAndSwappable) {
    struct Recorder : NullAudio {
        int plays = 0;
        unsigned playEffect(const std::string&, bool, float, float, float) override { return ++plays; }
        using NullAudio::playEffect;
    };
    // The raw pointer only watches the recorder. Ownership goes to Audio and comes back through
    // the second setInstance, so rec stays valid until back is destroyed.
    auto* rec = new Recorder;
    auto old = Audio::setInstance(std::unique_ptr<Audio>(rec));
    EXPECT_EQ(Audio::getInstance().playEffect("sound/click_btn.mp3"), 1u);
    EXPECT_EQ(rec->plays, 1);
    auto back = Audio::setInstance(std::move(old));
    EXPECT_EQ(back.get(), rec);
    EXPECT_EQ(Audio::getInstance().playEffect("sound/click_btn.mp3"), 0u);
}

// The device opens on a thread of its own; the calls wait for it and then
// reach it, and an opening that gives nothing leaves a silent audio.
TEST(Audio, OpenedInTheBackgroundCallsWaitForTheOpenedOne) {
    struct Recorder : NullAudio {
        unsigned playEffect(const std::string&, bool, float, float, float) override { return 7; }
        using NullAudio::playEffect;
    };
    const std::thread::id main = std::this_thread::get_id();
    // Atomic because the opener writes it on its own thread while the test reads it on this one.
    std::atomic<bool> elsewhere{false};
    auto audio = openAudioInBackground([&]() -> std::unique_ptr<Audio> {
        elsewhere = std::this_thread::get_id() != main;
        // The delay makes it likely that the call below arrives before the device is open, so its
        // result of 7 shows that it waited.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::make_unique<Recorder>();
    });
    EXPECT_EQ(audio->playEffect("sound/click_btn.mp3"), 7u);
    EXPECT_TRUE(elsewhere);
    audio->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.25f);

    // An opener that returns null must still give a usable object: effects return id 0, yet the
    // music state is tracked as in NullAudio.
    auto none = openAudioInBackground([] { return std::unique_ptr<Audio>(); });
    EXPECT_EQ(none->playEffect("sound/click_btn.mp3"), 0u);
    none->playBackgroundMusic("sound/home_bg.mp3", true);
    EXPECT_TRUE(none->isBackgroundMusicPlaying());
}

TEST(Audio, NullAudioKeepsVolumesAndMusicState) {
    NullAudio a;
    struct Case {
        float in, out;
    };
    // Volumes are held to 0..1, so -1 becomes 0 and 3 becomes 1. NaN must come out as 0; a plain
    // std::clamp would let it through, since comparisons with NaN are false.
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
