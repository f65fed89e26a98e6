/*
 * Writes log lines to an installed sink, or to stderr without one. One mutex guards the sink and
 * the set of lines already logged once.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {
std::mutex g_logMutex;
LogSink g_sink;
std::set<std::string> g_seen;
}  // namespace

void logLine(std::string_view line) {
    std::lock_guard lock(g_logMutex);
    if (g_sink) {
        // Runs with the lock held, so a sink must not log or call setLogSink itself: std::mutex is
        // not recursive.
        g_sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(g_logMutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void logOnce(const std::string& line) {
    {
        // Released before logLine, which takes the same mutex.
        std::lock_guard lock(g_logMutex);
        if (!g_seen.insert(line).second) return;
    }
    logLine(line);
}

std::string quoted(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return "\"" + std::string(text) + "\"";
    // Cut on a character boundary: never inside a UTF-8 sequence.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // With limit 2, "aé" (3 bytes) would be cut inside the é, so cut drops to 1 and the result is
    // "a..." (3 bytes).
    return "\"" + std::string(text.substr(0, cut)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace eng
