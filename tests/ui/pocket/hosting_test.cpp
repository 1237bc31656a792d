// A card's panel inside the pocket: it opens from its card with a veil over
// the others, takes the module's newer panels, sends what the user does to
// the module, closes on Escape (before the pocket does), on the click
// catcher and on Back, and goes at once when its module has no panel.

#include "ui/pocket/hosting.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "base/i18n/core.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/panel/kinds.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {
namespace {

namespace block = module::ui::block;

// Each card made here shows "5:00" and has index 0 in its key. The timer and the disk below both
// pass "card", so their keys are equal and only the module id stored beside the card tells them
// apart.
module::ui::Card card(std::string title, std::string_view key) {
    module::ui::Card c;
    c.title = std::move(title);
    c.value = "5:00";
    c.key = {key, 0};
    return c;
}

// The order is relied on by index throughout: cards()[0] is the timer and cards()[1] the disk, and
// in the timer's panel block 0 is the figure and block 1 the buttons. The disk gets a card but no
// panel on purpose. `value` reaches only the panel's figure; the card keeps its own "5:00".
Shown with_timer(std::string value = "5:00") {
    Shown shown;
    shown.cards = {{"timer", card("Timer", "card")}, {"disk", card("Disk", "card")}};
    module::ui::Panel panel;
    panel.title = "Timer";
    panel.blocks = {block::Figure{std::move(value), "", "", {}},
                    block::Actions{{{"Start", module::ui::menu::Press{}, {"start", 0}, true, {}}}}};
    shown.panels = {{"timer", panel}};
    return shown;
}

// Holds a shell with both cards shown and records what it reports: modules' input, settings pages
// asked for, and cancels. The sheet does not move by itself here: a test moves the clock with
// advance() and then calls step_sheet() to bring the sheet to that time.
class CardPanels : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Handlers handlers;
        // Only counts. It neither asks escape() nor hides the pocket, so whatever a test sees
        // happen to the panel comes from its own calls.
        handlers.cancel = [this] { ++cancels; };
        handlers.open_module = [this](std::string_view id) { opened_modules.emplace_back(id); };
        shell = std::make_unique<Shell>(i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS}), handlers);
        // The id comes as a view, so it is copied into a string that can be kept after the call.
        // The poster is a member because later renders in the tests hand it over again.
        poster = [this](std::string_view id, module::Input input) {
            posted.emplace_back(std::string(id), std::move(input));
        };
        shell->render(with_timer(), poster);
        shell->show(960, 300);
    }
    void TearDown() override {
        // The handlers and the poster write into this fixture's members, and `shell` is declared
        // before them, so left alone it would be destroyed after them. Resetting it here ends it
        // while they, and the base fixture, still stand.
        shell.reset();
        ControlsTest::TearDown();
    }
    // The last argument says whether the opening came from the keyboard; false is the pointer's
    // way, and opened()->keys repeats it.
    void open() { shell->open_panel("timer", {"card", 0}, false); }
    // Steps the sheet until it rests (or is gone).
    void run_out() {
        // The bound keeps a sheet that never rests from hanging the test: 200 steps of 1/60 s are
        // about 3.3 s of the fixture's clock. Reaching it is no failure in itself, so callers
        // check the phase or opened() where it matters. With no sheet open the loop does nothing.
        for (int i = 0; i < 200 && shell->opened() != nullptr &&
                        shell->opened()->timing.phase != sheet::Phase::settled;
             ++i) {
            advance(1.0 / 60);
            shell->step_sheet();
        }
    }

    std::unique_ptr<Shell> shell;
    InputPoster poster;
    std::vector<std::pair<std::string, module::Input>> posted;
    std::vector<std::string> opened_modules;
    int cancels = 0;
};

