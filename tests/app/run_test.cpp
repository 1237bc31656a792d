#include "app/run.hpp"

#include <gtest/gtest.h>

namespace quenlo::app {
namespace {

// The display is asked before Qt starts only where Qt will use X11: the
// offscreen platform and Wayland's own start as they did.
TEST(Run, OnlyAnX11PlatformHasItsDisplayAskedFirst) {
    struct Case {
        const char* platform;
        bool xcb;
    };
    const Case cases[] = {
        {nullptr, true},         {"", true},           {"xcb", true},      {"xcb:nograb", true},
        {"xcb;offscreen", true}, {"offscreen", false}, {"wayland", false}, {"wayland;xcb", false},
        {"minimal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform == nullptr ? "(none)" : c.platform);
        EXPECT_EQ(goes_through_xcb(c.platform), c.xcb);
    }
}

// A QT_QPA_PLATFORM that would send Qt to Wayland is overruled; X11's own
// values and those of platforms without windows are left alone.
TEST(Run, AWaylandPlatformIsOverruled) {
    struct Case {
        const char* platform;
        bool wayland;
    };
    const Case cases[] = {
        {nullptr, false},
        {"", false},
        {"xcb", false},
        {"xcb;wayland", false},
        {"wayland", true},
        {"wayland-egl", true},
        {"wayland;xcb", true},
        {"wayland:scale=2", true},
        {"offscreen;wayland", true},
        {"offscreen", false},
        {"minimal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform == nullptr ? "(none)" : c.platform);
        EXPECT_EQ(asks_for_wayland(c.platform), c.wayland);
    }
}

}  // namespace
}  // namespace quenlo::app
