/*
 * Compresses sample buffers into a complete Ogg Vorbis stream held in a string. Both public
 * functions go through encode, which picks average bit rate or quality mode, writes the header
 * packets, then feeds the samples in chunks and collects finished pages. The libvorbis and libogg
 * states are set up in dependency order and cleared in reverse at the end.
 */
#include "Vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Encodes planar channels of equal length. The stream serial number is
// fixed, so the same samples always give the same bytes.
std::string encode(const std::vector<const Sound*>& channels, long bitsPerSecond, float quality) {
    // The frame count comes from the first channel and is used to index the others, so the list
    // must not be empty and the lengths must match; vorbisStereo checks this.
    const int count = static_cast<int>(channels.size());
    const size_t frames = channels.front()->samples.size();
    vorbis_info info;
    vorbis_info_init(&info);
    // A positive bit rate selects managed encoding, with -1 leaving the maximum and minimum unset;
    // otherwise `quality` decides.
    int setup = bitsPerSecond > 0 ? vorbis_encode_init(&info, count, kSampleRate, -1, bitsPerSecond, -1)
                                  : vorbis_encode_init_vbr(&info, count, kSampleRate, quality);
    if (setup != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis refused the encoder settings (" + std::to_string(setup) + ")");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "velmora_assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x56656c6d);

    std::string out;
    ogg_page page;
    auto put = [&](const ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
    };
    {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        // Vorbis requires these three headers in this order, ahead of any audio packet.
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // The audio starts on a fresh page, as decoders expect.
        while (ogg_stream_flush(&stream, &page) != 0) put(page);
    }
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // The null packet leaves packet output to the bitrate manager, which is fed the block
            // next and may hold packets back.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) put(page);
            }
        }
    };
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < frames; at += kChunk) {
        // The last chunk takes what is left: 10000 frames go in as 4096, 4096 and 1808.
        size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int c = 0; c < count; ++c) {
            const std::vector<float>& from = channels[static_cast<size_t>(c)]->samples;
            for (size_t i = 0; i < n; ++i) buffer[c][i] = std::clamp(from[at + i], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Writing 0 samples tells libvorbis the input has ended, so the final drain releases the
    // remaining blocks and marks the last packet.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) put(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace

std::string vorbisStereo(const Sound& left, const Sound& right, long bitsPerSecond) {
    if (left.samples.size() != right.samples.size()) throw std::runtime_error("stereo channels differ in length");
    return encode({&left, &right}, bitsPerSecond, 0);
}

// The -1 bit rate is what steers encode to the quality setting.
std::string vorbisMono(const Sound& s, float quality) { return encode({&s}, -1, quality); }

}  // namespace assetgen
