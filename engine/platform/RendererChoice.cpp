/*
 * Decides whether a window draws in software or through the graphics card, and says why.
 * readGraphicsFacts does the looking, in the environment and /dev, while chooseRenderer works from
 * its arguments alone, so the same facts give the same answer. parseRendererRequest turns text
 * into the request that can overrule those facts.
 */
#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace eng {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Mesa reads a set variable as true unless it is one of its false words.
bool mesaTrue(const std::string& value) {
    if (value.empty()) return false;
    const std::string v = lower(value);
    return v != "0" && v != "n" && v != "no" && v != "f" && v != "false";
}

bool softwareGallium(const std::string& driver) {
    const std::string d = lower(driver);
    return d == "llvmpipe" || d == "softpipe" || d == "swr";
}

}  // namespace

// The first rule that matches wins: an explicit request, then the system, the two environment
// variables and at last the device check. On Linux, LIBGL_ALWAYS_SOFTWARE=0 counts as false, so
// with GALLIUM_DRIVER=LLVMpipe it is the second variable that picks software, whatever devices
// exist.
RendererChoice chooseRenderer(RendererRequest request, const GraphicsFacts& facts) {
    switch (request) {
        case RendererRequest::Software: return {true, "--renderer software"};
        case RendererRequest::Gpu: return {false, "--renderer gpu"};
        case RendererRequest::Auto: break;
    }
    if (!facts.onLinux) return {false, "a window draws with the graphics card"};
    if (mesaTrue(facts.libglAlwaysSoftware))
        return {true, "LIBGL_ALWAYS_SOFTWARE=" + facts.libglAlwaysSoftware + " asks for OpenGL in software"};
    if (softwareGallium(facts.galliumDriver))
        return {true, "GALLIUM_DRIVER=" + facts.galliumDriver + " asks for OpenGL in software"};
    if (!facts.gpuDevice) return {true, "no graphics device in /dev can be opened, so OpenGL would run in software"};
    return {false, "a graphics device is there"};
}

GraphicsFacts readGraphicsFacts() {
    GraphicsFacts f;
#if defined(__linux__)
    f.onLinux = true;
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    f.libglAlwaysSoftware = env("LIBGL_ALWAYS_SOFTWARE");
    f.galliumDriver = env("GALLIUM_DRIVER");
    // Asks for both read and write permission; a device that is present but closed to this user
    // doesn't count.
    auto usable = [](const std::string& path) { return ::access(path.c_str(), R_OK | W_OK) == 0; };
    std::error_code ec;
    // With the error code overload a missing /dev/dri gives an empty loop instead of an exception,
    // and the vendor devices below are tried next.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if ((name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) && usable(entry.path().string())) {
            f.gpuDevice = true;
            break;
        }
    }
    // NVIDIA's own driver, and the GPU of a Windows host under WSL.
    if (!f.gpuDevice) f.gpuDevice = usable("/dev/nvidia0") || usable("/dev/dxg");
#endif
    return f;
}

bool parseRendererRequest(const std::string& text, RendererRequest& out) {
    if (text == "auto") out = RendererRequest::Auto;
    else if (text == "software") out = RendererRequest::Software;
    else if (text == "gpu") out = RendererRequest::Gpu;
    else return false;
    return true;
}

}  // namespace eng
