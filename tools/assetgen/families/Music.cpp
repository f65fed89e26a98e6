// The three music loops: a gentle waltz-like home theme, a bouncy map
// tune and a driving fight track. Each is a few bars of chords, bass,
// arpeggio and a melody drawn from the chord tones, rendered with wrapped
// tails so the end flows back into the start without a seam.

#include <algorithm>
#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "../kit/Audio.h"
#include "../kit/Vorbis.h"
#include "../kit/Rng.h"
#include "Families.h"

namespace assetgen {

namespace {

struct Chord {
    int root;                 // midi note of the root (around C3)
    std::vector<int> tones;   // semitones above the root
};

struct Song {
    std::string name;
    double bpm;
    int bars;
    std::vector<Chord> progression;  // one chord per bar, cycled
    std::vector<int> scale;          // melody scale (midi notes)
    bool drums;
    bool busyArp;                    // sixteenths instead of eighths
    Wave lead;
    double swing;
};

// The loop in stereo: every part is placed somewhere between the speakers
// (-1 left .. 1 right, equal power), wrapped round the loop's end.
struct StereoMix {
    Sound left, right;

    explicit StereoMix(double seconds) : left(seconds), right(seconds) {}
    void add(const Sound& s, double at, double gain, double pan) {
        double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
        left.mix(s, at, gain * std::cos(angle) * M_SQRT2, true);
        right.mix(s, at, gain * std::sin(angle) * M_SQRT2, true);
    }
};

// A chord held for `seconds`, one detuned saw of each tone a little to the
// left, the other a little to the right, so the pad sounds wide.
void pad(StereoMix& out, const Chord& c, double seconds, double at, double gain) {
    for (double detune : {0.997, 1.003}) {
        Sound s(seconds + 0.6);
        for (int t : c.tones) s.mix(tone(Wave::Saw, midiToHz(c.root + 12 + t) * detune, seconds, {0.25, 0.3, 0.8, 0.5}, 0.12), 0);
        lowPass(s, 0.06);
        out.add(s, at, gain, detune < 1 ? -0.45 : 0.45);
    }
}

Sound kick() {
    Sound s = tone(Wave::Sine, 130, 0.22, {0.001, 0.2, 0.0, 0.02}, 1.0, 42);
    return s;
}

Sound snare(uint64_t seed) {
    Sound n = tone(Wave::Noise, 1, 0.14, {0.001, 0.13, 0.0, 0.02}, 0.6, 0, seed);
    Sound low = n;
    lowPass(low, 0.25);
    for (size_t i = 0; i < n.samples.size(); ++i) n.samples[i] -= low.samples[i] * 0.6f;
    n.mix(tone(Wave::Triangle, 190, 0.08, {0.001, 0.07, 0.0, 0.01}, 0.5), 0);
    return n;
}

Sound hat(uint64_t seed) {
    Sound n = tone(Wave::Noise, 1, 0.035, {0.001, 0.03, 0.0, 0.01}, 0.35, 0, seed);
    Sound low = n;
    lowPass(low, 0.4);
    for (size_t i = 0; i < n.samples.size(); ++i) n.samples[i] -= low.samples[i];
    return n;
}

StereoMix render(const Song& song) {
    double beat = 60.0 / song.bpm;
    double bar = beat * 4;
    StereoMix music(bar * song.bars);
    Rng rng(song.name);

    // A two-bar motif of scale steps, repeated with small changes, keeps the
    // melody singable rather than random.
    std::vector<int> motif;
    for (int i = 0; i < 8; ++i) motif.push_back(rng.between(-2, 2));
    int degree = static_cast<int>(song.scale.size()) / 2;

    for (int b = 0; b < song.bars; ++b) {
        const Chord& c = song.progression[b % song.progression.size()];
        double t0 = b * bar;
        pad(music, c, bar, t0, 0.8);
        // bass: root on 1 and 3, fifth on the off-beats
        for (int k = 0; k < 4; ++k) {
            int note = c.root - 12 + (k % 2 ? 7 : 0);
            music.add(tone(Wave::Triangle, midiToHz(note), beat * 0.8, {0.005, 0.15, 0.6, 0.08}, 0.55), t0 + k * beat,
                      1.0, 0.0);
        }
        // arpeggio through the chord tones
        int steps = song.busyArp ? 16 : 8;
        double step = bar / steps;
        for (int k = 0; k < steps; ++k) {
            int t = c.tones[k % c.tones.size()] + (k / static_cast<int>(c.tones.size())) % 2 * 12;
            double at = t0 + k * step + ((k % 2) ? song.swing * step : 0);
            music.add(tone(Wave::Triangle, midiToHz(c.root + 24 + t), step * 0.9, {0.002, step * 0.8, 0.1, 0.05}, 0.18),
                      at, 1.0, k % 2 ? 0.35 : -0.35);
        }
        // melody: quarter and eighth notes along the motif, landing on chord tones
        int half = b % 2;
        for (int k = 0; k < 4; ++k) {
            int m = motif[(half * 4 + k) % motif.size()];
            if (b % 8 >= 6) m = -m;  // the answer phrase turns the motif over
            degree = std::clamp(degree + m, 0, static_cast<int>(song.scale.size()) - 1);
            int note = song.scale[degree];
            bool rest = (k == 3 && b % 4 == 3);
            if (rest) continue;
            double len = (k == 3 || b % 4 == 3) ? beat * 0.95 : beat * 0.7;
            Sound n = tone(song.lead, midiToHz(note), len, {0.01, 0.1, 0.7, 0.12}, 0.32);
            // a touch of vibrato-free echo gives the lead some space
            music.add(n, t0 + k * beat, 1.0, 0.1);
            if (k == 1 && rng.unit() < 0.5) {
                int passing = song.scale[std::clamp(degree + 1, 0, static_cast<int>(song.scale.size()) - 1)];
                music.add(tone(song.lead, midiToHz(passing), beat * 0.35, {0.01, 0.1, 0.6, 0.08}, 0.25),
                          t0 + k * beat + beat * 0.5, 1.0, 0.1);
            }
        }
        if (song.drums) {
            for (int k = 0; k < 4; ++k) {
                music.add(kick(), t0 + k * beat, k % 2 ? 0.6 : 0.9, 0.0);
                if (k % 2) music.add(snare(static_cast<uint64_t>(b * 4 + k)), t0 + k * beat, 0.7, -0.1);
            }
            for (int k = 0; k < 8; ++k)
                music.add(hat(static_cast<uint64_t>(100 + b * 8 + k)), t0 + k * beat / 2, 0.8, 0.3);
        } else {
            // a soft shaker keeps time in the calm themes
            for (int k = 0; k < 4; ++k)
                music.add(hat(static_cast<uint64_t>(300 + b * 4 + k)), t0 + k * beat + beat / 2, 0.35, 0.3);
        }
    }
    // The echo answers a little later on the right than on the left.
    echo(music.left, beat * 0.75, 0.25, true);
    echo(music.right, beat * 1.0, 0.25, true);
    float peak = 0;
    for (const Sound* side : {&music.left, &music.right})
        for (float v : side->samples) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (Sound* side : {&music.left, &music.right})
            for (float& v : side->samples) v *= 0.8f / peak;
    return music;
}

std::vector<int> majorScale(int tonic) {
    std::vector<int> s;
    for (int o = 0; o < 2; ++o)
        for (int step : {0, 2, 4, 5, 7, 9, 11}) s.push_back(tonic + o * 12 + step);
    s.push_back(tonic + 24);
    return s;
}

std::vector<int> minorScale(int tonic) {
    std::vector<int> s;
    for (int o = 0; o < 2; ++o)
        for (int step : {0, 2, 3, 5, 7, 8, 10}) s.push_back(tonic + o * 12 + step);
    s.push_back(tonic + 24);
    return s;
}

}  // namespace

void makeMusic(Assets& out) {
    const std::vector<int> major = {0, 4, 7}, minor = {0, 3, 7};
    const Song songs[] = {
        {"home_bg", 92, 16, {{48, major}, {45, minor}, {41, major}, {43, major}}, majorScale(72), false, false,
         Wave::Sine, 0.0},
        {"choose_level_bg", 108, 16, {{41, major}, {38, minor}, {46, major}, {48, major}}, majorScale(77), false, true,
         Wave::Triangle, 0.15},
        {"fight_bg", 140, 20, {{45, minor}, {41, major}, {48, major}, {43, major}}, minorScale(69), true, true,
         Wave::Square, 0.0},
    };
    // Stereo Ogg Vorbis at 44.1 kHz, about 96 kbit/s; the three loops are
    // rendered and encoded side by side, the longest job of the generator.
    std::vector<std::future<std::string>> encoded;
    for (const auto& song : songs)
        encoded.push_back(std::async(std::launch::async, [&song] {
            StereoMix mix = render(song);
            return vorbisStereo(mix.left, mix.right, 96000);
        }));
    for (size_t i = 0; i < encoded.size(); ++i) out.file("sound/" + songs[i].name + ".ogg", encoded[i].get());
}

}  // namespace assetgen
