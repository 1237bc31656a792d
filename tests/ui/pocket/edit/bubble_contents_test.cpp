// What a card's settings bubble lists and sends, without its views.

#include <gtest/gtest.h>

#include <memory>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/pocket/edit/bubble/contents.hpp"
#include "ui/pocket/edit/bubble/glyphs.hpp"

namespace quenlo::ui::pocket::edit::bubble {
namespace {

namespace mp = module::pocket;
namespace me = module::pocket::edit;
using enum RowKind;

// Checks the logic behind a card's settings bubble as plain functions over the editor's data. A
// tile is named by its slot index, or by ASK_FIELD for the field that has no slot. From that
// follow the rows the bubble lists, the options on a row's page, and the edit that an option, a
// toggle or the remove button sends. An index that matches no slot is an expected input, and it
// gives empty lists, empty words or no edit. The words are built once and shared by the tests.
const BubbleWords& words() {
    static const BubbleWords w = [] {
        const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
        return bubble_words_of(tr);
    }();
    return w;
}

// One profile holding the given slots, solved at `solved`, in `room`.
EditData pocket_of(std::vector<mp::Slot> slots, mp::GridMode mode, mp::Grid solved, mp::Grid room,
                   bool talk = true) {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mode;
    // The same grid goes into the profile and into the solved result, so the two agree, while the
    // room is passed apart because some limits come from the grid and others from the screen.
    p.grid = solved;
    p.slots = std::move(slots);
    EditData data;
    data.pocket.profiles = {p};
    data.pocket.active = p.id;
    data.solved.columns = solved.columns;
    data.solved.rows = solved.rows;
    data.room = {room.columns, room.rows};
    data.talk = talk;
    // Only the battery card is in the catalogue. Other cards are therefore known by their id
    // alone, which several tests below rely on.
    data.catalogue.available = {
        {mp::CardId("battery/level"), "Battery", "Charge", "", "battery", {1, 1}, true, true}};
    return data;
}

// A place is a column and then a row, both counted from 0, and cards that give none start in the
// top left cell.
mp::Slot card(std::string id, mp::Size size, mp::At at = {0, 0}) {
    return mp::Slot::of(mp::CardId(std::move(id)), size, at);
}

std::vector<std::string> titles(const std::vector<Opt>& options) {
    std::vector<std::string> out;
    for (const Opt& o : options) {
        out.push_back(o.title);
    }
    return out;
}

TEST(BubbleRows, EachKindOfTileListsItsOwnRows) {
    // The same kind of card as the one before it in the list, but already marked urgent. The pair
    // shows that the two extra rows come from the slot's mark and not from the card's kind.
    mp::Slot urgent = card("pocket/choice#2", {1, 1});
    urgent.urgent = true;
    const EditData data =
        pocket_of({card("battery/level", {1, 1}), card("pocket/chat", {2, 2}, {1, 0}),
                   card("pocket/choice", {1, 1}, {0, 1}), urgent},
                  mp::GridMode::Free, {3, 3}, {5, 4});
    struct Case {
        std::size_t index;
        bool talk;
        std::vector<RowKind> rows;
    };
    // With talk on, the field can be given a size. With it off, the Size row goes and a row about
    // the brain comes in. Index 4 is one past the last slot and lists nothing.
    const std::vector<Case> cases{
        {0, true, {Size, Lead, Tint, Icon, Gauge, Opens, Settings, Remove}},
        {1, true, {Size, ChatNote, Remove}},
        {2, true, {Size, Urgent, Remove}},
        {3, true, {Size, Urgent, Urgency, OnlyUrgent, Remove}},
        {ASK_FIELD, true, {Size, FieldAt, Remove}},
        {ASK_FIELD, false, {FieldAt, FieldBrain, Remove}},
        {4, true, {}},
    };
    for (const Case& c : cases) {
        // Each case gets its own copy, because the talk flag differs between them.
        EditData d = data;
        d.talk = c.talk;
        EXPECT_EQ(rows(d, c.index), c.rows) << c.index;
    }
}

TEST(BubbleRows, WordsNameTheCurrentChoices) {
    mp::Slot slot = card("battery/level", {2, 1});
    slot.lead = mp::Lead::Words;
    slot.tint = mp::Tint::Moss;
    EditData data = pocket_of({slot}, mp::GridMode::Free, {3, 2}, {5, 4});
    data.pocket.profiles[0].ask_at = mp::AskAt::Top;
    struct Case {
        std::size_t index;
        RowKind kind;
        RowWords words;
    };
    // The battery card here isn't marked urgent, and its Urgency row still has a value, since that
    // level belongs to the profile and not to the slot. The Settings title is filled with the
    // module's name, "Battery", and not with the card's, "Charge". A missing slot keeps the row's
    // title and leaves the value empty.
    const std::vector<Case> cases{
        {0, Size, {"Size", "Wide"}},
        {0, Lead, {"Shows first", "Words first"}},
        {0, Tint, {"Colour", "Moss"}},
        {0, Settings, {"Battery settings", ""}},
        {0, Urgency, {"What comes there", "Anything worth a look"}},
        {ASK_FIELD, Size, {"Size", "Line"}},
        {ASK_FIELD, FieldAt, {"Where", "At the top"}},
        {ASK_FIELD, FieldBrain, {"Shows with the brain on", ""}},
        {9, Size, {"Size", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row_words(data, words(), c.index, c.kind), c.words)
            << static_cast<int>(c.kind) << " of " << c.index;
    }
}

TEST(BubbleRows, AModuleNameIsFilledInOnceAndKeepsItsBraces) {
    // The module's name itself holds "{name}". If the filled text were searched again, that part
    // would be replaced a second time, so the name has to come out exactly as it went in.
    EditData data = pocket_of({card("odd/one", {1, 1})}, mp::GridMode::Free, {2, 2}, {5, 4});
    data.catalogue.available.push_back(
        {mp::CardId("odd/one"), "{helper} of {name}", "One", "", "odd", {1, 1}, true, true});
    EXPECT_EQ(row_words(data, words(), 0, Settings).title, "{helper} of {name} settings");
}

TEST(BubbleRows, TheChatNoteFollowsTheBrain) {
    EditData data = pocket_of({card("pocket/chat", {2, 2})}, mp::GridMode::Free, {2, 2}, {5, 4});
    EXPECT_EQ(row_words(data, words(), 0, ChatNote).title, "Quenlo’s one conversation");
    // The row keeps its kind and its place in the list; only its words follow the talk flag.
    data.talk = false;
    EXPECT_EQ(row_words(data, words(), 0, ChatNote).title, "With the brain on");
}

TEST(BubbleSizes, ACardsSizesStayWithinItsFreeGrid) {
    const EditData data =
        pocket_of({card("battery/level", {2, 1})}, mp::GridMode::Free, {3, 2}, {5, 4});
    // The grid of 3 × 2 sets the limit here and not the room of 5 × 4: full width comes out as 3 ×
    // 1.
    const Choices c = choices(data, words(), 0, Page::Size);
    EXPECT_EQ(titles(c.options),
              (std::vector<std::string>{"One cell", "Wide", "Tall", "Big", "Full width"}));
    std::vector<std::optional<std::string>> notes;
    for (const Opt& o : c.options) {
        notes.push_back(o.note);
    }
    EXPECT_EQ(notes, (std::vector<std::optional<std::string>>{"1 × 1", "2 × 1", "1 × 2", "2 × 2",
                                                              "3 × 1"}));
    // The slot is 2 × 1, the second entry in the list, so its index is 1.
    EXPECT_EQ(c.chosen, 1U);
    EXPECT_EQ(c.options[1].glyph, size_glyph(2, 1));
}

TEST(BubbleSizes, AOneCellFreeGridStillOffersTwoCells) {
    const EditData data =
        pocket_of({card("battery/level", {1, 1})}, mp::GridMode::Free, {1, 1}, {5, 4});
    // The grid has one cell, yet sizes up to two cells each way are offered, so a card in a free
    // grid can still grow. Full width adds no fifth entry, since at two columns it would be the
    // same as 2 × 1.
    const std::vector<mp::Size> expected{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    EXPECT_EQ(sizes(data, mp::Tile::Card), expected);
    EXPECT_EQ(choices(data, words(), 0, Page::Size).options.size(), 4U);
}

TEST(BubbleSizes, AFixedGridBoundsCardsAndChat) {
    const EditData data =
        pocket_of({card("pocket/chat", {2, 2})}, mp::GridMode::Fixed, {4, 3}, {5, 4});
    EXPECT_EQ(sizes(data, mp::Tile::Card),
              (std::vector<mp::Size>{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {4, 1}}));
    // Chat sizes start at two cells each way and run up to the fixed grid, with the height
    // changing fastest: widths 2 to 4 and heights 2 to 3 give six sizes.
    const TalkOpts talk = talk_opts(data, words());
    EXPECT_EQ(talk.sizes, (std::vector<mp::Size>{{2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}));
    EXPECT_EQ(titles(talk.options), (std::vector<std::string>{"Line", "2 × 2", "2 × 3", "3 × 2",
                                                              "3 × 3", "4 × 2", "4 × 3"}));
    EXPECT_EQ(talk.options[0].glyph, line_glyph());
    // The option list begins with the line, so it runs one ahead of the size list: option 3 is
    // size 2, which is 3 × 2. Its glyph is drawn within the real 4 × 3 grid.
    EXPECT_EQ(talk.options[3].glyph, size_in(3, 2, 4, 3));
    for (const Opt& o : talk.options) {
        // The title already is the size, so a note would say it twice.
        EXPECT_FALSE(o.note) << o.title;
    }
}

TEST(BubbleSizes, AChatTooBigForTheRoomChoosesNothingAndStillReadsItsSize) {
    const EditData data =
        pocket_of({card("pocket/chat", {3, 3})}, mp::GridMode::Free, {3, 3}, {2, 4});
    // In a free grid the room limits the chat, and not the profile's grid of 3 × 3. Two columns by
    // four rows leave one width and three heights.
    EXPECT_EQ(talk_opts(data, words()).sizes, (std::vector<mp::Size>{{2, 2}, {2, 3}, {2, 4}}));
    // The slot's own 3 × 3 isn't among the sizes, so no option is marked as chosen. The row reads
    // the slot directly and so still has a value to show.
    EXPECT_FALSE(choices(data, words(), 0, Page::Size).chosen);
    EXPECT_EQ(row_words(data, words(), 0, Size).value, "3 × 3");
}

TEST(BubbleChoices, EachPageListsItsOptionsAndTheChosenOne) {
    mp::Slot slot = card("battery/level", {1, 1});
    slot.tint = mp::Tint::Soil;
    EditData data = pocket_of({slot}, mp::GridMode::Free, {2, 2}, {5, 4});
    // A level of 0 lies below the first of the three levels, which count from 1. It is read as the
    // first, so option 0 is chosen.
    data.pocket.profiles[0].urgency = 0;
    struct Case {
        std::size_t index;
        Page page;
        std::vector<std::string> titles;
        std::optional<std::size_t> chosen;
    };
    // Where the field sits belongs to the profile, so that page works even for index 7, which has
    // no slot. Pages about a slot come out empty for it, and the page of rows has no options of
    // its own.
    const std::vector<Case> cases{
        {0, Page::Lead, {"Figure first", "Words first"}, 0},
        {0, Page::Tint, {"Plain", "Theme", "Loop", "Moss", "Soil"}, 4},
        {0,
         Page::Urgency,
         {"Anything worth a look", "What needs you soon", "Only what needs you now"},
         0},
        {0, Page::FieldAt, {"At the bottom", "At the top"}, 0},
        {7, Page::FieldAt, {"At the bottom", "At the top"}, 0},
        {7, Page::Lead, {}, std::nullopt},
        {7, Page::Size, {}, std::nullopt},
        {ASK_FIELD, Page::Lead, {}, std::nullopt},
        {0, Page::Rows, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Choices got = choices(data, words(), c.index, c.page);
        EXPECT_EQ(titles(got.options), c.titles) << static_cast<int>(c.page) << " of " << c.index;
        EXPECT_EQ(got.chosen, c.chosen) << static_cast<int>(c.page) << " of " << c.index;
    }
    EXPECT_EQ(choices(data, words(), 0, Page::Tint).options[2].glyph, tint_glyph(2));
}

TEST(BubbleEdits, ChoicesSendTheirEditToTheActiveProfile) {
    EditData data = pocket_of({card("battery/level", {1, 1}), card("pocket/chat", {2, 2}, {1, 0})},
                              mp::GridMode::Free, {3, 2}, {5, 4});
    // The active index as it stands, not clamped to the list.
    data.active = 4;
    const mp::Grid room{5, 4};
    struct Case {
        std::size_t index;
        Page page;
        std::size_t option;
        std::optional<PocketEdit> edit;
    };
    // Option 0 of the chat's sizes is the line, so choosing it sends BarForChat and option 1 sends
    // the first real size, 2 × 2. For the field the line is what it already is, so option 0 sends
    // nothing and option 1 turns it into a chat of 2 × 2. Urgency options count from 0 and levels
    // from 1, so option 2 sends level 3.
    const std::vector<Case> cases{
        {0, Page::Size, 1, me::PocketEdit::Size{4, 0, {2, 1}, room}},
        {0, Page::Size, 9, std::nullopt},
        {1, Page::Size, 0, me::PocketEdit::BarForChat{4}},
        {1, Page::Size, 1, me::PocketEdit::Size{4, 1, {2, 2}, room}},
        {ASK_FIELD, Page::Size, 0, std::nullopt},
        {ASK_FIELD, Page::Size, 1, me::PocketEdit::ChatAt{4, {2, 2}, room}},
        {ASK_FIELD, Page::FieldAt, 1, me::PocketEdit::AskAt{4, mp::AskAt::Top}},
        {ASK_FIELD, Page::FieldAt, 2, std::nullopt},
        {0, Page::Lead, 1, me::PocketEdit::Lead{4, 0, mp::Lead::Words}},
        {0, Page::Lead, 2, std::nullopt},
        {0, Page::Tint, 4, me::PocketEdit::Tint{4, 0, mp::Tint::Soil}},
        {0, Page::Tint, 5, std::nullopt},
        {0, Page::Urgency, 0, me::PocketEdit::Urgency{4, 1}},
        {0, Page::Urgency, 2, me::PocketEdit::Urgency{4, 3}},
        // Past the three levels nothing is sent.
        {0, Page::Urgency, 3, std::nullopt},
        {0, Page::Urgency, 200, std::nullopt},
        {ASK_FIELD, Page::Urgency, 0, std::nullopt},
        {5, Page::Lead, 0, std::nullopt},
        {0, Page::Rows, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chosen_edit(data, c.index, c.page, c.option), c.edit)
            << static_cast<int>(c.page) << " option " << c.option << " of " << c.index;
    }
}

TEST(BubbleEdits, TogglesAndButtonsSendTheirEdits) {
    mp::Slot urgent = card("pocket/choice", {1, 1}, {1, 0});
    urgent.urgent = true;
    // The slot starts with both marks set, so the cases can show what happens to the second one
    // when the first is switched.
    urgent.only_urgent = true;
    EditData data =
        pocket_of({card("battery/level", {1, 1}), urgent, card("gone/card", {1, 1}, {0, 1})},
                  mp::GridMode::Free, {2, 2}, {5, 4});
    data.pocket.profiles[0].open = mp::CardId("battery/level");
    struct Case {
        std::size_t index;
        RowKind kind;
        bool on;
        std::optional<PocketEdit> edit;
    };
    // A Choice edit carries both marks at once. Switching Urgent either way clears the second
    // mark, and switching OnlyUrgent off keeps the first. Turning Opens off sends an empty card
    // id, because the profile has room for just one card that opens. A row that isn't a toggle,
    // such as Size, sends nothing.
    const std::vector<Case> cases{
        {0, Icon, false, me::PocketEdit::Icon{0, 0, false}},
        {0, Gauge, true, me::PocketEdit::Gauge{0, 0, true}},
        {0, Opens, true, me::PocketEdit::Open{0, mp::CardId("battery/level")}},
        {0, Opens, false, me::PocketEdit::Open{0, std::nullopt}},
        {1, Urgent, false, me::PocketEdit::Choice{0, 1, false, false}},
        {1, Urgent, true, me::PocketEdit::Choice{0, 1, true, false}},
        {1, OnlyUrgent, false, me::PocketEdit::Choice{0, 1, true, false}},
        {8, Icon, true, std::nullopt},
        {0, Size, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toggle_edit(data, c.index, c.kind, c.on), c.edit)
            << static_cast<int>(c.kind) << " of " << c.index;
    }
    EXPECT_TRUE(toggle_state(data, 0, Opens));
    EXPECT_TRUE(toggle_state(data, 1, OnlyUrgent));
    EXPECT_FALSE(toggle_state(data, 8, Icon));

    // Removing a card sends its slot index. The field has no slot, so removing it sends a switch
    // set to off instead.
    EXPECT_EQ(remove_edit(data, 1), PocketEdit(me::PocketEdit::Remove{0, 1}));
    EXPECT_EQ(remove_edit(data, ASK_FIELD), PocketEdit(me::PocketEdit::AskField{0, false}));
    EXPECT_FALSE(remove_edit(data, 8));

    // The target is the module, the part of the card's id before the slash.
    EXPECT_EQ(settings_target(data, 0, Settings), "battery");
    // A module that lists no card has nowhere to go.
    EXPECT_FALSE(settings_target(data, 2, Settings));
    EXPECT_EQ(settings_target(data, ASK_FIELD, FieldBrain), "brain");
}

TEST(BubbleEdits, TheOpensToggleWantsTheExactCard) {
    // The card's id has the suffix "#1" and the stored one doesn't. They name the same kind of
    // card, but the comparison uses the whole id, so the toggle reads as off.
    EditData data =
        pocket_of({card("battery/level#1", {1, 1})}, mp::GridMode::Free, {2, 2}, {5, 4});
    data.pocket.profiles[0].open = mp::CardId("battery/level");
    EXPECT_FALSE(toggle_state(data, 0, Opens));
}

TEST(BubbleHead, NamesTheCardAndItsPlace) {
    const EditData data = pocket_of(
        {card("battery/level", {1, 1}, {2, 1}), mp::Slot::of(mp::CardId("battery/level#2"))},
        mp::GridMode::Free, {3, 2}, {5, 4});
    // The place {2, 1} is column 2 and row 1 counted from 0, and the words count from 1 with the
    // row first: "row 2, column 3".
    EXPECT_EQ(head_of(data, words(), 0), (Head{"Charge", "row 2, column 3"}));
    // The id with its suffix isn't in the catalogue, so the heading falls back to the module's
    // name, "Battery". The slot was made without a place, so the second text is empty.
    EXPECT_EQ(head_of(data, words(), 1), (Head{"Battery", ""}));
    EXPECT_EQ(head_of(data, words(), ASK_FIELD), (Head{"Ask field", ""}));
    EXPECT_EQ(head_of(data, words(), 5), Head{});
}

TEST(BubbleGlyphs, SizesSitAmongFreeCells) {
    // One block at the top left of a 2 x 2 grid, three free cells.
    const Marks one = size_glyph(1, 1);
    ASSERT_EQ(one.size(), 4U);
    // The block for the chosen size is the first mark, with kind 0, and the free cells follow it.
    EXPECT_EQ(one[0].kind, 0);
    EXPECT_DOUBLE_EQ(one[0].width, 14);
    EXPECT_DOUBLE_EQ(one[0].height, 9);
    // A width past the grid fills the row.
    const Marks wide = size_in(9, 1, 3, 2);
    EXPECT_DOUBLE_EQ(wide[0].width, 30);
    // The width of 9 is cut to the three columns, so one block fills the top row and the three
    // free cells of the second row bring the count to 4.
    EXPECT_EQ(wide.size(), 4U);
    // A size of 0 is raised to 1, so even an empty size draws a block of one cell.
    EXPECT_DOUBLE_EQ(size_in(0, 0, 3, 2)[0].width, size_in(1, 1, 3, 2)[0].width);
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::bubble
