// Editing the pocket on a real display: a click in another program, anywhere
// on the desktop, nudges the pocket (the editing is not done); a click on the
// pocket itself does not, and once the editing ends no click nudges.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "base/i18n/core.hpp"
#include "test_support/wait_until.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/pocket/shell_fixture.hpp"
#include "ui/window/cursor.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/window/x11.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::ui::pocket {
namespace {

class EditOutsideGui : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x11::available() || !other_.ready() || !cursor::hearing()) {
            GTEST_SKIP() << "needs an X display with XInput 2.2";
        }
        layer::set_clock(clock_);
        design::motion::forced() = true;  // no nudge animation moves the window
        shell_ = std::make_unique<Shell>(tr_, Handlers{});
        Shown shown;
        shown.cards = {{"battery", testing::card("Battery", "82 %")}};
        shell_->render(shown, {});
        shell_->show(960, 300);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell_->panel()));
        (void)cursor::on_press(&hearing_, [this](std::uint32_t) { ++presses_; });
    }
    void TearDown() override {
        shell_.reset();
        design::motion::forced().reset();
        layer::set_clock(nullptr);
    }
    // Seconds on, so that nudges are never too close to tell apart.
    void later() { clock_->advance(10); }
    // A click, once this program has heard its press, as the pocket hears
    // every press: what the pocket does about it is done by then.
    void click_heard(QPoint at) {
        const int before = presses_;
        other_.click(at, 1);
        EXPECT_TRUE(
            test_support::wait_until([&] { return presses_ > before; }, "the press to be heard"));
    }

    test_support::OtherClient other_;
    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
    i18n::Tr tr_{i18n::Lang::En, {i18n::core::STRINGS}};
    std::unique_ptr<Shell> shell_;
    QObject hearing_;
    int presses_ = 0;
};

TEST_F(EditOutsideGui, AClickInAnotherProgramNudgesThePocketWhileEditing) {
    edit::EditData data;
    data.names = {"Day"};
    shell_->begin_edit(std::move(data), {});
    ASSERT_TRUE(shell_->in_edit());
    later();
    const double before = shell_->last_nudge();
    // Far from the pocket's window: the desktop, another program.
    const QRect pocket = shell_->panel().frameGeometry();
    const QPoint away = pocket.left() > 200 ? QPoint(40, 40) : QPoint(1800, 1000);
    other_.click(away, 1);
    EXPECT_TRUE(test_support::wait_until([&] { return shell_->last_nudge() > before; },
                                         "the pocket to nudge"));

    later();
    const double nudged = shell_->last_nudge();
    // On the card: the window's margins around it let clicks through.
    const QWidget* card = shell_->cards()[0]->pebble();
    click_heard(card->mapToGlobal(card->rect().center()));
    EXPECT_EQ(shell_->last_nudge(), nudged) << "a click on the pocket is no click outside";

    shell_->end_edit();
    later();
    click_heard(away);
    EXPECT_EQ(shell_->last_nudge(), nudged) << "no editing, no nudge";
}

}  // namespace
}  // namespace quenlo::ui::pocket
