#pragma once
// The single front for all sound: one looping background music and short
// effects through the engine's audio interface, silently dropping what the
// player switched off in the settings.

namespace eng { class Audio; }

#include <string>

// The saved music and effect switches, read once when GameSound is built.
struct GameSoundFlags {
    bool musicOn = true;
    bool effectOn = true;
};
GameSoundFlags gameSoundInitialFlags();

class GameSound {
public:
    static GameSound* getInstance();

    // Only when music is switched on: starts `path`, replacing the current music.
    void playMusic(const std::string& path, bool loop);
    // Only when effects are switched on: pitch 1.0, pan 0.0, gain 1.0.
    void playEffect(const std::string& path, bool loop);
    void pauseMusic();
    void resumeMusic();
    void startPlayMusic();  // the same as resumeMusic
    void stopPlayMusic();   // the music's data stays loaded
    void stopAllEffect();

    // Flags only: what is already playing keeps playing (or stays silent).
    void setMusicIsOpen(bool open) { musicIsOpen_ = open; }
    void setEffectIsOpen(bool open) { effectIsOpen_ = open; }
    bool getMusicIsOpen() const { return musicIsOpen_; }
    bool getEffectIsOpen() const { return effectIsOpen_; }

    void setBackMusicVolume(float volume);
    float getBackMusicVolume() const;

    // Drops the singleton so the next getInstance reads the flags afresh (tests).
    static void destroyInstance();

private:
    GameSound();
    bool musicIsOpen_;
    bool effectIsOpen_;
};