TEST_F(CardPanels, ACardOpensIntoItsPanelOverAVeil) {
    EXPECT_EQ(shell->open_panel(), std::nullopt);
    open();
    ASSERT_NE(shell->opened(), nullptr);
    EXPECT_EQ(shell->open_panel(), std::optional<std::string>("timer"));
    // This reference is read again after run_out(), which can also end with no sheet at all; hence
    // the second check for null before it is used.
    const Opened& o = *shell->opened();
    EXPECT_EQ(o.timing.phase, sheet::Phase::opening);
    EXPECT_EQ(o.from, shell->cards()[0]->pebble()->frame()) << "it grows out of its card";
    EXPECT_GE(o.to.width(), 300);
    EXPECT_TRUE(o.panel->has_ghost());
    // At the start the sheet stands on the card, the veil still clear.
    EXPECT_NEAR(o.panel->pebble()->frame().width(), o.from.width(), 1);
    run_out();
    ASSERT_NE(shell->opened(), nullptr);
    EXPECT_EQ(o.timing.phase, sheet::Phase::settled);
    EXPECT_EQ(o.panel->pebble()->frame().size(), o.to.size());
    EXPECT_NEAR(*layer::number(o.veil->content().value("opacity")), sheet::VEIL, 1e-9);
    // The window holds the panel.
    const QRect inside = shell->panel().rect();
    // The frame is drawn in by 8 on each side first, so the view may pass the window's edge by up
    // to that much.
    EXPECT_TRUE(inside.contains(o.panel->pebble()->geometry().adjusted(8, 8, -8, -8)));
    // Only one at a time.
    shell->open_panel("disk", {"card", 0}, false);
    EXPECT_EQ(shell->open_panel(), std::optional<std::string>("timer"));
}

TEST_F(CardPanels, TabStopsOnlyAtThePanelsDrawnControls) {
    shell->open_panel("timer", {"card", 0}, true);
    run_out();
    std::size_t stops = 0;
    for (QWidget* w : shell->opened()->panel->pebble()->findChildren<QWidget*>()) {
        // Qt's focus policies are bit sets, and StrongFocus includes TabFocus, so the bit is
        // masked rather than compared. isVisibleTo() asks about visibility relative to the
        // pocket's panel, which leaves out controls hidden inside the sheet.
        if ((w->focusPolicy() & Qt::TabFocus) == 0 || !w->isVisibleTo(&shell->panel())) {
            continue;
        }
        ++stops;
        EXPECT_NE(dynamic_cast<layer::LayerHost*>(w), nullptr)
            << w->metaObject()->className() << " takes Tab without a focus ring";
    }
    EXPECT_GE(stops, 3u) << "Back, Settings and Start";
}

TEST_F(CardPanels, ACardWithoutAPanelOpensNothing) {
    // Two ways of having nothing to open: a module with a card but no panel, then an id that no
    // card has.
    shell->open_panel("disk", {"card", 0}, false);
    EXPECT_EQ(shell->opened(), nullptr);
    shell->open_panel("nobody", {"card", 0}, false);
    EXPECT_EQ(shell->opened(), nullptr);
}

TEST_F(CardPanels, OnlyACardWithAPanelIsAButtonThatOpensIt) {
    EXPECT_EQ(shell->cards()[1]->press_surface(), nullptr) << "the disk has no panel";
    auto* surface = shell->cards()[0]->press_surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->toolTip(), QStringLiteral("Opens it here"));
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    EXPECT_EQ(shell->open_panel(), std::optional<std::string>("timer"));
    EXPECT_FALSE(shell->opened()->keys);
    // A module that gains a panel makes its cards open it.
    Shown both = with_timer();
    // An empty panel is enough: the card becomes pressable because its module has an entry in
    // `panels`, whatever that entry holds.
    both.panels.push_back({"disk", module::ui::Panel{}});
    shell->render(both, poster);
    EXPECT_NE(shell->cards()[1]->press_surface(), nullptr);
}

