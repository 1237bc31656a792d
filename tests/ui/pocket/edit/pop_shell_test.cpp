// The popovers' shell: its header's layout with and without a kicker, and a
// shell dropped from inside its own Close button's press.

#include "ui/pocket/edit/popover/pop_shell.hpp"

#include <gtest/gtest.h>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"

namespace quenlo::ui::pocket::edit::popover {
namespace {

// Drives a PopShell through the fixture's window: one test checks the arithmetic of head(), which
// lays out title, kicker and Close button for a width and returns the height used, the other lets
// the close callback destroy the shell. The tests share only the shell pointer and the close
// count, and each test builds its own shell.
class PopShellTest : public test_support::ControlsTest {
  protected:
    void TearDown() override {
        // Goes before the base teardown because the shell was built on the fixture's window, and
        // members outlive TearDown.
        shell.reset();
        ControlsTest::TearDown();
    }
    std::unique_ptr<PopShell> shell;
    int closed = 0;
};

TEST_F(PopShellTest, TheHeaderMakesRoomForTheKickerOnlyWhenThereIsOne) {
    shell = std::make_unique<PopShell>(window(), "Close", [this] { ++closed; });
    shell->title()->set_text("The grid");
    const double bare = shell->head(320);
    EXPECT_TRUE(shell->kicker()->isHidden());
    const QRectF close = shell->close()->frame();
    EXPECT_DOUBLE_EQ(close.right(), 320 - 12);
    EXPECT_GE(shell->title()->frame().x(), 12);
    EXPECT_LE(shell->title()->frame().right(), close.x() - 8);
    // f + 12 above the body, then 8.
    const double f = std::max(close.height(), shell->title()->size().height());
    EXPECT_DOUBLE_EQ(bare, f + 12 + 8);
    shell->kicker()->set_text("3 × 2");
    const double with = shell->head(320);
    EXPECT_FALSE(shell->kicker()->isHidden());
    // With f = 30 and a kicker 14 high, the bare header is 50; the kicker spans 40 to 54, and 8
    // more gives 62, which is 50 + 14 - 2.
    EXPECT_DOUBLE_EQ(with, bare + shell->kicker()->size().height() - 2);
    EXPECT_DOUBLE_EQ(shell->kicker()->frame().y(), f + 12 - 2);
}

TEST_F(PopShellTest, ItsCloseButtonMayDropIt) {
    shell = std::make_unique<PopShell>(window(), "Close", [this] {
        // Counted before the reset, which can destroy this running closure and its captures.
        ++closed;
        shell.reset();
    });
    shell->head(320);
    shell->set_size({320, 200});
    shell->root()->show();
    settle();
    auto* close = shell->close();
    press(close, {6, 6});
    release(close, {6, 6});
    settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shell, nullptr);
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::popover
