// The edit bar as a user meets it: what each pill and tool asks for, what
// the tools show for a state, a redraw only for a new state, its lines on a
// narrow editor, and a bar replaced from inside its own pill's press.

#include "ui/pocket/edit/bar/bar_view.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit::bar {
namespace {

// Drives a real bar in a test window and reads back what it drew and what it asked for. The
// fixture wires each call to append a word to a shared list, so a test presses a control and then
// compares the list. A state goes in when the bar is built or through a later `set`, and the tests
// read titles, badges, enabled flags and frames from the bar's parts. Sizes come from `fit`, which
// takes a width and returns the height the bar needs.
BarWords words() {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    return bar_words_of(tr);
}

// The plain starting state: the first pocket is current, there is nothing to undo or put back, and
// tidy is possible. Tests copy it and change just what they are about.
BarState two_pockets() {
    BarState s;
    s.names = {"Every day", "Work"};
    s.grid = "free 3 × 2";
    s.tidy = true;
    return s;
}

class BarViewTest : public test_support::ControlsTest {
  protected:
    // The callbacks write to the fixture through `this`, so presses on this bar are recorded in
    // order. The pick and rename words carry the pill's index, which shows that the right pill
    // answered.
    void make(BarState state = two_pockets()) {
        BarCalls calls;
        calls.done = [this] { said.push_back("done"); };
        calls.grid = [this] { said.push_back("grid"); };
        calls.tidy = [this] { said.push_back("tidy"); };
        calls.undo = [this] { said.push_back("undo"); };
        calls.reset = [this] { said.push_back("reset"); };
        calls.help = [this] { said.push_back("help"); };
        calls.pick = [this](std::size_t i) { said.push_back("pick " + std::to_string(i)); };
        calls.rename = [this](std::size_t i) { said.push_back("rename " + std::to_string(i)); };
        calls.new_pocket = [this] { said.push_back("new"); };
        bar = std::make_unique<BarView>(window(), words(), std::move(state), calls);
        // The height depends on the width, because items wrap, so `fit` has to run before the
        // frame is set. Showing and settling come last, so that presses land on laid-out views.
        const double h = bar->fit(560);
        bar->backdrop()->set_frame({20, 20, 560, h});
        bar->backdrop()->show();
        settle();
    }
    void TearDown() override {
        // The bar was built on the base fixture's window, so it is destroyed before the base class
        // tears down.
        bar.reset();
        ControlsTest::TearDown();
    }
    // The point is in the view's own coordinates, a little inside its top left corner, so it hits
    // even a small control.
    void click(design::views::View* v) {
        press(v, {4, 4});
        release(v, {4, 4});
    }
    std::unique_ptr<BarView> bar;
    std::vector<std::string> said;
};

TEST_F(BarViewTest, EveryPressAsksItsCall) {
    BarState s = two_pockets();
    // Undo and reset are disabled when there is nothing to undo or put back, so the state needs
    // both before their presses can ask anything.
    s.undo_depth = 2;
    s.reset = true;
    make(s);
    click(bar->pills()[1]);
    click(bar->add_pill());
    click(bar->done());
    click(bar->grid_tool());
    click(bar->tidy_tool());
    click(bar->undo_tool());
    click(bar->reset_tool());
    click(bar->help_tool());
    EXPECT_EQ(said, (std::vector<std::string>{"pick 1", "new", "done", "grid", "tidy", "undo",
                                              "reset", "help"}));
    said.clear();
    // A double click is sent through the window rather than to the pill, so the pill's own point
    // has to be mapped to window coordinates first.
    QTest::mouseDClick(window()->windowHandle(), Qt::LeftButton, {},
                       bar->pills()[0]->mapTo(window(), QPoint(20, 18)));
    QApplication::processEvents();
    // Only the presence of the rename is checked, because the presses that make up a double click
    // may ask for other things as well.
    EXPECT_NE(std::find(said.begin(), said.end(), "rename 0"), said.end());
}

TEST_F(BarViewTest, TheToolsShowTheState) {
    make();
    EXPECT_EQ(bar->grid_tool()->button_content().title, "Grid · free 3 × 2");
    EXPECT_FALSE(bar->undo_tool()->isEnabled());
    // At a depth of 0 the undo tool has no badge at all, rather than one that reads 0.
    EXPECT_FALSE(bar->undo_tool()->button_content().badge.has_value());
    EXPECT_TRUE(bar->tidy_tool()->isEnabled());
    EXPECT_FALSE(bar->reset_tool()->isEnabled());
    EXPECT_TRUE(bar->status()->isHidden());
    EXPECT_TRUE(bar->hint()->isHidden());
    // The first flag of a pill's kind marks the chosen pocket and the second marks the pill that
    // adds one, so the two are never both set here.
    EXPECT_EQ(bar->pills()[0]->kind(), (spot::SpotKind{spot::Kind::Pill, true, false}));
    EXPECT_EQ(bar->add_pill()->kind(), (spot::SpotKind{spot::Kind::Pill, false, true}));
    // The halo waits unseen behind Done.
    EXPECT_DOUBLE_EQ(bar->halo()->root().model().opacity, 0);
    EXPECT_TRUE(bar->halo()->frame().contains(bar->done()->frame()));

    BarState s = two_pockets();
    s.current = 1;
    s.undo_depth = 3;
    s.tidy = false;
    s.reset = true;
    s.room = "This screen holds 4 × 3";
    s.off_screen = "2 off this screen: Today, Clock";
    s.still = "Still editing: Done to finish";
    bar->set(s);
    EXPECT_EQ(bar->undo_tool()->button_content().badge, 3U);
    EXPECT_TRUE(bar->undo_tool()->isEnabled());
    EXPECT_FALSE(bar->tidy_tool()->isEnabled());
    EXPECT_TRUE(bar->reset_tool()->isEnabled());
    // The parts are joined with a middle dot and empty ones are left out with their dot, which is
    // why a state with none of them hides the line altogether.
    EXPECT_EQ(bar->status()->text(), "This screen holds 4 × 3 · 2 off this screen: Today, Clock");
    EXPECT_FALSE(bar->status()->isHidden());
    EXPECT_FALSE(bar->hint()->isHidden());
    EXPECT_EQ(bar->hint_text()->text(), "Still editing: Done to finish");
    // A change of pocket only moves the chosen mark.
    EXPECT_FALSE(bar->pills()[0]->kind().first);
    EXPECT_TRUE(bar->pills()[1]->kind().first);

    // A change that could not be saved is said first.
    s.problem = "A change could not be saved (no room)";
    bar->set(s);
    EXPECT_EQ(bar->status()->text(),
              "A change could not be saved (no room) · This screen holds 4 × 3 "
              "· 2 off this screen: Today, Clock");
    // A pasted name that was cut is said after it.
    s.cut = "Pasted text cut to fit: 40 characters at most.";
    bar->set(s);
    EXPECT_EQ(bar->status()->text(),
              "A change could not be saved (no room) · Pasted text cut to fit: 40 characters at "
              "most. · This screen holds 4 × 3 · 2 off this screen: Today, Clock");
}

TEST_F(BarViewTest, TheSameStateDrawsNothing) {
    make();
    // The pill counts its own restyles, so an unchanged count shows that an equal state was
    // dropped before it reached the pills.
    const int pill = bar->pills()[0]->restyles();
    bar->set(two_pockets());
    EXPECT_EQ(bar->pills()[0]->restyles(), pill);
    BarState s = two_pockets();
    s.current = 1;
    bar->set(s);
    // The second half guards the first: a state that differs has to move the count, or the
    // equality above would prove nothing.
    EXPECT_GT(bar->pills()[0]->restyles(), pill);
}

TEST_F(BarViewTest, ANarrowBarFlowsItsPillsAndToolsInLines) {
    BarState s = two_pockets();
    // Four names give enough pills to wrap at a width of 200, where the Done button shares the row
    // with them.
    s.names = {"Every day", "Work", "Evening", "Minimal"};
    make(s);
    const double h = bar->fit(200);
    // The pills' room never falls below 80: one pill a line.
    std::vector<double> tops;
    for (auto* pill : bar->pills()) {
        tops.push_back(pill->frame().y());
    }
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    // The tools start under the pills and the Done button.
    const double last_pill = bar->add_pill()->frame().bottom();
    // The tools have to clear whichever reaches lower, the wrapped pills or Done, so both edges
    // are checked.
    EXPECT_GE(bar->grid_tool()->frame().y(), last_pill);
    EXPECT_GE(bar->grid_tool()->frame().y(), bar->done()->frame().bottom());
    // The height returned by `fit` is also the one given to the backdrop, so a caller can rely on
    // either.
    EXPECT_DOUBLE_EQ(bar->backdrop()->size().height(), h);
    // The lowest tool leaves a margin of 10 below it; the extra 0.5 allows for rounding.
    EXPECT_LE(bar->help_tool()->frame().bottom() + 10, h + 0.5);
    // The hint covers the tools' lines.
    EXPECT_LE(bar->hint()->frame().y(), bar->grid_tool()->frame().y());
    EXPECT_GE(bar->hint()->frame().bottom(), bar->help_tool()->frame().bottom());
}

TEST_F(BarViewTest, APillMayReplaceItsBar) {
    make();
    BarCalls calls;
    // Picking a pocket may rebuild the whole bar. Assigning to `bar` here destroys the old BarView
    // while its own pill is still handling the mouse, so neither the pill nor the bar may touch
    // the old object after the call.
    calls.pick = [this](std::size_t) {
        BarState s = two_pockets();
        s.names.push_back("New pocket");
        bar = std::make_unique<BarView>(window(), words(), s, BarCalls{});
    };
    // This takes the place of the bar from `make`, whose calls only record words, with one whose
    // pick call replaces it.
    bar = std::make_unique<BarView>(window(), words(), two_pockets(), calls);
    bar->fit(560);
    bar->backdrop()->show();
    settle();
    spot::EditSpot* pill = bar->pills()[1];
    press(pill, {4, 4});
    release(pill, {4, 4});
    settle();
    ASSERT_NE(bar, nullptr);
    // Three pills, for the two first names and "New pocket", show that the new bar is in place.
    // The pill that adds a pocket isn't counted in this list.
    EXPECT_EQ(bar->pills().size(), 3U);
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::bar
