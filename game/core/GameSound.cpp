/*
 * Lets new music and effects through only while their switch is on, and passes pausing, stopping
 * and volume straight to the engine's audio. The switches come from gameSoundInitialFlags when the
 * singleton is first requested.
 */
#include "game/core/GameSound.h"

#include <memory>

#include "engine/audio/Audio.h"

namespace {
std::unique_ptr<GameSound> g_instance;
}

GameSound* GameSound::getInstance() {
    if (!g_instance) g_instance.reset(new GameSound());
    return g_instance.get();
}

void GameSound::destroyInstance() { g_instance.reset(); }

// Also sets the music volume to half, so building the singleton again resets a volume set earlier.
GameSound::GameSound() {
    GameSoundFlags flags = gameSoundInitialFlags();
    musicIsOpen_ = flags.musicOn;
    effectIsOpen_ = flags.effectOn;
    eng::Audio::getInstance().setBackgroundMusicVolume(0.5f);
}

// A request made while music is off is dropped, not remembered; switching music on later needs a
// new call.
void GameSound::playMusic(const std::string& path, bool loop) {
    if (musicIsOpen_) eng::Audio::getInstance().playBackgroundMusic(path, loop);
}

void GameSound::playEffect(const std::string& path, bool loop) {
    if (effectIsOpen_) eng::Audio::getInstance().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void GameSound::pauseMusic() { eng::Audio::getInstance().pauseBackgroundMusic(); }
// Does not look at the music switch, unlike playMusic.
void GameSound::resumeMusic() { eng::Audio::getInstance().resumeBackgroundMusic(); }
void GameSound::startPlayMusic() { resumeMusic(); }
void GameSound::stopPlayMusic() { eng::Audio::getInstance().stopBackgroundMusic(); }
void GameSound::stopAllEffect() { eng::Audio::getInstance().stopAllEffects(); }

void GameSound::setBackMusicVolume(float volume) { eng::Audio::getInstance().setBackgroundMusicVolume(volume); }
float GameSound::getBackMusicVolume() const { return eng::Audio::getInstance().getBackgroundMusicVolume(); }
