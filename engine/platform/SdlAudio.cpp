/*
 * Plays music and sound effects through SDL_mixer, caching loaded files by path. The constructor
 * opens the device, on the silent driver if need be, and device_ records whether that worked;
 * without it the loaders leave null entries and nothing plays. playEffect gets its samples from
 * chunkFor, which makes a resampled copy for another pitch and keeps it in the same map as the
 * original. The id it returns is tied to a mixer channel through channelIds_, which stopEffect
 * searches.
 */
#include "engine/platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace eng {
namespace {

constexpr int kChannels = 32;

// Has no destructor to free the chunk, so an entry must go through freeEffect before it is erased.
// Mix_FreeChunk leaves the samples of a re-pitched copy alone; they go with the vector.
struct Effect {
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> pitched;  // samples of a re-pitched copy (chunk points into it)
};

class SdlAudio : public Audio {
public:
    SdlAudio() {
        if (!open()) {
            // No sound card: keep going on SDL's silent driver, so sounds
            // are still loaded and a broken file is still reported.
            logOnce(std::string("no audio device (") + Mix_GetError() + "); the game plays silently");
            // A hint, not the environment: this may run beside the main thread.
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            if (!open()) {
                logOnce(std::string("no audio at all (") + Mix_GetError() + ")");
                return;
            }
        }
        device_ = true;
        Mix_AllocateChannels(kChannels);
        channelIds_.assign(kChannels, 0);
        int freq = 0, chans = 0;
        Uint16 fmt = 0;
        // The device may have settled on other settings than those asked for, and repitch has to
        // know how the loaded samples are laid out.
        Mix_QuerySpec(&freq, &fmt, &chans);
        format_ = fmt;
        deviceChannels_ = chans;
    }

