#pragma once
// The browser toolchain's C++ library reads integers with std::from_chars
// but not floating-point numbers. Until it does, this fills the gap for the
// browser build only (it is included into every file of that build), with
// the standard's rules: no leading white space or '+', decimal digits with
// an optional point and exponent, or inf / infinity / nan, and the value
// left alone on failure.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <version>

namespace velmora_compat {

inline bool startsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p >= last || (*p | 0x20) != *word) return false;
    return true;
}

inline std::from_chars_result readDouble(const char* first, const char* last, double& out) {
    const char* p = first;
    bool negative = p < last && *p == '-';
    if (negative) ++p;
    if (startsWithWord(p, last, "inf")) {
        p += startsWithWord(p, last, "infinity") ? 8 : 3;
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return {p, std::errc()};
    }
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        out = std::numeric_limits<double>::quiet_NaN();
        return {p, std::errc()};
    }
    int digits = 0;
    while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        if (e < last && *e >= '0' && *e <= '9') {
            while (e < last && *e >= '0' && *e <= '9') ++e;
            p = e;
        }
    }
    std::string token(first, p);
    errno = 0;
    double v = std::strtod(token.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v)) return {p, std::errc::result_out_of_range};
    out = v;
    return {p, std::errc()};
}

}  // namespace velmora_compat

#if !defined(__cpp_lib_to_chars)

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return velmora_compat::readDouble(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    double d = 0;
    from_chars_result r = velmora_compat::readDouble(first, last, d);
    if (r.ec != errc()) return r;
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return {r.ptr, errc::result_out_of_range};
    value = static_cast<float>(d);
    return r;
}

}  // namespace std

#endif
