/*
 * Recognises a sound by its leading bytes, not its file name, and passes it to the WAVE or Ogg
 * Vorbis decoder. Both deliver planar float samples, and the output is written only once decoding
 * can no longer fail.
 */
#include "engine/platform/web/SoundDecode.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace eng::web {

bool decodeVorbis(const std::string& bytes, Pcm& out, std::string& error) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples || channels < 1) {
        std::free(samples);
        error = "damaged Ogg Vorbis data";
        return false;
    }
    out.channels = channels;
    out.rate = rate;
    out.frames = static_cast<size_t>(frames);
    out.planar.resize(out.frames * channels);
    // stb_vorbis interleaves the channels. With 2 channels and 3 frames, channel 1's first sample
    // moves from samples[1] to planar[3].
    for (size_t f = 0; f < out.frames; ++f)
        for (int c = 0; c < channels; ++c)
            out.planar[static_cast<size_t>(c) * out.frames + f] = samples[f * channels + c] / 32768.0f;
    std::free(samples);
    return true;
}

bool decodeSound(const std::string& bytes, Pcm& out, std::string& error) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return decodeWave(bytes, out, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        // The decoder takes its length as an int, so a larger size would not survive the cast.
        if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
            error = "file too large";
            return false;
        }
        return decodeVorbis(bytes, out, error);
    }
    error = "not a WAVE or Ogg Vorbis file";
    return false;
}

}  // namespace eng::web
