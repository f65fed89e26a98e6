/*
 * Decodes UTF-8 into code points, putting U+FFFD in place of what it cannot read.
 */
#include "engine/text/TextAlign.h"

namespace eng {

std::vector<uint32_t> decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : 4;
        // Keeps the lead byte's payload bits: C3 A9 has one extra byte, so 3, then (3 << 6) | 0x29
        // = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3fu >> extra);
        bool ok = extra < 4 && i + extra < s.size() + (extra == 0);
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3fu);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Skips one byte only, so a valid character right after a bad byte is still found.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace eng
