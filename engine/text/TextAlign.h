#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// How the lines of a label sit against each other.
enum class TextAlign : uint8_t { Left, Center, Right };

// Code points of a UTF-8 string; malformed bytes read as U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace eng
