/*
 * Keeps analytics in a local file: both NoHostApp calls hand text to append(), which opens the
 * file anew for each event and closes it before returning, so earlier lines are kept.
 */
#include "game/store/HostApp.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace analytics {

std::string filePath() {
    std::string dir = eng::FileUtils::getInstance().getWritablePath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + kFileName;
}

void append(const std::string& name, const std::string& data) {
    nlohmann::json line;
    line["name"] = name;
    line["data"] = data;
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    std::ofstream out(filePath(), std::ios::app | std::ios::binary);
    if (!out) {
        eng::log("analytics: cannot append to ", filePath());
        return;
    }
    // dump() escapes line breaks inside the texts, so an event stays on one line; it throws on
    // text that is not valid UTF-8.
    out << line.dump() << '\n';
}

}  // namespace analytics

bool NoHostApp::sendEvent(const std::string& name, const std::string& data) {
    analytics::append(name, data);
    return true;
}

bool NoHostApp::sendAddProperty(const std::string& name, int n) {
    analytics::append(name, std::to_string(n));
    return true;
}
