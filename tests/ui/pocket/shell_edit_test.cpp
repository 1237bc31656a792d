// Editing the pocket in place: the editor's bar stands under the cards while
// the cards' own controls step aside, "?" and Escape go to the editor first,
// nudges are spaced and say so, their notice is drawn whole, the keyboard
// comes back after a hand-off, and the end tells the creature module once
// and settles the cards.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <algorithm>

#include "base/i18n/core.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/keys_text.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/ink_fixture.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/pocket/shell_fixture.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {
namespace {

using testing::card;

class PocketEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        layer::set_clock(clock_);
        design::motion::forced() = false;
        tr_.name = "Olive";
        Handlers handlers;
        shell_ = std::make_unique<Shell>(tr_, handlers);
        Shown shown;
        module::ui::Card on = card("Keep awake", "Off");
        on.actions.push_back({"Keep awake", module::ui::menu::Switch{0}, {"awake", 0}});
        shown.cards = {{"battery", card("Battery", "82 %")}, {"keep_awake", on}};
        shell_->render(shown, {});
        shell_->show(960, 300);
    }
    void TearDown() override {
        shell_.reset();
        design::motion::forced().reset();
        layer::set_clock(nullptr);
    }

    void begin() {
        edit::EditData data;
        data.names = {"Day", "Evening"};
        data.active = 1;
        edit::EditHandlers handlers;
        handlers.done = [this] { ++done_; };
        shell_->begin_edit(std::move(data), std::move(handlers));
    }
    bool key(Qt::Key k, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(&shell_->panel(), &event);
        return event.isAccepted();
    }

    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
    i18n::Tr tr_{i18n::Lang::En, {i18n::core::STRINGS}};
    std::unique_ptr<Shell> shell_;
    int done_ = 0;
};

TEST_F(PocketEditTest, TheEditorsBarStandsUnderTheCardsWhileTheirControlsStepAside) {
    design::views::card_switch::CardSwitch* surface = shell_->cards()[1]->press_surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->isVisibleTo(&shell_->panel()));
    begin();
    ASSERT_TRUE(shell_->in_edit());
    edit::EditFrame& editor = *shell_->editor();
    EXPECT_TRUE(shell_->see_all().isHidden()) << "the bar stands where See all would";
    EXPECT_FALSE(surface->isVisibleTo(&shell_->panel()));
    ASSERT_NE(editor.bar(), nullptr);
    EXPECT_EQ(editor.bar()->state().names, (std::vector<std::string>{"Day", "Evening"}));
    EXPECT_EQ(editor.bar()->state().current, 1U);
    const QRectF bar = editor.bar()->backdrop()->frame();
    EXPECT_LE(bar.bottom(), shell_->cards()[0]->pebble()->frame().top()) << "the bar on top";
    const QPoint at = shell_->card_layer()->pos();
    const QPoint centre(static_cast<int>(at.x() + bar.center().x()),
                        static_cast<int>(at.y() + bar.center().y()));
    EXPECT_TRUE(std::ranges::any_of(shell_->input_region(), [&](const x11::Box& b) {
        return centre.x() >= b.x && centre.x() < b.x + b.width && centre.y() >= b.y &&
               centre.y() < b.y + b.height;
    })) << "the bar takes the pointer";

    // A second begin keeps the open editor.
    begin();
    EXPECT_EQ(shell_->editor(), &editor);

    // "?" opens the editor's keys, never the pocket's; Escape closes them first.
    EXPECT_TRUE(key(Qt::Key_Question, "?"));
    EXPECT_EQ(shell_->help(), nullptr);
    ASSERT_NE(editor.help(), nullptr);
    EXPECT_EQ(editor.help()->title()->text(), "The keys");
    std::vector<std::string> keys;
    for (const auto& row : editor.help()->rows()) {
        keys.push_back(row.keys->text());
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"← → ↑ ↓", "Return", "Space", "Shift ← → ↑ ↓",
                                        "Delete, Backspace", "Ctrl+Z", "Tab", "F2", "Esc", "?"}))
        << "every key the editor answers, as Linux writes them";
    EXPECT_TRUE(shell_->escape());
    EXPECT_EQ(editor.help(), nullptr);
    EXPECT_TRUE(shell_->in_edit());

    // Escape with nothing open ends editing: the creature module hears it once.
    EXPECT_TRUE(shell_->escape());
    EXPECT_FALSE(shell_->in_edit());
    EXPECT_EQ(done_, 1);
    EXPECT_TRUE(surface->isVisibleTo(&shell_->panel()));
    EXPECT_FALSE(shell_->see_all().isHidden());
    EXPECT_EQ(shell_->cards()[0]->pebble()->root().animation_keys(),
              std::vector<std::string>{"edit-settle"});
}

