/*
 * Builds sounds as float samples at kSampleRate and turns them into WAV bytes. tone makes a single
 * note by multiplying an oscillator by an Envelope; notes are mixed into a longer buffer and may
 * then be filtered, echoed, scaled and faded in place. Samples may go beyond -1..1 while mixing,
 * and wav clips whatever is still outside, so normalise belongs after the last step that adds
 * level.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// The buffer does not grow: without wrap, samples falling outside it are dropped.
void Sound::mix(const Sound& o, double at, double gain, bool wrap) {
    long start = static_cast<long>(at * kSampleRate);
    long n = static_cast<long>(samples.size());
    for (size_t i = 0; i < o.samples.size(); ++i) {
        long j = start + static_cast<long>(i);
        // The double modulo also handles a negative start, as % keeps the sign in C++: with n =
        // 100, position -3 becomes 97.
        if (wrap && n > 0) j = ((j % n) + n) % n;
        if (j < 0 || j >= n) continue;
        samples[j] += static_cast<float>(o.samples[i] * gain);
    }
}

void Sound::normalise(double peak) {
    float m = 0;
    for (float v : samples) m = std::max(m, std::fabs(v));
    // A silent or empty buffer has no peak to scale by and would cause a division by zero.
    if (m <= 0) return;
    float k = static_cast<float>(peak / m);
    for (float& v : samples) v *= k;
}

void Sound::fadeEnds(double seconds) {
    // At most half the buffer, so the two fades do not overlap. The default 0.004 s gives 176
    // samples.
    size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

std::string Sound::wav() const {
    std::string out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (float v : samples) {
        int s = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        put16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return out;
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// With the default values and held = 0.5, t = 0.055 is halfway through the decay and gives 0.8; t
// = 0.55 is halfway through the release and gives 0.3.
double Envelope::at(double t, double held) const {
    if (t < 0) return 0;
    if (t < held) {
        if (t < attack) return t / attack;
        double d = t - attack;
        if (d < decay) return 1.0 - (1.0 - sustain) * (d / decay);
        return sustain;
    }
    // Takes the level just before the release; held + 1 sends the inner call into the held branch,
    // so it recurses once. A note let go during its attack thus fades from the level it had
    // reached, without a jump.
    double level = at(std::min(held, held - 1e-9), held + 1);
    double r = t - held;
    if (r >= release) return 0;
    return level * (1.0 - r / release);
}

Sound tone(Wave wave, double hz, double held, const Envelope& env, double gain, double slideToHz, uint64_t seed) {
    Sound s(held + env.release);
    Rng rng(seed);
    double phase = 0;
    double total = held + env.release;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = hz;
        // Glides by equal ratios, as pitch is heard: from 440 to 880 the midpoint is about 622 Hz.
        // Zero or less means no glide.
        if (slideToHz > 0) f = hz * std::pow(slideToHz / hz, std::min(1.0, t / total));
        // Adding up the phase instead of computing it from t keeps the wave unbroken while f
        // changes.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        double v = 0;
        switch (wave) {
            case Wave::Sine: v = std::sin(2 * M_PI * phase); break;
            case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
            case Wave::Square: v = phase < 0.5 ? 0.6 : -0.6; break;
            case Wave::Saw: v = (2 * phase - 1) * 0.6; break;
            case Wave::Noise: v = rng.range(-1, 1); break;
        }
        s.samples[i] = static_cast<float>(v * env.at(t, held) * gain);
    }
    return s;
}

void lowPass(Sound& s, double amount) {
    // Two steps at 44100 Hz must close the same gap as one at 22050: 0.75 becomes 0.5, and 0.5 *
    // 0.5 leaves the same quarter.
    amount = 1.0 - std::pow(1.0 - std::clamp(amount, 0.0, 1.0), 22050.0 / kSampleRate);
    double y = 0;
    for (float& v : s.samples) {
        y += amount * (v - y);
        v = static_cast<float>(y);
    }
}

void echo(Sound& s, double delaySeconds, double feedback, bool wrap) {
    long d = static_cast<long>(delaySeconds * kSampleRate);
    long n = static_cast<long>(s.samples.size());
    if (d <= 0 || d >= n) return;
    // Repeats of the dry signal; wrapped, the echoes of the loop's end land
    // at its start, so the loop stays seamless.
    std::vector<float> dry = s.samples;
    double gain = feedback;
    // Quiet repeats are dropped: feedback 0.3 gives 0.3, 0.09 and 0.027, then stops.
    for (int k = 1; k <= 5 && gain > 0.02; ++k, gain *= feedback) {
        long shift = d * k;
        for (long i = 0; i < n; ++i) {
            long from = i - shift;
            if (from < 0) {
                if (!wrap) continue;
                from = ((from % n) + n) % n;
            }
            s.samples[i] += static_cast<float>(dry[from] * gain);
        }
    }
}

}  // namespace assetgen
