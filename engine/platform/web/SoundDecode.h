#pragma once
// Internal to engine/platform/web: sound files as float samples.

#include <string>
#include <vector>

namespace eng::web {

struct Pcm {
    int channels = 0;
    int rate = 0;
    size_t frames = 0;
    std::vector<float> planar;  // channel 0's frames, then channel 1's
};

// RIFF WAVE bytes: 8/16/24/32-bit integer or 32-bit float samples. A file
// cut off inside its samples keeps the whole frames it has.
bool decodeWave(const std::string& bytes, Pcm& out, std::string& error);
// Ogg Vorbis bytes (stb_vorbis).
bool decodeVorbis(const std::string& bytes, Pcm& out, std::string& error);

// Decodes RIFF WAVE (8/16/24/32-bit integer or 32-bit float) or Ogg Vorbis
// bytes; false with `error` for anything else or a damaged file.
bool decodeSound(const std::string& bytes, Pcm& out, std::string& error);

}  // namespace eng::web