TEST_F(PocketEditTest, DoneAndHidingEndEditingOnce) {
    begin();
    shell_->editor()->done_button()->press_for_assistive();
    EXPECT_FALSE(shell_->in_edit());
    EXPECT_EQ(done_, 1);
    begin();
    shell_->hide();
    EXPECT_FALSE(shell_->in_edit());
    EXPECT_EQ(done_, 2);
    shell_->hide();
    EXPECT_EQ(done_, 2);
}

TEST_F(PocketEditTest, NudgesAreSpacedAndTheNoticeGoesAfterAWhile) {
    shell_->nudge(false);
    EXPECT_EQ(shell_->last_nudge(), -1e300) << "no nudge without an editor";
    begin();
    edit::EditFrame& editor = *shell_->editor();
    shell_->nudge(false);
    EXPECT_EQ(editor.pulses(), 1);
    EXPECT_TRUE(editor.bar()->state().still.has_value());
    clock_->advance(0.2);
    shell_->nudge(false);
    EXPECT_EQ(editor.pulses(), 1) << "0.2 s later: nothing";
    clock_->advance(0.3);
    shell_->nudge(true);
    EXPECT_EQ(editor.pulses(), 2);

    // The notice stays 3.5 s, longer while a change is under way.
    clock_->advance(3.6);
    editor.busy = true;
    shell_->follow_pointer();
    EXPECT_EQ(editor.bar()->state().still, "Still editing: Done to finish");
    editor.busy = false;
    shell_->follow_pointer();
    EXPECT_FALSE(editor.bar()->state().still);

    // Losing the keyboard soon after the editor handed it on takes it back
    // instead of nudging; the hand-off counts once.
    clock_->advance(1);
    editor.hand_off = clock_->now() - 10;
    shell_->nudge(true);
    EXPECT_EQ(editor.pulses(), 2);
    EXPECT_FALSE(editor.hand_off.has_value());
    shell_->nudge(true);
    EXPECT_EQ(editor.pulses(), 3);
    // A hand-off longer ago than 30 s nudges.
    clock_->advance(1);
    editor.hand_off = clock_->now() - 31;
    shell_->nudge(true);
    EXPECT_EQ(editor.pulses(), 4);
}

// What a nudge shows is read off the bar's picture: the notice drawn whole
// over the tools (once it was drawn as its first letter, the bar shown anew
// but not laid out again), and the tools drawn again once it goes.
TEST_F(PocketEditTest, ANudgesNoticeIsDrawnWholeOverTheToolsAndTheToolsComeBack) {
    begin();
    edit::EditFrame& editor = *shell_->editor();
    edit::bar::BarView& bar = *editor.bar();
    const auto box_in_bar = [&](design::views::View* view) {
        return test_support::frame_in(*view, *bar.root());
    };
    const auto ink = [&](design::views::View* within, design::palette::Token token) {
        const QColor colour = design::palette::for_view(within).color(token);
        return test_support::ink_of(test_support::drawn(*bar.root()), box_in_bar(within), colour);
    };
    QApplication::processEvents();
    const QRect tools_before = ink(bar.grid_tool(), design::palette::Token::Ink);
    ASSERT_GT(tools_before.width(), 40) << "the Grid tool's title is drawn";

    shell_->nudge(false);
    QApplication::processEvents();
    ASSERT_FALSE(bar.hint()->isHidden());
    const auto* notice = bar.hint_text();
    ASSERT_EQ(notice->text(), "Still editing: Done to finish");
    const QRect drawn = ink(bar.hint(), design::palette::Token::Accent);
    const double whole = std::min(notice->natural_width(), bar.hint()->frame().width() - 20);
    EXPECT_GE(drawn.width(), 0.85 * whole)
        << "the notice drawn " << drawn.width() << " points wide of its " << whole;
    EXPECT_GE(drawn.left(), box_in_bar(bar.hint()).left()) << "inside its bubble";
    EXPECT_LE(drawn.right(), box_in_bar(bar.hint()).right());

    // 3.5 s later the notice goes and the tools show again.
    clock_->advance(3.6);
    shell_->follow_pointer();
    QApplication::processEvents();
    EXPECT_TRUE(bar.hint()->isHidden());
    EXPECT_EQ(ink(bar.grid_tool(), design::palette::Token::Ink), tools_before);
}

TEST_F(PocketEditTest, ReducedMotionSettlesNothing) {
    design::motion::forced() = true;
    begin();
    EXPECT_EQ(shell_->shiver(), 0) << "no shiver";
    shell_->end_edit();
    EXPECT_TRUE(shell_->cards()[0]->pebble()->root().animation_keys().empty());
}

TEST_F(PocketEditTest, TheShiverWaitsForTheOpening) {
    begin();
    // Two tiles: 2 x 0.035 + 0.4 after the opening, which was just now.
    EXPECT_NEAR(shell_->shiver(), 0.47, 1e-9);
    clock_->advance(1);
    EXPECT_EQ(shell_->shiver(), 0);
    EXPECT_EQ(shell_->cards()[1]->pebble()->root().animation_keys(),
              std::vector<std::string>{"edit-shiver"});
}

}  // namespace
}  // namespace quenlo::ui::pocket
