#include "engine/audio/Audio.h"

#include <future>
#include <system_error>
#include <thread>

namespace eng {
namespace {
// A function-local static is built on first use, so other static objects may ask for audio during
// start-up.
std::unique_ptr<Audio>& installed() {
    static std::unique_ptr<Audio> audio = std::make_unique<NullAudio>();
    return audio;
}
}  // namespace

Audio& Audio::getInstance() { return *installed(); }

// The caller owns the returned audio; references obtained from getInstance earlier still point to
// it and end with it.
std::unique_ptr<Audio> Audio::setInstance(std::unique_ptr<Audio> audio) {
    std::unique_ptr<Audio> old = std::move(installed());
    installed() = audio ? std::move(audio) : std::make_unique<NullAudio>();
    return old;
}

namespace {

class AudioOpening : public Audio {
public:
    explicit AudioOpening(std::function<std::unique_ptr<Audio>()> open) {
        // Shared with the thread, so the promise outlives this constructor until the result has
        // been set.
        auto promise = std::make_shared<std::promise<std::unique_ptr<Audio>>>();
        opened_ = promise->get_future();
        try {
            // Captures a copy of open, which leaves the original usable in the catch below if the
            // thread cannot start.
            std::thread([promise, open] { promise->set_value(open()); }).detach();
        } catch (const std::system_error&) {
            // With audio_ set here, audio() never touches opened_, whose promise will not be
            // fulfilled.
            audio_ = open();
            if (!audio_) audio_ = std::make_unique<NullAudio>();
        }
    }
    // Closed where it was made (the main thread), after its opening.
    ~AudioOpening() override { audio(); }

    void playBackgroundMusic(const std::string& path, bool loop) override { audio().playBackgroundMusic(path, loop); }
    void stopBackgroundMusic() override { audio().stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { audio().pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { audio().resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const override { return audio().isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override { audio().setBackgroundMusicVolume(volume); }
    float getBackgroundMusicVolume() const override { return audio().getBackgroundMusicVolume(); }
    void preloadBackgroundMusic(const std::string& path) override { audio().preloadBackgroundMusic(path); }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        return audio().playEffect(path, loop, pitch, pan, gain);
    }
    using Audio::playEffect;
    void stopEffect(unsigned id) override { audio().stopEffect(id); }
    void stopAllEffects() override { audio().stopAllEffects(); }
    void pauseAllEffects() override { audio().pauseAllEffects(); }
    void resumeAllEffects() override { audio().resumeAllEffects(); }
    void preloadEffect(const std::string& path) override { audio().preloadEffect(path); }
    void unloadEffect(const std::string& path) override { audio().unloadEffect(path); }
    void setEffectsVolume(float volume) override { audio().setEffectsVolume(volume); }
    float getEffectsVolume() const override { return audio().getEffectsVolume(); }

private:
    // A future's get() works only once, so its result is kept in audio_. The members are mutable
    // because const getters may be the first to wait. There is no lock, so calls must come from
    // one thread.
    Audio& audio() const {
        if (!audio_) {
            audio_ = opened_.get();
            if (!audio_) audio_ = std::make_unique<NullAudio>();
        }
        return *audio_;
    }

    mutable std::future<std::unique_ptr<Audio>> opened_;
    mutable std::unique_ptr<Audio> audio_;
};

}  // namespace

std::unique_ptr<Audio> openAudioInBackground(std::function<std::unique_ptr<Audio>()> open) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Runs on the caller and passes on a null result, which setInstance turns into a NullAudio.
    return open();  // no threads in the browser build
#else
    return std::make_unique<AudioOpening>(std::move(open));
#endif
}

float clampVolume(float volume) {
    // Written as a negated test because every comparison with NaN is false: NaN and -0.5 both give
    // 0.
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

void NullAudio::playBackgroundMusic(const std::string&, bool) {
    musicPlaying_ = true;
    // Starting music also ends a pause, so isBackgroundMusicPlaying answers true afterwards.
    musicPaused_ = false;
}

void NullAudio::setBackgroundMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
void NullAudio::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

}  // namespace eng
