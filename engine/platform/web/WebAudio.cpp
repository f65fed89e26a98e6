// The audio facade over Web Audio. Files are decoded by the browser off the
// page's thread where it can (decodeAudioData), else here (WAVE, Ogg
// Vorbis), and handed to the page's script (web/pre.js) as sample buffers;
// the script plays them on two buses, music and effects. Until the player
// first touches the page the browser keeps the sound off; the script turns
// it on at that touch.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/web/SoundDecode.h"
#include "engine/platform/web/WebImage.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LateContent.h"

EM_JS(int, velmora_audio_available, (), { return Module.velmora.audio.available() ? 1 : 0; });
EM_JS(int, velmora_audio_buffer, (const float* planar, int frames, int channels, int rate), {
    return Module.velmora.audio.makeBuffer(planar, frames, channels, rate);
});
EM_JS(int, velmora_audio_native, (), { return Module.velmora.audio.decodesFiles() ? 1 : 0; });
EM_JS(int, velmora_audio_decode_file, (const char* bytes, int size, const char* name), {
    return Module.velmora.audio.decodeFile(bytes, size, UTF8ToString(name));
});
EM_JS(void, velmora_audio_music_play, (int buffer, int loop), { Module.velmora.audio.playMusic(buffer, !!loop); });
EM_JS(void, velmora_audio_music_stop, (), { Module.velmora.audio.stopMusic(); });
EM_JS(void, velmora_audio_music_pause, (), { Module.velmora.audio.pauseMusic(); });
EM_JS(void, velmora_audio_music_resume, (), { Module.velmora.audio.resumeMusic(); });
EM_JS(int, velmora_audio_music_playing, (), { return Module.velmora.audio.musicPlaying() ? 1 : 0; });
EM_JS(void, velmora_audio_music_volume, (float v), { Module.velmora.audio.setMusicVolume(v); });
EM_JS(int, velmora_audio_effect_play, (int buffer, int loop, float pitch, float pan, float gain), {
    return Module.velmora.audio.playEffect(buffer, !!loop, pitch, pan, gain);
});
EM_JS(void, velmora_audio_effect_stop, (int voice), { Module.velmora.audio.stopEffect(voice); });
EM_JS(void, velmora_audio_effects_stop, (), { Module.velmora.audio.stopAllEffects(); });
EM_JS(void, velmora_audio_effects_pause, (), { Module.velmora.audio.pauseAllEffects(); });
EM_JS(void, velmora_audio_effects_resume, (), { Module.velmora.audio.resumeAllEffects(); });
EM_JS(void, velmora_audio_buffer_free, (int buffer), { Module.velmora.audio.freeBuffer(buffer); });

namespace eng {
namespace {

class WebAudio : public Audio {
public:
    WebAudio() : device_(velmora_audio_available() != 0) {
        if (!device_) logOnce("no Web Audio in this browser; the game plays silently");
        // Music asked for before its file had arrived starts once it has.
        arrival_ = LateContent::get().addArrivalHandler([this] {
            if (!lateMusic_.empty() && playing_ && !paused_) playBackgroundMusic(std::string(lateMusic_), lateLoop_);
        });
    }

    ~WebAudio() override {
        LateContent::get().removeArrivalHandler(arrival_);
        if (!device_) return;
        velmora_audio_effects_stop();
        velmora_audio_music_stop();
        for (auto& [path, id] : buffers_)
            if (id > 0) velmora_audio_buffer_free(id);
    }

