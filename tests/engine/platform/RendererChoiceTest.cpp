// Which renderer a window takes, from the command line's request and what
// the machine has: software only where OpenGL would rasterize in software.

#include "engine/platform/RendererChoice.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using R = RendererRequest;

TEST(RendererChoice, SoftwareOnlyWhereOpenGlWouldBeSoftware) {
    struct Case {
        R request;
        bool onLinux;
        const char* libglAlwaysSoftware;
        const char* galliumDriver;
        bool gpuDevice;
        bool software;
    };
    const Case cases[] = {
        // The request decides when it is not auto, whatever the machine.
        {R::Software, true, "", "", true, true},
        {R::Software, false, "", "", true, true},
        {R::Gpu, true, "1", "llvmpipe", false, false},
        // Auto on Linux: a device to open means a graphics card.
        {R::Auto, true, "", "", true, false},
        {R::Auto, true, "", "", false, true},
        // Mesa told to rasterize in software, device or not.
        {R::Auto, true, "1", "", true, true},
        {R::Auto, true, "true", "", true, true},
        {R::Auto, true, "0", "", true, false},
        {R::Auto, true, "FALSE", "", true, false},
        {R::Auto, true, "no", "", true, false},
        {R::Auto, true, "", "llvmpipe", true, true},
        {R::Auto, true, "", "softpipe", true, true},
        {R::Auto, true, "", "iris", true, false},
        // Elsewhere a window always tries the graphics card first.
        {R::Auto, false, "", "", false, false},
    };
    for (const Case& c : cases) {
        GraphicsFacts f;
        f.onLinux = c.onLinux;
        f.libglAlwaysSoftware = c.libglAlwaysSoftware;
        f.galliumDriver = c.galliumDriver;
        f.gpuDevice = c.gpuDevice;
        const RendererChoice choice = chooseRenderer(c.request, f);
        EXPECT_EQ(choice.software, c.software) << static_cast<int>(c.request) << " linux " << c.onLinux << " libgl \""
                                               << c.libglAlwaysSoftware << "\" gallium \"" << c.galliumDriver
                                               << "\" device " << c.gpuDevice;
        EXPECT_FALSE(choice.why.empty());
    }
}

TEST(RendererChoice, RequestsReadFromTheirNames) {
    RendererRequest r = R::Gpu;
    EXPECT_TRUE(parseRendererRequest("auto", r));
    EXPECT_EQ(r, R::Auto);
    EXPECT_TRUE(parseRendererRequest("software", r));
    EXPECT_EQ(r, R::Software);
    EXPECT_TRUE(parseRendererRequest("gpu", r));
    EXPECT_EQ(r, R::Gpu);
    EXPECT_FALSE(parseRendererRequest("opengl", r));
    EXPECT_FALSE(parseRendererRequest("", r));
    EXPECT_EQ(r, R::Gpu);  // left as it was
}

}  // namespace
}  // namespace eng
