#pragma once
// Sound synthesis of the kit: a mono sample buffer, a few voices and
// envelopes, and the 16-bit PCM WAV writer (kit/Vorbis.h writes Ogg Vorbis).

#include <cstdint>
#include <string>
#include <vector>

#include "Rng.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

struct Sound {
    std::vector<float> samples;

    explicit Sound(double seconds = 0) : samples(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
    // Mixes `other` in at `at` seconds; with `wrap` the tail past the end
    // comes back in at the start (seamless loops).
    void mix(const Sound& other, double at, double gain = 1.0, bool wrap = false);
    // Scales so the loudest sample sits at `peak`.
    void normalise(double peak = 0.89);
    // Short fades against clicks at both ends.
    void fadeEnds(double seconds = 0.004);
    std::string wav() const;
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

double midiToHz(double note);

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.1;
    // Level at time t of a note held for `held` seconds.
    double at(double t, double held) const;
};

// One note of a simple voice; `slideTo` glides the pitch over the note.
Sound tone(Wave wave, double hz, double held, const Envelope& env, double gain = 1.0, double slideToHz = 0,
           uint64_t seed = 1);
// A first-order low-pass over the buffer (0 < amount <= 1, smaller is
// darker). `amount` is the filter's step at 22050 Hz, the rate the sounds
// were first voiced at; it is converted, so the cut-off stays where it was.
void lowPass(Sound& s, double amount);
// Feedback echo.
void echo(Sound& s, double delaySeconds, double feedback, bool wrap = false);

}  // namespace assetgen
