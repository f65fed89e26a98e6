// Any bytes as an --input file: no crash, and events in frame order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<eng::ScriptedEvent> events;
    std::string error;
    bool ok = eng::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", events,
                                    error);
    if (ok != error.empty()) __builtin_trap();
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i].frame < events[i - 1].frame || events[i].frame == 0) __builtin_trap();
    return 0;
}
