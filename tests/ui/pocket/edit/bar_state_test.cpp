// What the edit bar shows, worked out from the editor's state, as a table;
// and the flow that lays its pills and tools in lines.

#include "ui/pocket/edit/bar/bar_state.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "edit_fixture.hpp"
#include "ui/cut_words_fixture.hpp"
#include "ui/pocket/edit/bar/flow.hpp"

namespace quenlo::ui::pocket::edit::bar {
namespace {

namespace mp = module::pocket;
using design::views::text_box::Capped;
using E = PocketEdit;
using testing::english;
using testing::small_pocket;

// Checks the bar's state as a plain value, with no view built. A row of the table changes the
// starting data, builds an editor model from it, runs some edits on the model, and compares the
// whole state that comes out. Later tests cover the preview and the notices about names cut by a
// paste or stopped while typing, and the last one checks the line layout by numbers alone. The
// words here are the English ones; the notice tests build their own for each language.
BarWords words() {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    return bar_words_of(tr);
}

// Gives a reference into the data passed in, so changes through it reach the model only if they
// are made before the model is built from that data.
mp::Profile& everyday(EditData& data) {
    return data.pocket.profiles[0];
}

TEST(BarState, FollowsTheEditor) {
    // The order matters: `data` runs before the model exists and shapes what editing starts from,
    // while `acts` runs on the finished model and so leaves steps to undo. `nudged` is handed
    // straight to the state and accounts for its "Still editing" text.
    struct Case {
        const char* name;
        std::function<void(EditData&)> data;  // the data editing begins with
        std::function<void(EditModel&)> acts;
        bool nudged;
        BarState want;
    };
    const std::vector<std::string> names{"Every day", "Work"};
    const auto none = [](EditData&) {};
    const auto still = [](EditModel&) {};
    const auto remove_first = [](EditModel& m) { (void)m.take_out(0, 100); };
    // The two numbers near the end of each expected state are the current pocket and the undo
    // depth; the flags after them are tidy and reset. Putting everything back is itself a step:
    // one removal and one reset give a depth of 2, while the reset flag falls back to false.
    const std::vector<Case> cases{
        {"as editing begins",
         none,
         still,
         false,
         {names, "free 3 × 2", {}, {}, {}, 0, 0, true, false}},
        {"a removal: one step to undo and something to put back",
         none,
         remove_first,
         false,
         {names, "free 3 × 2", {}, {}, {}, 0, 1, true, true}},
        {"three edits that each changed the pocket",
         none,
         [](EditModel& m) {
             (void)m.send_with(E::Place{0, 0, {2, 0}, {1, 1}}, true, 100);
             (void)m.send_with(E::Place{0, 1, {2, 1}, {1, 1}}, true, 101);
             (void)m.send_with(E::GridMode{0, mp::GridMode::Fixed}, true, 102);
         },
         false,
         {names, "fixed 3 × 2", {}, {}, {}, 0, 3, true, true}},
        {"all put back: nothing left to put back, the steps stay",
         none,
         [](EditModel& m) {
             (void)m.take_out(0, 100);
             (void)m.reset(101);
         },
         false,
         {names, "free 3 × 2", {}, {}, {}, 0, 2, true, false}},
        {"no hole between the cards",
         [](EditData& d) {
             // A 2 × 1 grid has two cells and two cards are kept, so no cell is free and there is
             // nothing to tidy.
             everyday(d).grid = {2, 1};
             everyday(d).slots.resize(2);
         },
         still,
         false,
         {names, "free 2 × 1", {}, {}, {}, 0, 0, false, false}},
        {"an empty pocket has nothing to tidy",
         [](EditData& d) { everyday(d).slots.clear(); },
         still,
         false,
         {names, "free 3 × 2", {}, {}, {}, 0, 0, false, false}},
        {"a smaller screen with two cards off it",
         [](EditData& d) {
             // The room is what the screen holds, apart from the pocket's own 3 × 2 grid, which
             // the bar goes on naming. Clearing the places of two cards is what puts them off the
             // screen, hence the count of 2 and their two names.
             d.room = {4, 3};
             everyday(d).slots[1].at.reset();
             everyday(d).slots[2].at.reset();
         },
         still,
         false,
         {names,
          "free 3 × 2",
          "This screen holds 4 × 3",
          "2 off this screen: Today, Clock",
          {},
          0,
          0,
          true,
          false}},
        {"nudged",
         none,
         still,
         true,
         {names, "free 3 × 2", {}, {}, "Still editing: Done to finish", 0, 0, true, false}},
        {"a change that could not be saved",
         [](EditData& d) { d.problem = "A change could not be saved (no room)"; },
         still,
         false,
         {names,
          "free 3 × 2",
          {},
          {},
          {},
          0,
          0,
          true,
          false,
          "A change could not be saved (no room)"}},
        {"the second pocket edited",
         [](EditData& d) {
             // The active pocket is kept both as an index and as an id, so both are moved to the
             // second pocket to agree.
             d.active = 1;
             d.pocket.active = d.pocket.profiles[1].id;
         },
         still,
         false,
         {names, "", {}, {}, {}, 1, 0, false, false}},
    };
    const auto texts = english();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh data for each row, so that one row's changes can't leak into the next.
        EditData data = small_pocket();
        c.data(data);
        EditModel model(data, texts);
        c.acts(model);
        BarState want = c.want;
        // Only the row for the second pocket expects a current index of 1. Its empty grid text and
        // false tidy flag in the table are placeholders, replaced here before the comparison.
        if (want.current == 1) {
            // The work pocket's own grid and holes, whatever its built-in holds.
            const mp::Profile& work = model.data().pocket.profiles[1];
            want.grid = grid_is(*texts, work.mode == mp::GridMode::Fixed, work.grid.columns,
                                work.grid.rows);
            // The same rule as for the first pocket: at least one card and at least one free cell.
            want.tidy =
                !work.slots.empty() && !mp::place::free_cells(work.slots, work.grid).empty();
        }
        EXPECT_EQ(bar_state(model, *texts, words(), c.nudged), want);
    }
}

TEST(BarState, NamesTheCardsOffTheProfileShown) {
    EditData data = small_pocket();
    // The preview is a copy of the first pocket, and only the copy loses a card's place. The
    // stored pocket still has that card placed, so a count of 1 shows that the bar reads the
    // preview when there is one.
    data.preview = everyday(data);
    data.preview->slots[0].at.reset();
    EditModel model(data, english());
    const BarState s = bar_state(model, *english(), words(), false);
    EXPECT_EQ(s.off_screen, "1 off this screen: Charge");
}

// A name pasted into the rename box and cut to fit is said in the bar, in
// each language, with a pocket name's room; nothing is said otherwise.
TEST(BarState, SaysAPastedNameWasCut) {
    EditModel model(small_pocket(), english());
    // Without the last argument nothing was capped, so the state carries no notice at all rather
    // than an empty one.
    EXPECT_EQ(bar_state(model, *english(), words(), false).cut, std::nullopt);
    for (const auto& c : test_support::cut_words(40)) {
        const i18n::Tr tr(c.lang, {i18n::core::STRINGS});
        // The notice comes from the bar's words, so they change with the language while the other
        // texts passed in stay English.
        EXPECT_EQ(bar_state(model, *english(), bar_words_of(tr), false, Capped::Pasted).cut,
                  c.said);
    }
}

// Typing stopped at a pocket name's room is said in the same place, in each
// language.
TEST(BarState, SaysTypingStoppedAtANamesRoom) {
    EditModel model(small_pocket(), english());
    for (const auto& c : test_support::full_words(40)) {
        const i18n::Tr tr(c.lang, {i18n::core::STRINGS});
        EXPECT_EQ(bar_state(model, *english(), bar_words_of(tr), false, Capped::Typed).cut, c.said);
    }
}

TEST(BarFlow, LaysItemsInLines) {
    struct Case {
        const char* name;
        std::vector<double> widths;
        double room;
        std::vector<Flowed> want;
    };
    const std::vector<Case> cases{
        {"nothing", {}, 100, {}},
        {"two on a line, the third below", {50, 50, 50}, 120, {{0, 0}, {56, 0}, {0, 1}}},
        {"half a point of slack keeps the line", {50, 50}, 105.5, {{0, 0}, {56, 0}}},
        {"beyond the slack a new line", {50, 50}, 105.4, {{0, 0}, {0, 1}}},
        {"an item wider than the room stays alone", {10, 200, 10}, 100, {{0, 0}, {0, 1}, {0, 2}}},
        {"a first item wider than the room keeps the first line", {200}, 100, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flow(c.widths, c.room, 6), c.want);
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::bar
