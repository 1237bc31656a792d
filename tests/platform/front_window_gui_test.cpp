// The window in front as a window manager announces it, played by the test:
// it makes a window, writes the EWMH properties on it and names it in the
// root window's _NET_ACTIVE_WINDOW.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/front_window.hpp"
#include "test_support/fake_window_manager.hpp"

namespace quenlo::platform::front_window {
namespace {

using test_support::FakeManager;

TEST(FrontWindow, TheActiveWindowItsProcessClassAndFullScreen) {
    FakeManager wm;
    ASSERT_TRUE(wm.usable());
    wm.clear_active();
    EXPECT_EQ(active(), std::nullopt);  // no manager tells one

    const xcb_window_t editor = wm.window("gedit", "Gedit");
    wm.activate(editor);
    const auto front = active();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->id, editor);
    EXPECT_EQ(front->pid, ::getpid());
    EXPECT_EQ(front->instance, "gedit");
    EXPECT_EQ(front->wm_class, "Gedit");
    EXPECT_FALSE(front->full_screen);
    EXPECT_FALSE(front->surface);
    EXPECT_EQ(pid_of(editor), ::getpid());

    const xcb_window_t film = wm.window("mpv", "mpv", {"_NET_WM_STATE_FULLSCREEN"});
    wm.activate(film);
    ASSERT_TRUE(active());
    EXPECT_TRUE(active()->full_screen);

    const xcb_window_t dock = wm.window("panel", "Panel", {}, "_NET_WM_WINDOW_TYPE_DOCK");
    wm.activate(dock);
    ASSERT_TRUE(active());
    EXPECT_TRUE(active()->surface);

    wm.activate_none();  // the last window closed
    EXPECT_EQ(active(), std::nullopt);
}

}  // namespace
}  // namespace quenlo::platform::front_window
