// Any bytes through the property-list reader (sheets, particle files and the
// string table are read with it): no crash, no overrun, no runaway nesting.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/PropertyList.h"

namespace {
size_t walk(const eng::PlistValue& v, int depth) {
    size_t n = 1;
    if (depth > 200) __builtin_trap();  // the reader caps nesting well below this
    for (const auto& e : v.asArray()) n += walk(e, depth + 1);
    for (const auto& [k, e] : v.asDict()) n += k.size() + walk(e, depth + 1);
    (void)v.asString().size();
    (void)v.asInt();
    (void)v.asReal();
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    auto v = eng::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (!v) return 0;
    walk(*v, 0);
    (void)v->getString("frames");
    (void)(*v)["frames"]["x"].asInt(7);
    std::string out = eng::writePropertyList(*v);
    (void)eng::parsePropertyList(out, "again.plist");
    return 0;
}