    ~SdlAudio() override {
        if (!device_) return;
        // Playback stops first, since the mixer reads chunks and music from its own thread, and
        // everything is freed while the mixer is still open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, e] : effects_) freeEffect(e);
        for (auto& [path, m] : music_)
            if (m) Mix_FreeMusic(m);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playBackgroundMusic(const std::string& path, bool loop) override {
        Mix_Music* m = loadMusic(path);
        // Set before the check for a null track: without a device these flags are all that
        // isBackgroundMusicPlaying has to answer from.
        playing_ = true;
        paused_ = false;
        if (!m) return;
        Mix_VolumeMusic(toMixer(musicVolume_));
        if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) logOnce("cannot play music " + path + ": " + Mix_GetError());
    }
    void stopBackgroundMusic() override {
        playing_ = paused_ = false;
        if (device_) Mix_HaltMusic();
    }
    void pauseBackgroundMusic() override {
        if (playing_) paused_ = true;
        if (device_) Mix_PauseMusic();
    }
    void resumeBackgroundMusic() override {
        paused_ = false;
        if (device_) Mix_ResumeMusic();
    }
    bool isBackgroundMusicPlaying() const override {
        if (!device_) return playing_ && !paused_;
        // SDL_mixer counts paused music as playing, so the pause is asked for separately.
        return Mix_PlayingMusic() && !Mix_PausedMusic();
    }
    void setBackgroundMusicVolume(float v) override {
        musicVolume_ = clampVolume(v);
        if (device_) Mix_VolumeMusic(toMixer(musicVolume_));
    }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void preloadBackgroundMusic(const std::string& path) override { loadMusic(path); }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        Mix_Chunk* chunk = chunkFor(path, pitch);
        if (!chunk) return 0;
        // Channel -1 takes the first free one; with all of them busy the call gives -1 and the
        // sound is dropped.
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= static_cast<int>(channelIds_.size())) return 0;
        // The effects volume is mixed in only here, so a later setEffectsVolume doesn't reach
        // sounds already playing. With gain and effects volume both 0.5, the channel gets a
        // quarter of 128, which is 32.
        Mix_Volume(ch, toMixer(clampVolume(gain) * effectsVolume_));
        float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        // Panning only turns down the far side: pan 0.5 gives left 128 and right 255, and the
        // centre leaves both at 255.
        auto left = static_cast<Uint8>(p <= 0 ? 255 : std::lround(255 * (1 - p)));
        auto right = static_cast<Uint8>(p >= 0 ? 255 : std::lround(255 * (1 + p)));
        // Always set: a reused channel keeps the panning of its last sound.
        Mix_SetPanning(ch, left, right);
        unsigned id = ++nextId_;
        // 0 means that nothing was played, so the counter skips it when it wraps.
        if (id == 0) id = ++nextId_;
        channelIds_[static_cast<size_t>(ch)] = id;
        return id;
    }
    void stopEffect(unsigned id) override {
        if (!device_ || id == 0) return;
        // A channel keeps its id after its sound has ended, hence the test that it still plays.
        // Reuse gives the channel a new id, so an old id can't stop the sound that came after.
        for (size_t ch = 0; ch < channelIds_.size(); ++ch)
            if (channelIds_[ch] == id && Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
    }
    void stopAllEffects() override {
        if (device_) Mix_HaltChannel(-1);
    }
    void pauseAllEffects() override {
        if (device_) Mix_Pause(-1);
    }
    void resumeAllEffects() override {
        if (device_) Mix_Resume(-1);
    }
    void preloadEffect(const std::string& path) override { chunkFor(path, 1.0f); }
    void unloadEffect(const std::string& path) override {
        for (auto it = effects_.begin(); it != effects_.end();) {
            // Re-pitched copies are stored under the path plus "@" and the pitch in hundredths, so
            // they go together with the original.
            if (it->first == path || it->first.rfind(path + "@", 0) == 0) {
                freeEffect(it->second);
                it = effects_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void setEffectsVolume(float v) override { effectsVolume_ = clampVolume(v); }
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    // Leaves its hold on the audio subsystem released on failure, so the constructor's second try
    // initialises it anew with the driver hint in place.
    static bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    static int toMixer(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

    // The full path, or "" (the miss is logged once by FileUtils).
    static std::string locate(const std::string& path) {
        std::string full = FileUtils::getInstance().fullPathForFilename(path);
        if (full.empty()) FileUtils::getInstance().getDataFromFile(path);
        return full;
    }

    void freeEffect(Effect& e) {
        if (!e.chunk) return;
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == e.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(e.chunk);
        e.chunk = nullptr;
    }

    Mix_Music* loadMusic(const std::string& path) {
        if (auto it = music_.find(path); it != music_.end()) return it->second;
        std::string full = locate(path);
        Mix_Music* m = nullptr;
        if (!full.empty() && device_) {
            m = Mix_LoadMUS(full.c_str());
            if (!m) logOnce("cannot load music " + path + " (" + full + "): " + Mix_GetError());
        }
        // Failures are remembered so they are reported once, not every scene.
        music_[path] = m;
        return m;
    }

    Mix_Chunk* chunkFor(const std::string& path, float pitch) {
        Mix_Chunk* base = loadChunk(path);
        // A pitch within 0.001 of 1, or one that isn't finite, uses the file's own samples; a
        // failed load is passed on as null.
        if (!base || !std::isfinite(pitch) || std::fabs(pitch - 1.0f) < 1e-3f) return base;
        pitch = std::clamp(pitch, 0.25f, 4.0f);
        // Rounding to hundredths limits how many copies pile up: 1.501 and 1.504 both end in
        // "@150" and share the copy made first.
        std::string key = path + "@" + std::to_string(static_cast<int>(std::lround(pitch * 100)));
        if (auto it = effects_.find(key); it != effects_.end()) return it->second.chunk;
        Effect& e = effects_[key];
        repitch(*base, pitch, e);
        return e.chunk;
    }

    Mix_Chunk* loadChunk(const std::string& path) {
        if (auto it = effects_.find(path); it != effects_.end()) return it->second.chunk;
        // The entry is made before loading, so a failure stays behind as null and isn't tried
        // again until unloadEffect removes it.
        Effect& e = effects_[path];
        std::string full = locate(path);
        if (!full.empty() && device_) {
            e.chunk = Mix_LoadWAV(full.c_str());
            if (!e.chunk) logOnce("cannot load sound " + path + " (" + full + "): " + Mix_GetError());
        }
        return e.chunk;
    }

    // Pitch by resampling: SDL_mixer has no pitch control of its own.
    void repitch(const Mix_Chunk& base, float pitch, Effect& out) {
        // The loop below reads 16-bit samples in native byte order. After either early return the
        // chunk stays null, and playEffect answers 0.
        if (format_ != AUDIO_S16SYS || deviceChannels_ <= 0) return;
        const auto* src = reinterpret_cast<const Sint16*>(base.abuf);
        const size_t chans = static_cast<size_t>(deviceChannels_);
        const size_t frames = base.alen / (2 * chans);
        const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
        if (frames < 2 || outFrames == 0) return;
        out.pitched.resize(outFrames * chans * 2);
        auto* dst = reinterpret_cast<Sint16*>(out.pitched.data());
        // Each output frame blends the two source frames around its position. At pitch 1.5, 44100
        // frames become 29400, and output frame 1 lies at position 1.5, an even mix of source
        // frames 1 and 2. The limits on i0 and i1 keep the last frames from reading past the end.
        for (size_t i = 0; i < outFrames; ++i) {
            double pos = static_cast<double>(i) * pitch;
            auto i0 = std::min(static_cast<size_t>(pos), frames - 1);
            size_t i1 = std::min(i0 + 1, frames - 1);
            double t = pos - static_cast<double>(i0);
            for (size_t c = 0; c < chans; ++c)
                dst[i * chans + c] = static_cast<Sint16>(src[i0 * chans + c] * (1 - t) + src[i1 * chans + c] * t);
        }
        out.chunk = Mix_QuickLoad_RAW(out.pitched.data(), static_cast<Uint32>(out.pitched.size()));
    }

    bool device_ = false;
    Uint16 format_ = 0;
    int deviceChannels_ = 0;
    std::map<std::string, Effect> effects_;
    std::map<std::string, Mix_Music*> music_;
    std::vector<unsigned> channelIds_;
    unsigned nextId_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};

// The thread the program started on (static initialisation runs there).
const std::thread::id kStartThread = std::this_thread::get_id();

}  // namespace

std::unique_ptr<Audio> createSdlAudio() {
    auto audio = std::make_unique<SdlAudio>();
    // SDL keeps data per thread (its error text) and lets it go only on
    // threads it made itself: one of ours that opened the device hands it
    // back here, or every run ends with it leaked.
    if (std::this_thread::get_id() != kStartThread) SDL_TLSCleanup();
    return audio;
}

}  // namespace eng