TEST_F(CardPanels, WhatTheUserDoesReachesTheModuleAndNewerPanelsShow) {
    open();
    run_out();
    const auto* actions = shell->opened()->panel->blocks()[1].as<panel::ActionsBlock>();
    ASSERT_NE(actions, nullptr);
    actions->buttons()[0]->fire();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, "timer");
    EXPECT_EQ(posted[0].second, (module::Input{{"start", 0}, module::Press{}}));
    // The pointer is kept across the next render to show that the same view is updated in place:
    // after "4:59" arrives, block 0 must still be this object with only its text changed.
    const auto* figure = shell->opened()->panel->blocks()[0].as<panel::FigureBlock>();
    shell->render(with_timer("4:59"), poster);
    EXPECT_EQ(shell->opened()->panel->blocks()[0].as<panel::FigureBlock>(), figure);
    EXPECT_EQ(figure->value().text(), "4:59");
    // Settings opens the module's page.
    shell->opened()->panel->settings_button().fire();
    EXPECT_EQ(opened_modules, std::vector<std::string>{"timer"});
}

// A panel whose texts change within the same heights (a running timer's
// second, once a second) is laid out again by itself, not with the whole
// pocket; blocks made, dropped or grown lay the pocket out again.
TEST_F(CardPanels, OnlyAPanelWhoseBlocksMoveLaysThePocketOutAgain) {
    const auto with_text = [](std::string value, std::string text) {
        Shown shown = with_timer(std::move(value));
        shown.panels[0].second.blocks.emplace_back(block::Text{std::move(text)});
        return shown;
    };
    struct Step {
        const char* what;
        Shown shown;
        bool lays_out;
    };
    // The steps build on each other, since each render is measured against what the one before
    // left. "Still running" costs no layout only because "Running" already stands there on one
    // line; reordering the steps changes the expected answers.
    const std::vector<Step> steps{
        {"the timer's second", with_timer("4:59"), false},
        {"the next second", with_timer("4:58"), false},
        {"a text comes", with_text("4:57", "Running"), true},
        {"its words change on one line", with_text("4:56", "Still running"), false},
        {"it grows to several lines",
         with_text("4:55",
                   "A much longer text that takes several lines of the panel's column, so that "
                   "the panel must grow to hold it."),
         true},
        {"the text goes", with_timer("4:54"), true},
    };
    open();
    run_out();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The counter only grows, so the difference is what this one render cost: exactly one
        // layout when blocks move, none otherwise. The opening has run out before the loop, which
        // keeps its own layouts from being counted.
        const std::size_t before = shell->layouts();
        shell->render(step.shown, poster);
        EXPECT_EQ(shell->layouts() - before, step.lays_out ? 1u : 0u);
        // Looked up again at each step, and its text compared even where no layout is expected, so
        // skipping the layout cannot pass by leaving an old value on show.
        const auto* figure = shell->opened()->panel->blocks()[0].as<panel::FigureBlock>();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->value().text(),
                  std::get<block::Figure>(step.shown.panels[0].second.blocks[0]).value);
    }
}

