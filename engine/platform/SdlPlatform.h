#pragma once
// Creating the platform: an SDL window, or the headless backend that draws
// into an offscreen 720 x 1280 surface with SDL's software renderer (the
// program sets SDL's dummy video and audio drivers itself). While a platform
// lives, its renderer makes the texture cache's pages.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RendererChoice.h"

namespace eng {

struct PlatformOptions {
    bool headless = false;
    std::string title = "Velmora";
    Size designSize{720.0f, 1280.0f};
    // Window size in screen points; 0 picks one that fits the display.
    int windowWidth = 0;
    int windowHeight = 0;
    bool vsync = true;
    // What a window draws with: Auto takes SDL's software renderer where
    // OpenGL would be a software rasterizer anyway (chooseRenderer), the
    // graphics card otherwise. Headless always draws in software.
    RendererRequest renderer = RendererRequest::Auto;
    // How quads reach SDL. Unskewed quads go through SDL's copy call by
    // default (measured fastest on both the software and GL renderers);
    // Mesh sends every quad as two triangles (for comparing the two).
    enum class QuadDrawing : uint8_t { Copy, Mesh };
    QuadDrawing quadDrawing = QuadDrawing::Copy;
    // On the software renderer big turned pictures are drawn straight into
    // the frame, filtered bilinearly; false sends them through SDL's
    // rotation (for comparing the two).
    bool pixelQuads = true;
};

// nullptr (logged) when SDL cannot give us a window or a renderer.
std::unique_ptr<Platform> createPlatform(const PlatformOptions& options);

// The per-user writable folder: $XDG_DATA_HOME/APP/, else
// $HOME/.local/share/APP/ ("" when neither is an absolute path).
std::string defaultWritableFolder(const std::string& app);

}  // namespace eng
