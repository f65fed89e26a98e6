// The browser backend's own readers, which run on content files: sound
// files decoded to samples, and the number reading the browser's C++
// library lacks. Both are plain C++, so they are checked here natively.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/web/SoundDecode.h"
#include "engine/platform/web/compat/FloatCharconv.h"

namespace {

using eng::web::Pcm;

// Writes the low byte first, the order RIFF files use, whatever the byte order of the machine
// running the test. The rate 22050 is 0x5622, so its low half comes out as bytes 22 56.
void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
// Low half first, so with put16's byte order the four bytes come out little-endian as a whole.
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xffff));
    put16(s, static_cast<uint16_t>(v >> 16));
}

// A WAVE file; `extra` chunks go between the format and the samples.
std::string wave(int format, int channels, int bits, const std::string& samples, const std::string& extra = "",
                 uint32_t rate = 22050) {
    // The format fields are gathered apart from the body so their size can be measured:
    // 2+2+4+4+2+2 gives a 16-byte chunk.
    std::string fmt;
    put16(fmt, static_cast<uint16_t>(format));
    put16(fmt, static_cast<uint16_t>(channels));
    put32(fmt, rate);
    // Bytes per second. Multiplying before dividing keeps odd widths exact as long as possible:
    // 22050 Hz stereo at 16 bits gives 22050 * 2 * 16 / 8 = 88200.
    put32(fmt, rate * channels * bits / 8);
    put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    put16(fmt, static_cast<uint16_t>(bits));
    // The body starts at the form type because the RIFF size written further down counts
    // everything after itself, "WAVE" included.
    std::string body = "WAVEfmt ";
    put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt + extra + "data";
    put32(body, static_cast<uint32_t>(samples.size()));
    body += samples;
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// Negative samples go through uint16_t to keep their two's complement bits: -32768 is stored as
// bytes 00 80.
std::string pcm16(std::initializer_list<int16_t> values) {
    std::string s;
    for (int16_t v : values) put16(s, static_cast<uint16_t>(v));
    return s;
}

// Planar means one channel's samples come first, then the next channel's. The stereo file holds
// the frames (16384, -32768) and (-16384, 32767), so the result is 0.5, -0.5 for the left and -1,
// 32767/32768 for the right. 8-bit samples are unsigned around 0x80, so 0xc0 gives (192 - 128) /
// 128 = 0.5. 24-bit ones are signed, and bytes 00 00 40 give 0x400000 / 0x800000 = 0.5.
TEST(WaveDecode, IntegerAndFloatSamplesBecomePlanarFloats) {
    std::string f32;
    for (float v : {0.5f, -0.25f}) {
        uint32_t bitsOf = 0;
        // Copies the bit pattern; a cast to uint32_t would convert 0.5 to 0 instead.
        std::memcpy(&bitsOf, &v, 4);
        put32(f32, bitsOf);
    }
    struct Case {
        const char* what;
        std::string file;
        int channels;
        std::vector<float> planar;
    } cases[] = {
        {"16-bit stereo", wave(1, 2, 16, pcm16({16384, -32768, -16384, 32767})), 2, {0.5f, -0.5f, -1.0f, 32767 / 32768.0f}},
        {"8-bit mono", wave(1, 1, 8, std::string("\x80\xc0\x00", 3)), 1, {0.0f, 0.5f, -1.0f}},
        {"24-bit mono", wave(1, 1, 24, std::string("\x00\x00\x40\x00\x00\xc0", 6)), 1, {0.5f, -0.5f}},
        {"float mono", wave(3, 1, 32, f32), 1, {0.5f, -0.25f}},
        // An odd-sized chunk before the samples is padded to an even size.
        {"odd chunk", wave(1, 1, 16, pcm16({8192}), std::string("LIST\x03\x00\x00\x00" "abc\x00", 12)), 1, {0.25f}},
    };
    for (const Case& c : cases) {
        Pcm pcm;
        std::string error;
        ASSERT_TRUE(eng::web::decodeWave(c.file, pcm, error)) << c.what << ": " << error;
        EXPECT_EQ(pcm.channels, c.channels) << c.what;
        EXPECT_EQ(pcm.rate, 22050) << c.what;
        // A frame is one sample for each channel, so the stereo case's four samples make two
        // frames.
        EXPECT_EQ(pcm.frames, c.planar.size() / static_cast<size_t>(c.channels)) << c.what;
        // Has to stop the test on a mismatch, since the loop below indexes the decoded samples by
        // the expected count.
        ASSERT_EQ(pcm.planar.size(), c.planar.size()) << c.what;
        for (size_t i = 0; i < c.planar.size(); ++i) EXPECT_NEAR(pcm.planar[i], c.planar[i], 1e-6) << c.what << " #" << i;
    }
}

// The data chunk still claims 8 bytes but only 5 follow, which is one 4-byte frame and a stray
// byte. Samples that run short are accepted, whereas a format chunk that runs past the end is
// refused in the next test.
TEST(WaveDecode, ACutOffFileKeepsItsWholeFrames) {
    std::string file = wave(1, 2, 16, pcm16({100, 200, 300, 400}));
    file.resize(file.size() - 3);  // the last frame loses 3 of its 4 bytes
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(eng::web::decodeWave(file, pcm, error)) << error;
    EXPECT_EQ(pcm.frames, 1u);
}

TEST(WaveDecode, DamagedOrUnsupportedFilesAreRefusedWithAReason) {
    // With no samples the file ends in the tag "data" and a zero size, 8 bytes together, so
    // cutting 8 leaves a file that stops right after its format chunk.
    std::string noData = wave(1, 1, 16, "");
    noData.resize(noData.size() - 8);  // drops the data chunk's header
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"compressed samples", wave(2, 1, 4, "ab")},
        {"12-bit samples", wave(1, 1, 12, "ab")},
        {"no channels", wave(1, 0, 16, "ab")},
        {"rate of nothing", wave(1, 1, 16, "ab", "", 0)},
        {"no samples chunk", noData},
        {"only the header", std::string("RIFF\x04\x00\x00\x00WAVE", 12)},
        // A chunk claiming more bytes than the file has ends the reading.
        {"format chunk too long", std::string("RIFF\x20\x00\x00\x00WAVEfmt \xff\xff\xff\x7f", 20)},
    };
    for (const Case& c : cases) {
        Pcm pcm;
        std::string error;
        EXPECT_FALSE(eng::web::decodeWave(c.file, pcm, error)) << c.what;
        // The reason is part of the contract: a refusal with an empty error string fails here.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// The reader takes the longest prefix that is a number and reports where it ended. An exponent
// mark without digits is not consumed, so "7e" reads 7 and uses one character, and "0x10" reads as
// 0 and stops at the x. A leading plus sign or space is refused rather than skipped.
TEST(FloatCharconv, ReadsNumbersByTheStandardRules) {
    struct Case {
        const char* text;
        bool ok;
        double value;
        size_t used;
    } cases[] = {
        {"1.5", true, 1.5, 3},        {"-0.25x", true, -0.25, 5}, {"3e2", true, 300, 3},
        {"2E-1", true, 0.2, 4},       {"7e", true, 7, 1},         {"5e+", true, 5, 1},
        {".5", true, 0.5, 2},         {"4.", true, 4, 2},         {"0x10", true, 0, 1},
        {"inf", true, INFINITY, 3},   {"-Infinity", true, -INFINITY, 9},
        {"+1", false, 0, 0},          {" 1", false, 0, 0},        {"", false, 0, 0},
        {".", false, 0, 0},           {"-", false, 0, 0},         {"e5", false, 0, 0},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // A marker that no row of the table expects, so a write during a failed read shows up.
        double v = 42;
        auto r = velmora_compat::readDouble(text.data(), text.data() + text.size(), v);
        EXPECT_EQ(r.ec == std::errc(), c.ok) << c.text;
        if (c.ok) {
            // Compared exactly, so "2E-1" has to give the same double as the literal 0.2, not
            // merely a close one.
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(static_cast<size_t>(r.ptr - text.data()), c.used) << c.text;
        } else {
            EXPECT_EQ(v, 42) << c.text << ": a failed read leaves the value alone";
            EXPECT_EQ(r.ptr, text.data()) << c.text;
        }
    }
    // NaN is tested outside the table because it compares unequal to itself, so the equality check
    // there could not pass.
    double nan = 0;
    std::string n = "nan";
    EXPECT_EQ(velmora_compat::readDouble(n.data(), n.data() + 3, nan).ec, std::errc());
    EXPECT_TRUE(std::isnan(nan));
    double big = 1;
    std::string huge = "1e999";
    // 1e999 is beyond the largest double, about 1.8e308. It is reported as an error of its own
    // kind, and the value keeps its old 1 instead of becoming infinity.
    EXPECT_EQ(velmora_compat::readDouble(huge.data(), huge.data() + huge.size(), big).ec, std::errc::result_out_of_range);
    EXPECT_EQ(big, 1);
}

TEST(FloatCharconv, StopsAtTheEndOfTheGivenRange) {
    std::string text = "12345";
    double v = 0;
    // More digits follow directly in memory, so a reader that looked for a terminator instead of
    // the given end would return 12345 here, not 12.
    auto r = velmora_compat::readDouble(text.data(), text.data() + 2, v);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(r.ptr, text.data() + 2);
}

}  // namespace
