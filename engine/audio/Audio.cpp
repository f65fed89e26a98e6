#include "engine/audio/Audio.h"

namespace eng {
namespace {
std::unique_ptr<Audio>& installed() {
    static std::unique_ptr<Audio> audio = std::make_unique<NullAudio>();
    return audio;
}
}  // namespace

Audio& Audio::getInstance() { return *installed(); }

std::unique_ptr<Audio> Audio::setInstance(std::unique_ptr<Audio> audio) {
    std::unique_ptr<Audio> old = std::move(installed());
    installed() = audio ? std::move(audio) : std::make_unique<NullAudio>();
    return old;
}

float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

void NullAudio::playBackgroundMusic(const std::string&, bool) {
    musicPlaying_ = true;
    musicPaused_ = false;
}

void NullAudio::setBackgroundMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
void NullAudio::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

}  // namespace eng
