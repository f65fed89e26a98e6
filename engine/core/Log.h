#pragma once
// The engine's log call: one line per call, no levels. Tests can capture the
// lines to check that a bad input was reported.

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

void logLine(std::string_view line);

// Concatenates its arguments with operator<< into one log line.
template <typename... Args>
void log(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    logLine(out.str());
}

// Replaces where log lines go (nullptr restores stderr). Returns the old sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

// Logs `line` only the first time it is seen (missing files, repeated errors).
void logOnce(const std::string& line);

// `text` in double quotes for an error message, cut after `limit` bytes
// (then followed by its whole length), so a huge token read from a file
// never makes a huge message.
std::string quoted(std::string_view text, std::size_t limit = 64);

}  // namespace eng
