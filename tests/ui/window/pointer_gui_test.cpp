// The pointer's position on a real display: right from the first read, it
// follows another program's moves anywhere on the screen from the raw
// events alone, and a warp, which sends none, is found within a second; no
// button is known down until one is pressed.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "test_support/wait_until.hpp"
#include "ui/window/cursor.hpp"
#include "ui/window/x11.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::ui::cursor {
namespace {

using test_support::OtherClient;

class PointerGuiTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!x11::available() || !other_.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        screen_ = QGuiApplication::primaryScreen()->geometry();
    }

    // Where `position` should say the pointer is when Qt's point is `at`.
    [[nodiscard]] Point flipped(QPoint at) const {
        return {static_cast<double>(at.x()),
                static_cast<double>(screen_.y() + screen_.height() - at.y())};
    }

    OtherClient other_;
    QRect screen_;
};

TEST_F(PointerGuiTest, FollowsMovesAnywhereOnTheScreen) {
    ASSERT_TRUE(hearing()) << "Xvfb has XInput 2.2";
    other_.move({40, 50});
    EXPECT_EQ(position(), flipped(QCursor::pos())) << "the first read asks";
    // Each read follows as soon as the move's event has come, within the
    // second a kept answer is trusted, so only the event can have told it.
    // The corners and the edges are where the pointer leaves and enters the
    // screen.
    const std::vector<QPoint> route{{300, 200},
                                    {screen_.right(), screen_.bottom()},
                                    {0, 0},
                                    {screen_.right(), 0},
                                    {0, screen_.bottom()},
                                    {301, 201},
                                    {300, 200}};
    for (const QPoint& at : route) {
        other_.move(at);
        EXPECT_TRUE(
            test_support::wait_until([&] { return position() == flipped(at); }, "the move's event"))
            << at.x() << ", " << at.y();
        EXPECT_EQ(position(), flipped(at)) << "a still pointer reads the same";
    }
}

TEST_F(PointerGuiTest, FindsAWarpWithinASecond) {
    other_.move({100, 100});
    ASSERT_TRUE(test_support::wait_until(
        [&] {
            return position() == flipped({100, 100});
        },
        "the move's event"));
    other_.warp({500, 400});
    EXPECT_TRUE(test_support::wait_until(
        [&] {
            return position() == flipped({500, 400});
        },
        "the warp to be found"));
}

TEST_F(PointerGuiTest, KnowsTheButtonsFromTheirEvents) {
    other_.move({200, 200});
    (void)x11::foreign_drag();  // asks the server once, which sees the buttons up
    EXPECT_TRUE(buttons_up());
    other_.press(1);
    EXPECT_TRUE(test_support::wait_until([] { return !buttons_up(); }, "the press's event"));
    other_.release(1);
    EXPECT_TRUE(test_support::wait_until([] { return buttons_up(); }, "the release's event"));
}

TEST_F(PointerGuiTest, AHoldKeepsThePointerStillWhileTheMouseMoves) {
    other_.move({300, 300});
    {
        Hold hold;
        const QPoint held{400, 500};
        hold.keep_at(flipped(held).x, flipped(held).y);
        ASSERT_TRUE(hold.confined()) << "nothing else holds the pointer here";
        EXPECT_EQ(QCursor::pos(), held);
        // The mouse moves, and no tick comes to bring the pointer back.
        other_.move({900, 700});
        other_.warp({50, 60});
        EXPECT_EQ(QCursor::pos(), held);
        // The held point moves (the paw): the pointer goes with it.
        const QPoint paw{412, 497};
        hold.keep_at(flipped(paw).x, flipped(paw).y);
        EXPECT_EQ(QCursor::pos(), paw);
        other_.move({20, 20});
        EXPECT_EQ(QCursor::pos(), paw);
    }
    other_.move({900, 700});
    EXPECT_EQ(QCursor::pos(), QPoint(900, 700)) << "let go: the mouse moves it again";
}

}  // namespace
}  // namespace quenlo::ui::cursor