// The blocks an open panel's module sends later stand where they would in
// a panel opened with them: views made afresh are placed, and a block grown
// in place pushes down the ones after it (none is left where it was made,
// drawn over another).
TEST_F(CardPanels, BlocksThatChangeAfterTheOpeningStandAsInAPanelOpenedWithThem) {
    const auto press = [](std::string label) {
        return module::ui::CardAction{
            std::move(label), module::ui::menu::Press{}, {"go", 0}, true, {}};
    };
    const block::Figure figure{"5:00", "", "", {}};
    const block::Actions start{{press("Start")}};
    struct Case {
        const char* what;
        std::vector<module::ui::Block> before;
        std::vector<module::ui::Block> after;
    };
    const std::vector<Case> cases{
        {"a text box comes",
         {figure, start},
         {figure, start, block::TextBox{"Its message", "A few words", "", {"text", 0}, 80, 1}}},
        {"the buttons change",
         {figure, start},
         {figure, block::Actions{{press("Start"), press("Later")}}}},
        {"a text grows in place",
         {block::Text{"short"}, start},
         {block::Text{"A much longer text that takes several lines of the panel's column, so "
                      "that the buttons under it must move down to stay clear of it."},
          start}},
    };
    // Works two ways. With a panel open, the render changes it in place; with none, the panel is
    // opened after the render and so starts with these blocks. Either way the frames are read once
    // the sheet has run out.
    const auto opened_with = [&](const std::vector<module::ui::Block>& blocks) {
        Shown shown = with_timer();
        shown.panels[0].second.blocks = blocks;
        shell->render(shown, poster);
        if (shell->opened() == nullptr) {
            open();
        }
        run_out();
        std::vector<QRectF> frames;
        for (const panel::BlockView& v : shell->opened()->panel->blocks()) {
            frames.push_back(v.view()->frame());
        }
        return frames;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened_with(c.before);
        const std::vector<QRectF> changed = opened_with(c.after);
        // Drops the sheet without playing its closing, so the next call finds none and opens
        // afresh. The second close_now() does the same for the next case.
        shell->close_now();
        const std::vector<QRectF> fresh = opened_with(c.after);
        shell->close_now();
        ASSERT_EQ(changed.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            // Frames are compared as text, which makes a failure readable: a block at 14,20 sized
            // 280 by 60 gives "14,20 280x60". The default number format keeps six significant
            // digits, so tiny rounding differences do not count.
            const auto said = [](const QRectF& r) {
                return QStringLiteral("%1,%2 %3x%4")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .toStdString();
            };
            EXPECT_EQ(said(changed[i]), said(fresh[i])) << "block " << i;
        }
    }
}

