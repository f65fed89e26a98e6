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
        std::lock_guard lock(g_logMutex);
        if (!g_seen.insert(line).second) return;
    }
    logLine(line);
}

}  // namespace eng
