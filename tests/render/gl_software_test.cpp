/*
 * Checks that software rasterisers are recognised by the renderer string alone.
 */
#include <gtest/gtest.h>

#include "render/gl.hpp"

namespace quenlo::render {
namespace {

TEST(SoftwareRenderer, IsToldFromTheRendererString) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // Case does not matter, and "LLVM" by itself is not enough: a hardware driver's string may
    // name it too. An empty string counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        EXPECT_EQ(is_software_renderer(c.renderer), c.software);
    }
}

}  // namespace
}  // namespace quenlo::render