TEST_F(CardPanels, EscapeClosesThePanelFirstAndOnlyOnce) {
    open();
    run_out();
    EXPECT_TRUE(shell->escape());
    ASSERT_NE(shell->opened(), nullptr);
    EXPECT_EQ(shell->opened()->timing.phase, sheet::Phase::closing);
    // Copied before the clock moves on by 0.05 s: had the second escape() begun the closing again,
    // the start would differ from this.
    const double start = shell->opened()->timing.start;
    advance(0.05);
    EXPECT_TRUE(shell->escape()) << "still closing: still true";
    EXPECT_EQ(shell->opened()->timing.start, start) << "the closing is not restarted";
    // A closing has no settled phase to wait for; it ends when opened() becomes null.
    for (int i = 0; i < 200 && shell->opened() != nullptr; ++i) {
        advance(1.0 / 60);
        shell->step_sheet();
    }
    EXPECT_EQ(shell->opened(), nullptr);
    EXPECT_FALSE(shell->escape()) << "then Escape closes the pocket";
    // The key itself goes to the app core, which asks escape() first.
    QTest::keyClick(&shell->panel(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

TEST_F(CardPanels, TheCatcherAndBackCloseIt) {
    open();
    run_out();
    shell->opened()->catcher->fire();
    EXPECT_EQ(shell->opened()->timing.phase, sheet::Phase::closing);
    // Without this the sheet closed by the catcher would still be there, closing, when the second
    // half opens the panel for Back.
    shell->close_now();
    EXPECT_EQ(shell->opened(), nullptr);
    open();
    run_out();
    shell->opened()->panel->back_button().fire();
    EXPECT_EQ(shell->opened()->timing.phase, sheet::Phase::closing);
}

TEST_F(CardPanels, AClosingSoonAfterTheOpeningTurnsBackPartWay) {
    open();
    advance(0.1);
    shell->step_sheet();
    ASSERT_TRUE(shell->close_panel());
    // A start earlier than now means part of the closing counts as already played. A start at now
    // would make the sheet jump to fully open before shrinking.
    EXPECT_LT(shell->opened()->timing.start, layer::now()) << "it closes from where it stands";
    for (int i = 0; i < 200 && shell->opened() != nullptr; ++i) {
        advance(1.0 / 60);
        shell->step_sheet();
    }
    EXPECT_EQ(shell->opened(), nullptr);
}

TEST_F(CardPanels, APanelWhoseModuleHasNoneAnyMoreGoesAtOnce) {
    open();
    // The sheet is still opening here, as nothing has run it out, and it must be gone after the
    // render alone, with no closing phase in between.
    Shown gone = with_timer();
    gone.panels.clear();
    shell->render(gone, poster);
    EXPECT_EQ(shell->opened(), nullptr);
}

TEST_F(CardPanels, HidingThePocketTakesThePanelWithIt) {
    open();
    run_out();
    shell->hide();
    EXPECT_NE(shell->opened(), nullptr) << "the panel shrinks back with the cards";
    // hide() only begins the closing. The pocket counts as hidden, and the sheet is let go, once
    // the animations have played out.
    settle();
    EXPECT_FALSE(shell->visible());
    EXPECT_EQ(shell->opened(), nullptr);
    // While the pocket closes no panel opens.
    shell->show(960, 300);
    shell->hide();
    open();
    EXPECT_EQ(shell->opened(), nullptr);
}

}  // namespace
}  // namespace quenlo::ui::pocket

namespace quenlo::ui::pocket {
namespace {

TEST_F(CardPanels, FromTheKeyboardTheKeysGoInAndComeBackToTheCard) {
    // The fixture's own window is put away so that the pocket can become the active one.
    // QApplication::focusWidget() follows the active window, so where the platform cannot activate
    // the pocket the test is skipped rather than failed.
    window()->hide();
    shell->panel().activateWindow();
    if (!QTest::qWaitForWindowActive(&shell->panel())) {
        GTEST_SKIP() << "the pocket cannot take the keyboard here";
    }
    shell->open_panel("timer", {"card", 0}, true);  // as the card's own Space does
    ASSERT_NE(shell->opened(), nullptr);
    EXPECT_TRUE(shell->opened()->keys);
    run_out();
    const auto* actions = shell->opened()->panel->blocks()[1].as<panel::ActionsBlock>();
    EXPECT_EQ(QApplication::focusWidget(), actions->buttons()[0]) << "its first button";
    ASSERT_TRUE(shell->close_panel());
    // Checked straight after close_panel(), with no step of the sheet: the keyboard returns when
    // the closing begins, not when it ends.
    EXPECT_EQ(QApplication::focusWidget(), shell->cards()[0]->press_surface())
        << "back to the card it opened from";
}

TEST_F(CardPanels, ACardTheAppOpensStandsOpenAtOnceAndLeavesTheKeyboard) {
    window()->hide();
    shell->panel().activateWindow();
    if (!QTest::qWaitForWindowActive(&shell->panel())) {
        GTEST_SKIP() << "the pocket cannot take the keyboard here";
    }
    // Gives the keyboard a known place first, so that there is something for the app's opening to
    // leave alone. Events are processed before `before` is read, and again after the opening, so
    // that a focus change still waiting in the queue would show.
    shell->cards()[0]->press_surface()->setFocus();
    QApplication::processEvents();
    QWidget* before = QApplication::focusWidget();
    shell->open_card(0);
    ASSERT_NE(shell->opened(), nullptr);
    EXPECT_FALSE(shell->opened()->keys);
    // Checked without run_out(): open_card() takes the card's index and the sheet must already be
    // at rest, unlike one opened through open_panel(), which starts in the opening phase.
    EXPECT_EQ(shell->opened()->timing.phase, sheet::Phase::settled) << "no opening turn";
    QApplication::processEvents();
    const QWidget* focused = QApplication::focusWidget();
    // No focus at all would pass here; the comparison with `before` below is what requires the
    // keyboard to have stayed put.
    EXPECT_FALSE(focused != nullptr && shell->opened()->panel->pebble()->isAncestorOf(focused))
        << "nothing in the panel takes the keyboard";
    EXPECT_EQ(focused, before);
}

}  // namespace
}  // namespace quenlo::ui::pocket
