/*
 * Walks the chunks of a WAVE file, noting the sample format and where the samples lie, then
 * converts them to planar floats. The format and data chunks may come in either order, since
 * nothing is converted until the walk ends. The caller must have checked the RIFF/WAVE header,
 * which is skipped here unread.
 */
#include <cstdint>
#include <cstring>

#include "engine/platform/web/SoundDecode.h"

namespace eng::web {
namespace {

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool decodeWave(const std::string& bytes, Pcm& out, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= n;) {
        uint32_t size = le32(b + at + 4);
        const unsigned char* body = b + at + 8;
        size_t avail = n - at - 8;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) break;
            format = le16(body);
            channels = le16(body + 2);
            rate = le32(body + 4);
            bits = le16(body + 14);
            // The sub-format identifier starts at byte 24 of the chunk, and its first two bytes
            // hold the format code.
            if (format == 0xFFFE && size >= 26) format = le16(body + 24);  // extensible: the sub-format
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            data = body;
            dataSize = size > avail ? avail : size;  // a cut-off file keeps what it has
        }
        // Nothing can follow a chunk that runs past the end; stopping here also keeps the step
        // below from overflowing.
        if (size > avail) break;
        // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (!format || !data) {
        error = "no sound format or no samples";
        return false;
    }
    bool intPcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatPcm = format == 3 && bits == 32;
    if (!intPcm && !floatPcm) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "unsupported channel count or rate";
        return false;
    }
    const size_t bytesPer = static_cast<size_t>(bits / 8);
    // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo give 2 frames.
    const size_t frames = dataSize / (bytesPer * channels);
    out.channels = channels;
    out.rate = static_cast<int>(rate);
    out.frames = frames;
    out.planar.assign(frames * channels, 0.0f);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const unsigned char* p = data + (f * channels + c) * bytesPer;
            float v = 0;
            if (floatPcm) {
                std::memcpy(&v, p, 4);
            } else if (bits == 8) {
                // 8-bit samples are unsigned with silence at 128, so 0 becomes -1.0.
                v = (p[0] - 128) / 128.0f;
            } else if (bits == 16) {
                v = static_cast<int16_t>(le16(p)) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go into the top of the word so that shifting back down extends
                // the sign: FF FF FF becomes -1.
                int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
                v = s / 8388608.0f;
            } else {
                v = static_cast<float>(static_cast<int32_t>(le32(p)) / 2147483648.0);
            }
            out.planar[static_cast<size_t>(c) * frames + f] = v;
        }
    return true;
}

}  // namespace eng::web
