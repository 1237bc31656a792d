// On a display without vsync (the virtual test display) the link gives no
// frames, so the frame driver's timer takes over; where it gives frames they
// keep to the rate.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include "ui/frame_link/swap_link.hpp"

namespace quenlo::ui::frame_link {
namespace {

TEST(SwapLinkOnScreen, FramesKeepToTheRateOrDoNotCome) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    const auto displays = displays::current();
    ASSERT_FALSE(displays.empty());
    std::vector<double> times;
    auto link = swap_link(displays.front(), 30, [&](double t) { times.push_back(t); });
    if (!link) {
        GTEST_SKIP() << "no GL surface on this display";
    }
    // The frames of a second, however many come.
    QTest::qWait(1000);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.75 / 30 - 1e-6);
    }
    link->pause();
    const std::size_t paused_at = times.size();
    // Several frames' time, in which none may come.
    QTest::qWait(200);
    EXPECT_EQ(times.size(), paused_at);
    EXPECT_TRUE(link->paused());
}

}  // namespace
}  // namespace quenlo::ui::frame_link
