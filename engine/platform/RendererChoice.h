#pragma once
// Which renderer a window draws with. SDL's software renderer draws the
// game within its frame budget on two cores, and on a machine whose only
// OpenGL is a software rasterizer (no graphics card the program may open,
// or Mesa told to rasterize in software) it spares the OpenGL driver: no
// libLLVM mapped into the process, and one copy of each page instead of
// ours plus the driver's. With a graphics card, OpenGL draws. SDL-free, so
// the choice can be tested without a display.

#include <cstdint>
#include <string>

namespace eng {

enum class RendererRequest : uint8_t { Auto, Software, Gpu };

// What the choice looks at, read from the environment and /dev.
struct GraphicsFacts {
    bool onLinux = false;            // elsewhere a window always tries the graphics card
    std::string libglAlwaysSoftware;  // $LIBGL_ALWAYS_SOFTWARE, "" when unset
    std::string galliumDriver;        // $GALLIUM_DRIVER, "" when unset
    bool gpuDevice = false;         // a render node, card, or vendor device can be opened
};

struct RendererChoice {
    bool software = false;
    std::string why;  // for the log: what decided it
};

RendererChoice chooseRenderer(RendererRequest request, const GraphicsFacts& facts);

// This machine's facts.
GraphicsFacts readGraphicsFacts();

// "auto", "software", "gpu" -> the request; false for anything else.
bool parseRendererRequest(const std::string& text, RendererRequest& out);

}  // namespace eng
