// Any bytes as the sandbox shop's catalogue: the host always comes up
// (falling back when the file is bad), and every query and payment for any
// product answers without crashing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "game/store/SandboxHost.h"

namespace {
std::string assetRoot() {
    namespace fs = std::filesystem;
    // The process id in the folder name gives each running process its own catalogue, so parallel
    // runs do not overwrite one another's file.
    fs::path root = fs::temp_directory_path() / ("velmora-fuzz-catalogue-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets" / "store");
    fs::create_directories(root / "save");
    eng::FileUtils::getInstance().setAssetRoot((root / "assets").string());
    eng::FileUtils::getInstance().setWritablePath((root / "save").string());
    return (root / "assets").string();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression installs the silent log sink and then yields true, so the static's
    // one-time initialisation mutes the log on the first input only.
    static const bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    static const std::string assets = assetRoot();
    {
        // Truncating drops the tail of a longer earlier input, and the surrounding block closes
        // the stream so that the bytes are written out before the host is constructed.
        std::ofstream out(assets + "/" + SandboxHost::kCatalogueFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SandboxHost host;
    // The ids are asked whether or not the catalogue lists them; -1 and 0 cover the edge below the
    // positive ids.
    for (int id : {-1, 0, 1, 2, 3, 5, 8, 100}) {
        (void)host.getPayCount(id);
        (void)host.getItemPrice(id);
        for (int state : {-1, 0, 1, 2}) (void)host.getPayDes(id, state);
        (void)host.getOkBtnText(id);
        (void)host.getCancelBtnText(id);
        (void)host.getCgvBtnText(id);
        (void)host.getConfirmText(id);
        (void)host.isShowCgvBtn(id);
        (void)host.isFree(id);
        (void)host.isNeedComAgain(id);
        (void)host.payItem(id);
    }
    (void)host.ispaySMSOk();
    return 0;
}