    void playBackgroundMusic(const std::string& path, bool loop) override {
        lateMusic_.clear();
        if (stillComing(path)) {
            if (device_) velmora_audio_music_stop();
            lateMusic_ = path;
            lateLoop_ = loop;
            playing_ = true;
            paused_ = false;
            return;
        }
        int b = bufferFor(path);
        playing_ = true;
        paused_ = false;
        if (b > 0) velmora_audio_music_play(b, loop);
        else if (device_) velmora_audio_music_stop();
    }
    void stopBackgroundMusic() override {
        playing_ = paused_ = false;
        lateMusic_.clear();
        if (device_) velmora_audio_music_stop();
    }
    void pauseBackgroundMusic() override {
        if (playing_) paused_ = true;
        if (device_) velmora_audio_music_pause();
    }
    void resumeBackgroundMusic() override {
        paused_ = false;
        if (!lateMusic_.empty()) {
            if (LateContent::get().arrived()) playBackgroundMusic(std::string(lateMusic_), lateLoop_);
            return;
        }
        if (device_) velmora_audio_music_resume();
    }
    bool isBackgroundMusicPlaying() const override {
        if (!device_) return playing_ && !paused_;
        return playing_ && !paused_ && velmora_audio_music_playing() != 0;
    }
    void setBackgroundMusicVolume(float v) override {
        musicVolume_ = clampVolume(v);
        if (device_) velmora_audio_music_volume(musicVolume_);
    }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void preloadBackgroundMusic(const std::string& path) override { bufferFor(path); }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        int b = bufferFor(path);
        if (b <= 0) return 0;
        float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        float rate = std::isfinite(pitch) ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
        int voice = velmora_audio_effect_play(b, loop, rate, p, clampVolume(gain) * effectsVolume_);
        return voice > 0 ? static_cast<unsigned>(voice) : 0;
    }
    void stopEffect(unsigned id) override {
        if (device_ && id != 0) velmora_audio_effect_stop(static_cast<int>(id));
    }
    void stopAllEffects() override {
        if (device_) velmora_audio_effects_stop();
    }
    void pauseAllEffects() override {
        if (device_) velmora_audio_effects_pause();
    }
    void resumeAllEffects() override {
        if (device_) velmora_audio_effects_resume();
    }
    void preloadEffect(const std::string& path) override { bufferFor(path); }
    void unloadEffect(const std::string& path) override {
        auto it = buffers_.find(path);
        if (it == buffers_.end()) return;
        if (it->second > 0) velmora_audio_buffer_free(it->second);
        buffers_.erase(it);
    }
    void setEffectsVolume(float v) override { effectsVolume_ = clampVolume(v); }
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    // A file of the content still on its way (the page's second package):
    // not there yet, but no fault either.
    static bool stillComing(const std::string& path) {
        return !LateContent::get().arrived() && FileUtils::getInstance().fullPathForFilename(path).empty();
    }

    // The page's buffer for a sound, 0 when it cannot be had. Failures are
    // remembered so a broken file is reported once, not at every play.
    int bufferFor(const std::string& path) {
        if (auto it = buffers_.find(path); it != buffers_.end()) return it->second;
        if (stillComing(path)) return 0;  // asked for again once it is there
        int id = 0;
        FileUtils& files = FileUtils::getInstance();
        std::string full = files.fullPathForFilename(path);
        if (full.empty()) {
            files.getDataFromFile(path);  // logs the miss once, with the path
        } else if (auto bytes = FileUtils::readFile(full); bytes && device_ && nativeDecoding()) {
            // The browser decodes it on a thread of its own; the sound plays
            // once it is ready (music asked for before then starts then).
            id = velmora_audio_decode_file(bytes->data(), static_cast<int>(bytes->size()), path.c_str());
        } else if (bytes) {
            web::Pcm pcm;
            std::string error;
            // A music loop takes a while to decode: the browser has its turn first.
            web::giveTurnIfBusy();
            if (!web::decodeSound(*bytes, pcm, error)) {
                logOnce("cannot load sound " + path + " (" + full + "): " + error);
            } else if (device_ && pcm.frames > 0) {
                id = velmora_audio_buffer(pcm.planar.data(), static_cast<int>(pcm.frames), pcm.channels, pcm.rate);
                if (id <= 0) logOnce("cannot load sound " + path + ": the browser refused its samples");
            }
        } else {
            logOnce("cannot load sound " + path + " (" + full + "): cannot read the file");
        }
        buffers_[path] = id;
        return id;
    }

    bool nativeDecoding() {
        if (native_ < 0) native_ = velmora_audio_native();
        return native_ != 0;
    }

    bool device_;
    int arrival_ = 0;
    std::string lateMusic_;  // asked for before its file arrived
    bool lateLoop_ = false;
    int native_ = -1;  // whether the browser decodes the files (unknown until the first)
    std::map<std::string, int> buffers_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace

// The program asks the platform layer for its audio by this name; in the
// browser build it is Web Audio.
std::unique_ptr<Audio> createSdlAudio() { return std::make_unique<WebAudio>(); }

}  // namespace eng
