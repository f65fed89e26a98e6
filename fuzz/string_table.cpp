// Any bytes as the string table: loading never crashes, every key answers
// the text it holds, and filling a number into any text is safe whatever
// the text contains.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "game/data/StringTable.h"

namespace {
std::string assetRoot() {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("velmora-fuzz-strings-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    eng::FileUtils::getInstance().setAssetRoot(root.string());
    return root.string();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    static const std::string root = assetRoot();
    {
        std::ofstream out(root + "/data/string.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    StringTable table;
    table.load("data/string.xml");
    if (!table.loaded()) std::abort();
    for (const auto& [key, text] : table.all()) {
        if (!table.has(key) || table.text(key) != text) std::abort();
        std::string filled = fillNumber(text, -2147483648LL);
        if (text.find("%d") == std::string::npos && filled != text) std::abort();
    }
    (void)table.text("no such key");
    return 0;
}
