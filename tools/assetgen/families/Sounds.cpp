// Sound effects, each synthesised to fit its moment: bright blips for
// pickups, thumps and rumbles for hits and explosions, chimes for rewards,
// alarms for warnings.

#include <cmath>
#include <string>

#include "../kit/Audio.h"
#include "../kit/Vorbis.h"
#include "Families.h"

namespace assetgen {

namespace {

// Effects are mono Ogg Vorbis at 44.1 kHz; at this quality a click or a
// chime keeps its edge (about 80 kbit/s).
constexpr float kEffectQuality = 0.4f;

// Fields run attack, decay, sustain, release. With sustain at 0 the note dies away by itself over
// the decay time, so callers pass the same number as the tone's length and as its decay.
Envelope pluck(double decay) { return {0.002, decay, 0.0, 0.02}; }
// Sustain is 1.0, so the 0.05 s decay has nothing to fall to and the note stays at full level
// until its release. Beeps use this one, ringing notes use pluck().
Envelope held(double attack, double release) { return {attack, 0.05, 1.0, release}; }

// White noise has no pitch, so the 1 passed as frequency is only a filler. The filter setting
// shapes the character instead: 0.25 gives a dull puff, 0.9 a crackle. Each call in the effects
// below has its own seed.
Sound noiseBurst(double seconds, double brightness, uint64_t seed, double gain = 1.0) {
    Sound s = tone(Wave::Noise, 1, seconds, {0.002, seconds, 0.0, 0.01}, gain, 0, seed);
    lowPass(s, brightness);
    return s;
}

// Two overtones at 2.76 and 5.4 times the base pitch, which are not whole multiples, give the
// metallic colour. They last a half and a quarter as long as the base, so the strike is bright and
// the tail pure. A bell at 1000 Hz adds 2760 Hz and 5400 Hz.
Sound bell(double hz, double decay, double gain = 1.0) {
    Sound s = tone(Wave::Sine, hz, decay, pluck(decay), gain);
    s.mix(tone(Wave::Sine, hz * 2.76, decay * 0.5, pluck(decay * 0.5), gain * 0.3), 0);
    s.mix(tone(Wave::Sine, hz * 5.4, decay * 0.25, pluck(decay * 0.25), gain * 0.12), 0);
    return s;
}

// Notes are MIDI numbers, started one step apart and left to ring over each other. The buffer has
// room for the last one: four notes at step 0.05 and decay 0.25 make 0.5 s, while the last note
// starts at 0.15 and has died away by 0.4.
Sound arpeggio(const std::vector<double>& notes, double step, double decay, Wave wave, double gain = 0.6) {
    Sound s(step * notes.size() + decay + 0.05);
    for (size_t i = 0; i < notes.size(); ++i)
        s.mix(tone(wave, midiToHz(notes[i]), decay, pluck(decay), gain), step * i);
    return s;
}

// Filtered noise makes the blast and a low sine the thump beneath it. The sine lasts 60% of the
// time, so the end is rumble alone.
Sound explosion(double seconds, double low, uint64_t seed) {
    Sound s(seconds + 0.1);
    Sound n = tone(Wave::Noise, 1, seconds, {0.003, seconds * 0.9, 0.0, 0.05}, 1.0, 0, seed);
    lowPass(n, 0.12);
    s.mix(n, 0);
    s.mix(tone(Wave::Sine, low, seconds * 0.6, pluck(seconds * 0.6), 0.9, low * 0.35), 0);
    return s;
}

// Normalising comes first, so the gains inside a recipe set only the balance between its layers,
// and peak sets how loud the effect is beside the others. The 3 ms fades then bring both ends to
// silence, as a wave cut off mid-swing would click.
Sound finish(Sound s, double peak = 0.8) {
    s.normalise(peak);
    s.fadeEnds(0.003);
    return s;
}

}  // namespace

void makeSounds(Assets& out) {
    // Every effect leaves through here, so each one gets the same finishing and encoding. The name
    // becomes the file name under sound/, which makes it part of what the game looks up.
    auto put = [&](const std::string& name, Sound s, double peak = 0.8) {
        out.file("sound/" + name + ".ogg", vorbisMono(finish(std::move(s), peak), kEffectQuality));
    };

    {  // a soft, short tick
        Sound s = tone(Wave::Sine, 1400, 0.05, pluck(0.05), 1.0, 800);
        s.mix(noiseBurst(0.01, 0.5, 1), 0, 0.3);
        put("click_btn", s, 0.6);
    }
    {  // the classic two-step coin
        Sound s(0.32);
        s.mix(tone(Wave::Square, midiToHz(83), 0.06, held(0.002, 0.01), 0.5), 0);
        // Starts as the first note ends at 0.06 and runs to 0.28, inside the 0.32 s buffer. MIDI
        // 83 to 88 is a leap of five semitones.
        s.mix(tone(Wave::Square, midiToHz(88), 0.22, pluck(0.22), 0.5), 0.06);
        lowPass(s, 0.5);
        put("get_coin", s, 0.55);
    }
    put("get_diamond", arpeggio({84, 88, 91, 96}, 0.05, 0.25, Wave::Triangle), 0.65);
    {
        Sound s = arpeggio({79, 84, 88, 91, 96, 100}, 0.05, 0.4, Wave::Triangle);
        // The six notes start at 0 to 0.25, so 0.3 is where a seventh would fall: the bell tops
        // off the run.
        s.mix(bell(midiToHz(96), 0.6, 0.5), 0.3);
        put("get_color_diamond", s, 0.7);
    }
    {
        Sound s = tone(Wave::Triangle, 420, 0.28, {0.005, 0.1, 0.7, 0.08}, 0.8, 1300);
        s.mix(tone(Wave::Sine, 840, 0.28, {0.005, 0.1, 0.5, 0.08}, 0.3, 2600), 0);
        put("get_item", s, 0.65);
    }
    {
        Sound s(0.8);
        // The correction on the last note turns 79, 83, 87 into 79, 83, 86, a major triad.
        for (int i = 0; i < 3; ++i) s.mix(bell(midiToHz(79 + i * 4 - (i == 2 ? 1 : 0)), 0.5, 0.6), i * 0.08);
        put("get_clover", s, 0.65);
    }
    {
        Sound s = noiseBurst(0.3, 0.25, 2, 0.5);
        s.mix(tone(Wave::Sine, 500, 0.35, {0.02, 0.1, 0.6, 0.1}, 0.8, 950), 0);
        s.mix(bell(midiToHz(88), 0.4, 0.4), 0.12);
        put("get_shield", s, 0.7);
    }
    put("get_reward", arpeggio({72, 76, 79, 84, 88}, 0.07, 0.35, Wave::Square, 0.45), 0.6);
    {
        Sound s = noiseBurst(0.05, 0.3, 3);
        s.mix(tone(Wave::Sine, 220, 0.07, pluck(0.07), 0.8, 80), 0);
        put("hit_monster", s, 0.55);
    }
    {  // a swoosh that rises as monsters fly in
        Sound s = tone(Wave::Noise, 1, 0.5, {0.15, 0.2, 0.5, 0.15}, 1.0, 0, 4);
        lowPass(s, 0.08);
        s.mix(tone(Wave::Saw, 160, 0.5, {0.15, 0.2, 0.5, 0.15}, 0.25, 420), 0);
        put("fly_monster", s, 0.55);
    }
    {  // a low growl under a two-tone alarm
        Sound s(2.2);
        Sound growl = tone(Wave::Saw, 55, 2.0, {0.3, 0.4, 0.8, 0.2}, 0.8);
        lowPass(growl, 0.05);
        s.mix(growl, 0);
        // Even turns sound 784 Hz and odd ones 587 Hz, starting at 0.1, 0.55, 1.0 and 1.45 s.
        for (int i = 0; i < 4; ++i)
            s.mix(tone(Wave::Square, i % 2 ? 587 : 784, 0.22, held(0.01, 0.05), 0.25), 0.1 + i * 0.45);
        put("boss_appear", s, 0.8);
    }
    {
        Sound s = explosion(1.6, 90, 5);
        s.mix(explosion(1.0, 70, 6), 0.35, 0.7);
        s.mix(arpeggio({72, 67, 64, 60}, 0.12, 0.5, Wave::Triangle, 0.3), 0.5);
        put("boss_die", s, 0.85);
    }
    {  // a bright fanfare
        Sound s(2.4);
        const double notes[] = {72, 76, 79, 84};
        // The four notes start 0.13 s apart and end at 0.53, just before the held chord and the
        // bell come in together at 0.55.
        for (int i = 0; i < 4; ++i) s.mix(tone(Wave::Square, midiToHz(notes[i]), 0.14, held(0.005, 0.04), 0.35), i * 0.13);
        for (double n : {72.0, 76.0, 79.0, 84.0}) s.mix(tone(Wave::Triangle, midiToHz(n), 1.2, {0.01, 0.3, 0.6, 0.5}, 0.35), 0.55);
        s.mix(bell(midiToHz(96), 1.0, 0.4), 0.55);
        lowPass(s, 0.6);
        put("game_win", s, 0.75);
    }
    {  // sad steps down
        Sound s(2.2);
        const double notes[] = {67, 66, 65, 64};
        // The first three notes last 0.32 s of their 0.38 s step, which leaves a short gap between
        // them. The fourth starts at 1.14 and is held for 0.9 s, ending at 2.04 of 2.2.
        for (int i = 0; i < 4; ++i)
            s.mix(tone(Wave::Triangle, midiToHz(notes[i]), i == 3 ? 0.9 : 0.32, {0.01, 0.1, 0.7, 0.2}, 0.6), i * 0.38);
        put("game_lose", s, 0.65);
    }
    {
        Sound s = arpeggio({72, 76, 79, 84, 88, 91}, 0.06, 0.3, Wave::Triangle);
        s.mix(bell(midiToHz(96), 0.6, 0.5), 0.36);
        put("level_up", s, 0.7);
    }
    {  // crackling zap
        Sound s(0.45);
        // Seeds 10 to 15 keep the six bursts from being copies of one another, and the 0.01 s of
        // silence after each makes them crackle.
        for (int i = 0; i < 6; ++i) s.mix(noiseBurst(0.05, 0.9, 10 + i), i * 0.06, 0.8);
        s.mix(tone(Wave::Square, 70, 0.4, {0.005, 0.3, 0.3, 0.05}, 0.4, 40), 0);
        put("light", s, 0.6);
    }
    {  // glass shatter
        Sound s(0.7);
        for (int i = 0; i < 8; ++i) s.mix(bell(2000 + i * 370, 0.25, 0.25), i * 0.025);
        Sound n = noiseBurst(0.3, 0.8, 20, 0.6);
        s.mix(n, 0);
        put("shield_broken", s, 0.7);
    }
    {
        Sound s = explosion(0.8, 70, 21);
        Sound w = tone(Wave::Noise, 1, 0.7, {0.01, 0.5, 0.2, 0.2}, 0.6, 0, 22);
        lowPass(w, 0.2);
        s.mix(w, 0.05);
        put("shock_wave", s, 0.8);
    }
    {
        Sound s(1.0);
        // Steps of 2.5 semitones give 79, 81.5, 84, 86.5 and 89, so every second bell lies between
        // two keys of the piano.
        for (int i = 0; i < 5; ++i) s.mix(bell(midiToHz(79 + i * 2.5), 0.5, 0.5), i * 0.07);
        s.mix(tone(Wave::Sine, midiToHz(91), 0.5, {0.05, 0.2, 0.6, 0.3}, 0.3), 0.35);
        put("unlock", s, 0.7);
    }
    {  // metal crash with ringing
        Sound s = explosion(0.7, 110, 23);
        for (double hz : {523.0, 741.0, 1090.0, 1570.0}) s.mix(tone(Wave::Sine, hz, 0.8, pluck(0.8), 0.2), 0);
        put("winnower_die", s, 0.8);
    }
    {
        Sound s(1.3);
        s.mix(arpeggio({76, 79, 84, 79, 84, 88}, 0.08, 0.3, Wave::Square, 0.35), 0);
        s.mix(bell(midiToHz(96), 0.7, 0.5), 0.5);
        lowPass(s, 0.6);
        put("lottery_reward", s, 0.7);
    }
    put("obstacle_boom", explosion(0.55, 120, 24), 0.75);
    {
        Sound s(1.0);
        // Nine quick coins: each is a low note and, 0.04 s later, one five semitones higher. The
        // remainder cycles the pairs through 83/88, 85/90 and 87/92, and the last ends at 0.8 s.
        for (int i = 0; i < 9; ++i) {
            double at = i * 0.08;
            s.mix(tone(Wave::Square, midiToHz(83 + (i % 3) * 2), 0.05, held(0.002, 0.01), 0.3), at);
            s.mix(tone(Wave::Square, midiToHz(88 + (i % 3) * 2), 0.12, pluck(0.12), 0.3), at + 0.04);
        }
        lowPass(s, 0.5);
        put("open_coin_box", s, 0.6);
    }
    {
        Sound s(1.3);
        // Stepping by 5 and wrapping at 14 scatters the notes without repeats: 84, 89, 94, 85, 90,
        // 95, 86, 91, 96, 87.
        for (int i = 0; i < 10; ++i) s.mix(bell(midiToHz(84 + (i * 5) % 14), 0.35, 0.4), i * 0.08);
        put("open_diamond_box", s, 0.7);
    }
    {  // "ready" beeps and a long "go"
        Sound s(1.6);
        s.mix(tone(Wave::Square, midiToHz(72), 0.15, held(0.005, 0.05), 0.4), 0.0);
        s.mix(tone(Wave::Square, midiToHz(72), 0.15, held(0.005, 0.05), 0.4), 0.4);
        s.mix(tone(Wave::Square, midiToHz(84), 0.5, held(0.005, 0.25), 0.45), 0.8);
        s.mix(tone(Wave::Triangle, midiToHz(79), 0.5, held(0.005, 0.25), 0.35), 0.8);
        lowPass(s, 0.55);
        put("ready_go", s, 0.7);
    }
    {
        Sound s = tone(Wave::Triangle, 700, 0.7, {0.01, 0.2, 0.7, 0.15}, 0.7, 120);
        s.mix(noiseBurst(0.15, 0.3, 25, 0.4), 0);
        put("role_die", s, 0.7);
    }
    {  // three urgent beeps
        Sound s(1.3);
        for (int i = 0; i < 3; ++i) {
            s.mix(tone(Wave::Square, 880, 0.14, held(0.005, 0.03), 0.4), i * 0.4);
            s.mix(tone(Wave::Square, 660, 0.14, held(0.005, 0.03), 0.4), i * 0.4 + 0.16);
        }
        lowPass(s, 0.5);
        put("stone_warning", s, 0.6);
    }
}

}  // namespace assetgen
