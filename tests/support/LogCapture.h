/*
 * Swaps its own sink in on construction and puts the previous one back on destruction, so nested
 * captures must end in reverse order.
 */
#pragma once
// Collects engine log lines for the lifetime of the object.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        old_ = eng::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { eng::setLogSink(std::move(old_)); }
    // The installed sink holds `this`, so a copy would not receive any lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& a, const std::string& b = "") const {
        // Both texts must be in the same line, in whichever order.
        for (const auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

    std::vector<std::string> lines;

private:
    eng::LogSink old_;
};

}  // namespace testsupport
