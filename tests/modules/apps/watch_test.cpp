// When the creature looks up at an app switch.
#include "modules/apps/watch.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::apps::watch {
namespace {

constexpr std::uint64_t T0 = 1'700'000'000;

TEST(AppsWatch, LooksUpForAnAppNotSeenForHalfAnHourAtMostEveryThreeMinutes) {
    Watch w;
    EXPECT_FALSE(w.read("org.gnome.Terminal", T0));  // the first app seen is no switch
    EXPECT_TRUE(w.read("firefox-esr", T0 + 10));
    EXPECT_FALSE(w.read("firefox-esr", T0 + 20));          // still in front
    EXPECT_FALSE(w.read("org.gnome.Nautilus", T0 + 30));   // too soon after the last look
    EXPECT_FALSE(w.read("org.gnome.Terminal", T0 + 300));  // seen 270 s ago
    EXPECT_TRUE(w.read("org.gnome.Nautilus", T0 + 300 + 1800));
}

TEST(AppsWatch, CallsVideosAndTheDesktopsOwnSurfacesNeverCount) {
    Watch w;
    (void)w.read("org.gnome.Terminal", T0);
    EXPECT_FALSE(w.read("vlc", T0 + 10));
    EXPECT_TRUE(never_looked_up("us.zoom.Zoom"));
    EXPECT_FALSE(never_looked_up("US.ZOOM.ZOOM"));  // ids are exact
    // A surface of the desktop passing in front is not a switch back.
    Watch s;
    (void)s.read("org.gnome.Terminal", T0);
    (void)s.read("firefox-esr", T0 + 1);
    EXPECT_FALSE(s.read("gnome-shell", T0 + 2000));
    EXPECT_FALSE(s.read("firefox-esr", T0 + 2001));  // still the app it was
}

}  // namespace
}  // namespace quenlo::modules::apps::watch
