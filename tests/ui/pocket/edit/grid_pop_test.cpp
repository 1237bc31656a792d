// The grid popover as a user meets it: what each choice sends, what it
// marks chosen and disabled, the notes it shows, how it fits a short editor,
// and a popover closed from its own Close button.

#include "ui/pocket/edit/grid/grid_pop.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "edit_fixture.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/pocket/edit/popover/pop_shell.hpp"
#include "ui/pocket/edit/stepper/stepper.hpp"

namespace quenlo::ui::pocket::edit::grid {
namespace {

namespace mp = module::pocket;
using E = PocketEdit;

// The same English words the popover is built with, which lets the tests check its labels as plain
// text.
GridWords words() {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    return grid_words_of(tr);
}

// Shows a real popover in the test window and records what its callbacks report: edits in the
// order sent, and the number of times it asked to close.
class GridPopTest : public test_support::ControlsTest {
  protected:
    // The order matters: fit() works out the size for a width of 320 and a height of 460, the
    // backdrop takes that size, and then the popover is shown and settled so that it can be
    // pressed.
    void make(const EditData& data) {
        pop = std::make_unique<GridPop>(
            window(), data, *testing::english(), words(),
            [this](PocketEdit e) { sent.push_back(std::move(e)); }, [this] { ++closed; });
        const QSizeF size = pop->fit(320, 460);
        pop->shell().backdrop()->set_frame({10, 10, size.width(), size.height()});
        pop->root()->show();
        settle();
    }
    // The popover was built on window() and its callbacks point at this fixture, so it goes before
    // the base class tears down.
    void TearDown() override {
        pop.reset();
        ControlsTest::TearDown();
    }
    // Presses and releases at the same point, so the pair counts as a click and not as a drag.
    void click(design::views::View* v) {
        press(v, {6, 6});
        release(v, {6, 6});
    }
    std::unique_ptr<GridPop> pop;
    std::vector<PocketEdit> sent;
    int closed = 0;
};

TEST_F(GridPopTest, EveryChoiceSendsOneEdit) {
    EditData data = testing::small_pocket();
    data.talk = true;
    make(data);
    click(pop->modes().rows()[1]);
    click(pop->template_list().rows()[1]);
    click(pop->columns().plus());
    // A second press before the new popover comes asks for the same grid.
    click(pop->columns().plus());
    // Still counted from the 3 x 2 the popover was made with, so this asks for 3 x 1. Had the
    // presses on plus added up, it would ask for another column count.
    click(pop->rows().minus());
    const std::vector<PocketEdit> want{
        E::GridMode{0, mp::GridMode::Fixed},
        E::Template{0, mp::templates::ALL[1]},
        E::Grid{0, {4, 2}},
        E::Grid{0, {4, 2}},
        E::Grid{0, {3, 1}},
    };
    // Comparing the whole vector checks the order as well as the number of edits, so a choice that
    // sent two would fail.
    EXPECT_EQ(sent, want);
}

TEST_F(GridPopTest, WhatCannotBeChosenSendsNothing) {
    EditData data = testing::small_pocket();
    // Two reasons to refuse are set up together: the small room rules out large templates, and
    // talk being off rules out those with a chat.
    data.room = {3, 2};
    data.talk = false;
    make(data);
    const auto& rows = pop->template_list().rows();
    ASSERT_EQ(rows.size(), mp::templates::ALL.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& t = mp::templates::ALL[i];
        SCOPED_TRACE(std::string(t.code));
        // Works out the expected state from the template itself: 2 x 2 without a chat is offered,
        // while 4 x 2 fails on its columns.
        const bool offered = t.columns <= 3 && t.rows <= 2 && !t.chat;
        EXPECT_EQ(rows[i]->opt().enabled, offered);
        if (!offered) {
            // Just the disabled rows are clicked, so one check after the loop, that nothing was
            // sent, covers them all.
            click(rows[i]);
        }
    }
    click(pop->columns().plus());  // at the room's columns already
    click(pop->rows().plus());
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(pop->columns().plus()->isEnabled());
}

TEST_F(GridPopTest, ShowsWhatIsChosenAndWhatLessWouldTakeOut) {
    EditData data = testing::small_pocket();
    mp::Profile& p = data.pocket.profiles[0];
    p.mode = mp::GridMode::Fixed;
    p.grid = {2, 2};
    p.slots = {mp::Slot::of(mp::CardId(testing::FIRST), {1, 1}, mp::At{0, 0}),
               mp::Slot::of(mp::CardId(testing::SECOND), {1, 1}, mp::At{1, 0}),
               mp::Slot::of(mp::CardId(testing::THIRD), {1, 1}, mp::At{0, 1}),
               mp::Slot::of(mp::CardId("radio/station"), {1, 1}, mp::At{1, 1})};
    make(data);
    EXPECT_TRUE(pop->modes().rows()[1]->chosen());
    EXPECT_FALSE(pop->modes().rows()[0]->chosen());
    const auto& rows = pop->template_list().rows();
    // Counted over the whole list, because finding row 1 chosen would not show that the others are
    // not.
    const auto chosen =
        std::count_if(rows.begin(), rows.end(), [](auto* r) { return r->chosen(); });
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(rows[1]->chosen());  // "2x2"
    ASSERT_EQ(pop->notes().size(), 2U);
    EXPECT_TRUE(pop->notes()[0]->text().starts_with("One column less · Takes out "));
    EXPECT_EQ(pop->room_note()->text(), "This screen holds 5 × 4");
    EXPECT_EQ(pop->shell().title()->text(), "The grid");
    EXPECT_EQ(pop->shell().kicker()->text(), "2 × 2");
}

TEST_F(GridPopTest, AShortEditorStillGetsAPageOfTwoHundredPoints) {
    make(testing::small_pocket());
    // With plenty of height the popover takes its natural size, which gives the length of the
    // document once the head and the 12 points are taken off.
    const QSizeF roomy = pop->fit(320, 2000);
    const double head = pop->shell().head(320);
    const double document = roomy.height() - head - 12;
    // A precondition for the rest: a document of 200 points or less would not need to scroll, and
    // the checks below would prove nothing.
    EXPECT_GT(document, 200);
    // The 100 points asked for are less than the minimum page, so the result is taller than the
    // limit: the head, 200 and 12, rounded up.
    const QSizeF tight = pop->fit(320, 100);
    EXPECT_DOUBLE_EQ(tight.height(), std::ceil(head + 200 + 12));
    EXPECT_DOUBLE_EQ(pop->scroll()->height(), 200);
    EXPECT_TRUE(pop->scroll()->more_below());
}

TEST_F(GridPopTest, ItsCloseButtonMayDropIt) {
    EditData data = testing::small_pocket();
    // Built here and not through make(), because this close callback has to drop the popover
    // itself.
    pop = std::make_unique<GridPop>(
        window(), data, *testing::english(), words(), [](PocketEdit) {},
        [this] {
            // Counts before the reset, since dropping the popover may destroy this callback
            // together with the pointer it captured.
            ++closed;
            pop.reset();
        });
    pop->fit(320, 400);
    pop->root()->show();
    settle();
    // Fetched once, as pop is null after the click. The button must not be used after the release,
    // because it may have gone with the popover.
    auto* close = pop->shell().close();
    press(close, {6, 6});
    release(close, {6, 6});
    settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pop, nullptr);
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::grid
