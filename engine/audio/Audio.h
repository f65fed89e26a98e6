#pragma once
// The simple audio interface: one background-music channel and any number
// of short effects. The game reaches it through Audio::getInstance(); the
// program installs the SDL_mixer implementation at start-up, and until then
// (and in tests) a silent one answers. Paths are asset names ("sound/x.mp3")
// that go through the asset resolver.

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Audio {
public:
    virtual ~Audio() = default;

    // Starts `path` as background music, replacing what is playing.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the music; its data stays loaded for the next play.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // 0..1, clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void preloadBackgroundMusic(const std::string& path) = 0;

    // Plays an effect; answers an id for stopEffect, 0 when nothing plays
    // (switched off, missing file, no free channel, no device). `pitch` 1 is
    // the recorded speed, `pan` -1 (left) .. 1 (right), `gain` 0..1.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    unsigned playEffect(const std::string& path, bool loop = false) { return playEffect(path, loop, 1.0f, 0.0f, 1.0f); }
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Loads the effect now so the first play does not stall a frame.
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Master volume of all effects, 0..1, clamped.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // The installed implementation (a silent one until something else is set).
    static Audio& getInstance();
    // Installs `audio` (nullptr puts the silent one back) and answers the
    // previous one, so tests can swap in a recorder and restore.
    static std::unique_ptr<Audio> setInstance(std::unique_ptr<Audio> audio);
};

// Plays nothing, but keeps the volumes and the music state so callers that
// read them back see what they set.
class NullAudio : public Audio {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override { musicPlaying_ = false; musicPaused_ = false; }
    void pauseBackgroundMusic() override { if (musicPlaying_) musicPaused_ = true; }
    void resumeBackgroundMusic() override { musicPaused_ = false; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void preloadBackgroundMusic(const std::string&) override {}

    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    using Audio::playEffect;
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

// An audio whose opening (`open`, run once on a thread of its own) takes
// place while the program goes on: opening a sound device can take a tenth
// of a second, which the first frames need not wait for. Every call waits
// until it is open, then goes to the opened one; if no thread can be
// started, it opens at once.
std::unique_ptr<Audio> openAudioInBackground(std::function<std::unique_ptr<Audio>()> open);

// Clamps a volume to 0..1 (NaN reads as 0).
float clampVolume(float volume);

}  // namespace eng
