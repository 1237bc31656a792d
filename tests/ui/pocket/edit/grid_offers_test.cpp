// What the grid popover offers and what each choice sends, from the
// editing data alone.

#include <gtest/gtest.h>

#include <set>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "edit_fixture.hpp"
#include "ui/pocket/edit/grid/offers.hpp"

namespace quenlo::ui::pocket::edit::grid {
namespace {

namespace mp = module::pocket;
using testing::english;
using testing::small_pocket;

// Builds the words from the English core strings, so the tests below can compare notes with
// literal text.
GridWords words() {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    return grid_words_of(tr);
}

// Returns a reference, not a copy: a grid or slot set through it changes the same data that
// templates() and steps() then read.
mp::Profile& everyday(EditData& data) {
    return data.pocket.profiles[0];
}

// Looks a template up by its code, so the callers don't depend on its place in the list. An
// unknown code gives a text that matches no expectation below, and the test fails instead of
// reading past the list.
std::string note_of(const EditData& data, std::string_view code) {
    for (const Offered& o : templates(data)) {
        if (o.tmpl.code == code) {
            return template_note(data, *english(), words(), o);
        }
    }
    return "no such template";
}

TEST(GridOffers, ASmallScreenOffersOnlyWhatItHolds) {
    EditData data = small_pocket();
    data.room = {3, 2};
    // With talk on, size is the one reason left to refuse a chat template. "chat_right" is 4 x 2,
    // for example, and fails on 4 > 3 columns.
    data.talk = true;
    const std::set<std::string_view> too_big{"2x3",        "3x3",      "4x2",        "4x3",
                                             "chat_right", "chat_top", "chat_middle"};
    const std::vector<Offered> offered = templates(data);
    // Templates that do not fit stay in the list, marked, so an index into it still names the same
    // entry of ALL.
    ASSERT_EQ(offered.size(), mp::templates::ALL.size());
    for (const Offered& o : offered) {
        SCOPED_TRACE(std::string(o.tmpl.code));
        EXPECT_EQ(o.fits, !too_big.contains(o.tmpl.code));
        if (!o.fits) {
            EXPECT_EQ(template_note(data, *english(), words(), o), "Too big for this screen");
            EXPECT_TRUE(o.left_out.empty());
            // The index is worked out from the address of o inside the vector. The loop must
            // therefore bind by reference; with a copy the subtraction would mean nothing.
            EXPECT_FALSE(template_edit(data, static_cast<std::size_t>(&o - offered.data())));
        }
    }
}

TEST(GridOffers, ChatTemplatesWaitForTheBrain) {
    EditData data = small_pocket();
    data.talk = false;
    for (const Offered& o : templates(data)) {
        SCOPED_TRACE(std::string(o.tmpl.code));
        // Checked both ways: with talk off a template with a chat waits, and a plain one is not
        // held back.
        EXPECT_EQ(o.needs_brain, o.tmpl.chat.has_value());
        if (o.needs_brain) {
            EXPECT_EQ(template_note(data, *english(), words(), o), "With the brain on");
        }
    }
}

TEST(GridOffers, NotesSayWhatATemplateIsOrTakesOut) {
    EditData data = small_pocket();
    data.talk = true;
    // Six cells hold the three 1 x 1 cards, so nothing is taken out and the note describes the
    // shape instead.
    EXPECT_EQ(note_of(data, "2x3"), "2 columns, 3 rows");
    EXPECT_EQ(note_of(data, "chat_right"), "4 × 2, the chat as a tile");
    // Two cells for three cards.
    EXPECT_TRUE(note_of(data, "2x1").starts_with("Takes out "));
    // The result of of() is dereferenced unchecked, so the code given here must be an existing
    // one.
    EXPECT_EQ(template_name(words(), *mp::templates::Template::of("chat_top")), "Chat on top");
    EXPECT_EQ(template_name(words(), *mp::templates::Template::of("4x3")), "4 × 3");
}

TEST(GridOffers, OnlyTheTemplateOfThePresentLayoutMatches) {
    EditData data = small_pocket();
    data.talk = true;
    mp::Profile& p = everyday(data);
    // The chat covers rows 0 and 1 in full and the card sits in row 2, which is the layout of
    // "chat_top".
    p.grid = {3, 3};
    p.slots = {mp::Slot::of(mp::CardId("pocket/chat"), {3, 2}, mp::At{0, 0}),
               mp::Slot::of(mp::CardId(testing::FIRST), {1, 1}, mp::At{0, 2})};
    // Captures by reference and asks templates() anew on each call, so the second call sees the
    // slot changed in between.
    const auto matching = [&] {
        std::vector<std::string_view> out;
        for (const Offered& o : templates(data)) {
            if (o.matches) {
                out.push_back(o.tmpl.code);
            }
        }
        return out;
    };
    // "3x3" has the same grid size, so comparing the whole list also proves that the chat's place
    // rules it out here.
    EXPECT_EQ(matching(), std::vector<std::string_view>{"chat_top"});
    // A chat card off the grid is no chat place: the plain grid matches.
    p.slots[0].at.reset();
    EXPECT_EQ(matching(), std::vector<std::string_view>{"3x3"});
}

TEST(GridOffers, TheSteppersStayWithinOneAndTheRoom) {
    struct Case {
        const char* name;
        // The present size is checked against both the room and the model's 5 x 4. In an 8 x 6
        // room a 5 x 4 grid still cannot grow, and a 1 x 1 grid cannot shrink.
        mp::Grid grid;
        ui::pocket::Room room;
        bool fewer_columns, more_columns, fewer_rows, more_rows;
    };
    const std::vector<Case> cases{
        {"one by one", {1, 1}, {5, 4}, false, true, false, true},
        {"at the model's bounds", {5, 4}, {5, 4}, true, false, true, false},
        {"at the room's bounds", {3, 2}, {3, 2}, true, false, true, false},
        {"a room larger than the model still stops at 5 by 4",
         {5, 4},
         {8, 6},
         true,
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditData data = small_pocket();
        data.room = c.room;
        everyday(data).grid = c.grid;
        // The small pocket's cards at (1, 0) and (0, 1) would lie outside the 1 x 1 case, so the
        // slots are emptied.
        everyday(data).slots.clear();
        const Steps s = steps(data);
        EXPECT_EQ(s.can_fewer_columns, c.fewer_columns);
        EXPECT_EQ(s.can_more_columns, c.more_columns);
        EXPECT_EQ(s.can_fewer_rows, c.fewer_rows);
        EXPECT_EQ(s.can_more_rows, c.more_rows);
        // A step the steppers do not allow sends nothing.
        EXPECT_EQ(step_edit(data, Dimension::Columns, -1).has_value(), c.fewer_columns);
        EXPECT_EQ(step_edit(data, Dimension::Columns, +1).has_value(), c.more_columns);
        EXPECT_EQ(step_edit(data, Dimension::Rows, -1).has_value(), c.fewer_rows);
        EXPECT_EQ(step_edit(data, Dimension::Rows, +1).has_value(), c.more_rows);
    }
}

TEST(GridOffers, AStepSendsTheNewGridForTheEditedPocket) {
    EditData data = small_pocket();
    // The first number in the edits below is this index, the pocket being edited.
    data.active = 0;
    using E = PocketEdit;
    // The edit carries the whole new grid and not a difference: 3 x 2 with one more column is sent
    // as 4 x 2.
    EXPECT_EQ(step_edit(data, Dimension::Columns, +1), PocketEdit(E::Grid{0, {4, 2}}));
    EXPECT_EQ(step_edit(data, Dimension::Rows, -1), PocketEdit(E::Grid{0, {3, 1}}));
    EXPECT_EQ(mode_edit(data, 1), PocketEdit(E::GridMode{0, mp::GridMode::Fixed}));
    // Index 1 is the fixed mode and 2 is past the last one. An index out of range gives no edit,
    // as with the templates on the next line.
    EXPECT_FALSE(mode_edit(data, 2));
    EXPECT_FALSE(template_edit(data, mp::templates::ALL.size()));
    EXPECT_EQ(template_edit(data, 1), PocketEdit(E::Template{0, mp::templates::ALL[1]}));
}

TEST(GridOffers, WhatOneLessTakesOutIsSaidBeforehand) {
    EditData data = small_pocket();
    mp::Profile& p = everyday(data);
    // All four cells are taken, so one column or one row less leaves two cells for four cards and
    // both notes have something to name.
    p.grid = {2, 2};
    p.slots = {mp::Slot::of(mp::CardId(testing::FIRST), {1, 1}, mp::At{0, 0}),
               mp::Slot::of(mp::CardId(testing::SECOND), {1, 1}, mp::At{1, 0}),
               mp::Slot::of(mp::CardId(testing::THIRD), {1, 1}, mp::At{0, 1}),
               mp::Slot::of(mp::CardId("radio/station"), {1, 1}, mp::At{1, 1})};
    const std::vector<std::string> notes = removal_notes(data, *english(), words());
    // Stops the test here if a note is absent, since both are indexed next: the column's first,
    // then the row's.
    ASSERT_EQ(notes.size(), 2U);
    EXPECT_TRUE(notes[0].starts_with("One column less · Takes out ")) << notes[0];
    EXPECT_TRUE(notes[1].starts_with("One row less · Takes out ")) << notes[1];
    EXPECT_EQ(room_note(data, *english(), words()), "This screen holds 5 × 4");
    // A grid of one column says nothing of one column less.
    p.grid = {1, 2};
    // Keeps the first two cards and moves the second from (1, 0) to (0, 1), because column 1 no
    // longer exists.
    p.slots.resize(2);
    p.slots[1].at = mp::At{0, 1};
    for (const std::string& n : removal_notes(data, *english(), words())) {
        EXPECT_FALSE(n.starts_with("One column less")) << n;
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::grid
