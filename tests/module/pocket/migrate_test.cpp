/*
 * Checks how settings from before the current profile format become profiles. Two routes are
 * covered: before_profiles builds a profile from a bare card count, while read_old parses a JSON
 * record into an Old that from_old then lays out on a grid. The later tests take the second route
 * in its two halves, first with Old values built in code and then with JSON text, and finish with
 * Profile::from_saved choosing the older rules by itself. Expected slots are compared in list
 * order, so both the order and the cells are part of what is fixed here.
 */
#include "module/pocket/migrate.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "module/pocket/pocket.hpp"
#include "pocket_fixture.hpp"

namespace quenlo::module::pocket::migrate {
namespace {

using nlohmann::json;
using testing::cell;
using testing::ids;
using testing::loose;

// One slot of a converted profile as (card, cell or none, size, urgent).
struct Expect {
    std::string card;
    // Empty for a slot that stays in the list but has no cell on the grid.
    std::optional<At> at;
    // Rows are filled in by position, so an urgent 1x1 tile still has to spell out its size to
    // reach the last field.
    Size size{1, 1};
    bool urgent = false;
};

// Compares position by position, so a changed order fails even when the same cards are present.
// The size check comes first because the loop indexes both lists; as a fatal check it leaves only
// this helper, and the calling test goes on.
void expect_slots(const Profile& p, const std::vector<Expect>& want) {
    ASSERT_EQ(p.slots.size(), want.size()) << ::testing::PrintToString(ids(p.slots));
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.slots[i].card.text, want[i].card);
        EXPECT_EQ(p.slots[i].at, want[i].at);
        EXPECT_EQ(p.slots[i].size, want[i].size);
        EXPECT_EQ(p.slots[i].urgent, want[i].urgent);
    }
}

// Counts 0 and 1 both give two tiles, and 9 is cut to the six cells of a 2x3 grid. An odd count
// widens the last tile to close the row: 3 cards on 2x2 take 1 + 1 + 2 = 4 cells. With the
// suggestion on, the last tile is the urgent one, and no tile is added for it.
TEST(BeforeProfilesTest, CardCountsAndSuggestion) {
    const struct {
        unsigned cards;
        bool suggest;
        Grid grid;
        std::vector<Expect> slots;
    } cases[] = {
        {4,
         true,
         {2, 2},
         {{"pocket/choice", cell(0, 0)},
          {"pocket/choice#1", cell(1, 0)},
          {"pocket/choice#2", cell(0, 1)},
          {"pocket/choice#3", cell(1, 1), {1, 1}, true}}},
        {4,
         false,
         {2, 2},
         {{"pocket/choice", cell(0, 0)},
          {"pocket/choice#1", cell(1, 0)},
          {"pocket/choice#2", cell(0, 1)},
          {"pocket/choice#3", cell(1, 1)}}},
        {0, false, {2, 1}, {{"pocket/choice", cell(0, 0)}, {"pocket/choice#1", cell(1, 0)}}},
        {1, false, {2, 1}, {{"pocket/choice", cell(0, 0)}, {"pocket/choice#1", cell(1, 0)}}},
        {3,
         true,
         {2, 2},
         {{"pocket/choice", cell(0, 0)},
          {"pocket/choice#1", cell(1, 0)},
          {"pocket/choice#2", cell(0, 1), {2, 1}, true}}},
        {5,
         false,
         {2, 3},
         {{"pocket/choice", cell(0, 0)},
          {"pocket/choice#1", cell(1, 0)},
          {"pocket/choice#2", cell(0, 1)},
          {"pocket/choice#3", cell(1, 1)},
          {"pocket/choice#4", cell(0, 2), {2, 1}}}},
        {9,
         false,
         {2, 3},
         {{"pocket/choice", cell(0, 0)},
          {"pocket/choice#1", cell(1, 0)},
          {"pocket/choice#2", cell(0, 1)},
          {"pocket/choice#3", cell(1, 1)},
          {"pocket/choice#4", cell(0, 2)},
          {"pocket/choice#5", cell(1, 2)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cards << (c.suggest ? " suggest" : ""));
        const Profile p = before_profiles(c.cards, c.suggest);
        EXPECT_EQ(p.id, "everyday");
        EXPECT_EQ(p.v, 2);
        EXPECT_EQ(p.grid, c.grid);
        EXPECT_EQ(p.mode, GridMode::Free);
        expect_slots(p, c.slots);
        for (const Slot& s : p.slots)
            EXPECT_FALSE(s.only_urgent) << "fill is on";
    }
}

// Only the first profile comes from the older settings; the other three and the shortcut must
// equal those of a default-constructed Pocket.
TEST(BeforeProfilesTest, MigratedPocketKeepsTheOtherBuiltins) {
    const Pocket p = Pocket::migrated(4, true);
    const Pocket builtin;
    // Fatal, because the lines below index profiles 0 to 3.
    ASSERT_EQ(p.profiles.size(), 4u);
    EXPECT_EQ(p.profiles[0], before_profiles(4, true));
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(p.profiles[i], builtin.profiles[i]);
    EXPECT_EQ(p.active, "everyday");
    EXPECT_EQ(p.shortcut, builtin.shortcut);
}

// Builds a record with cards m/c0, m/c1 and so on, none of them given a cell. The card count may
// exceed columns times rows, which is how the tests reach the cut-off. Fields not set here keep
// the defaults of Old, so the urgent tile is on unless a test turns it off.
Old record(Arrangement arrangement, std::uint8_t columns, std::uint8_t rows, int cards) {
    Old old;
    old.arrangement = arrangement;
    old.grid = {columns, rows};
    for (int i = 0; i < cards; ++i)
        old.slots.push_back(loose("m/c" + std::to_string(i)));
    return old;
}

// The older grid sets how many slots there are, and the new grid sets how many of them get a cell.
// Cards past the older cell count are dropped, and cells left over become choice tiles, the first
// of them urgent. For the centre right case, 2x2 less one card gives three tiles; the column
// beside the chat has two cells, so m/c0 and the urgent tile are placed and the other two tiles
// wait. The chat, where there is one, leads the list.
TEST(FromOldTest, Arrangements) {
    const struct {
        const char* name;
        Old old;
        Grid grid;
        std::vector<Expect> slots;
    } cases[] = {
        {"cards only, five cards on four cells",
         record(Arrangement::CardsOnly, 2, 2, 5),
         {2, 2},
         {{"m/c0", cell(0, 0)}, {"m/c1", cell(1, 0)}, {"m/c2", cell(0, 1)}, {"m/c3", cell(1, 1)}}},
        {"cards only, three cards and the urgent tile",
         record(Arrangement::CardsOnly, 2, 2, 3),
         {2, 2},
         {{"m/c0", cell(0, 0)},
          {"m/c1", cell(1, 0)},
          {"m/c2", cell(0, 1)},
          {"pocket/choice", cell(1, 1), {1, 1}, true}}},
        {"chat in the centre left",
         record(Arrangement::ChatCenterLeft, 2, 2, 3),
         {3, 2},
         {{"pocket/chat", cell(1, 0), {2, 2}},
          {"m/c0", cell(0, 0)},
          {"m/c1", cell(0, 1)},
          {"m/c2", std::nullopt},
          {"pocket/choice", std::nullopt, {1, 1}, true}}},
        {"chat alone",
         record(Arrangement::ChatOnly, 2, 2, 3),
         {2, 2},
         {{"pocket/chat", cell(0, 0), {2, 2}},
          {"m/c0", std::nullopt},
          {"m/c1", std::nullopt},
          {"m/c2", std::nullopt},
          {"pocket/choice", std::nullopt, {1, 1}, true}}},
        {"chat on top: cards and the urgent tile of the older grid wait unplaced",
         record(Arrangement::ChatTop, 3, 2, 5),
         {3, 3},
         {{"pocket/chat", cell(0, 0), {3, 2}},
          {"m/c0", cell(0, 2)},
          {"m/c1", cell(1, 2)},
          {"m/c2", cell(2, 2)},
          {"m/c3", std::nullopt},
          {"m/c4", std::nullopt},
          {"pocket/choice", std::nullopt, {1, 1}, true}}},
        {"chat in the centre right: the older grid's extra tiles wait unplaced",
         record(Arrangement::ChatCenterRight, 2, 2, 1),
         {3, 2},
         {{"pocket/chat", cell(0, 0), {2, 2}},
          {"m/c0", cell(2, 0)},
          {"pocket/choice", cell(2, 1), {1, 1}, true},
          {"pocket/choice#1", std::nullopt},
          {"pocket/choice#2", std::nullopt}}},
        {"chat between two columns",
         record(Arrangement::ChatCenterBoth, 2, 1, 2),
         {4, 2},
         {{"pocket/chat", cell(1, 0), {2, 2}}, {"m/c0", cell(0, 0)}, {"m/c1", cell(3, 0)}}},
        {"cards left, chat right",
         record(Arrangement::CardsLeftChatRight, 3, 1, 1),
         {4, 2},
         {{"pocket/chat", cell(2, 0), {2, 2}},
          {"m/c0", cell(0, 0)},
          {"pocket/choice", cell(1, 0), {1, 1}, true},
          {"pocket/choice#1", std::nullopt}}},
        {"chat left, cards right: cards fill the area, so no urgent tile",
         record(Arrangement::ChatLeftCardsRight, 2, 1, 2),
         {4, 2},
         {{"pocket/chat", cell(0, 0), {2, 2}}, {"m/c0", cell(2, 0)}, {"m/c1", cell(3, 0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each layout is computed from the record alone, so the rows do not depend on one another.
        const Profile p = from_old(c.old);
        EXPECT_EQ(p.grid, c.grid);
        EXPECT_EQ(p.v, 2);
        expect_slots(p, c.slots);
    }
}

// What counts is the width of the area left for cards, not that of the record's grid. With two
// columns, a chat between them leaves one column on each side, so a 2x1 card shrinks to 1x1 there
// but keeps its size when there are only cards.
TEST(FromOldTest, SizesInTheCardArea) {
    // Replaces the slots with a single card and turns the urgent tile off, so that no urgent tile
    // competes with the card for room.
    const auto with = [](Arrangement a, std::uint8_t columns, Size s) {
        Old old = record(a, columns, 2, 0);
        old.slots = {loose("m/wide", s.columns, s.rows)};
        old.dynamic.on = false;
        return from_old(old);
    };
    const struct {
        const char* name;
        Arrangement arrangement;
        // A 2x2 card goes straight to 1x1, although 2x1 and 1x2 are each kept when given.
        Size given;
        Size placed;
    } cases[] = {
        {"2x2 shrinks", Arrangement::CardsOnly, {2, 2}, {1, 1}},
        {"2x1 stays in two columns", Arrangement::CardsOnly, {2, 1}, {2, 1}},
        {"1x2 stays", Arrangement::CardsOnly, {1, 2}, {1, 2}},
        {"2x1 shrinks between two columns", Arrangement::ChatCenterBoth, {2, 1}, {1, 1}},
        {"2x1 shrinks in one column", Arrangement::ChatCenterLeft, {2, 1}, {1, 1}},
        {"2x1 shrinks in one column on the right", Arrangement::ChatCenterRight, {2, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Profile p = with(c.arrangement, 2, c.given);
        // Searches by card because the position varies: with a chat in the arrangement, the chat
        // comes first.
        const auto slot = std::ranges::find(p.slots, CardId("m/wide"), &Slot::card);
        ASSERT_NE(slot, p.slots.end());
        EXPECT_EQ(slot->size, c.placed);
    }
}

// Goes through three cleaning rules in turn: which slots survive, how urgency is bounded below,
// and how the limit counts the urgent tile.
TEST(FromOldTest, CleaningLimitsAndUrgency) {
    Old old = record(Arrangement::CardsOnly, 2, 2, 0);
    // Of these seven slots two survive. The chat and choice tiles are left out because the
    // conversion adds its own, the empty id is dropped, and the second a/a is a duplicate.
    old.slots = {loose("pocket/chat"),
                 loose("pocket/choice#4"),
                 loose("pocket/choice"),
                 loose("a/a"),
                 loose(""),
                 loose("a/a"),
                 loose("b/b")};
    // With the urgent tile and filling both off, the two free cells of the 2x2 grid stay empty and
    // the list shows just the cleaned cards.
    old.dynamic.on = false;
    old.fill = false;
    old.dynamic.urgency = 0;
    Profile p = from_old(old);
    EXPECT_EQ(ids(p.slots), (std::vector<std::string>{"a/a", "b/b"}));
    // An urgency of 0 is raised to 1, while the 7 tried next passes through unchanged.
    EXPECT_EQ(p.urgency, 1);
    old.dynamic.urgency = 7;
    EXPECT_EQ(from_old(old).urgency, 7);

    Old none = record(Arrangement::CardsOnly, 2, 2, 0);
    // Zero is the edge case here: taken as a real limit it would leave no slot at all.
    none.limit = 0;
    none.fill = false;
    EXPECT_EQ(from_old(none).slots.size(), 1u) << "limit 0 is no limit: the urgent tile fits";
    none.limit = 1;
    const Profile one = from_old(none);
    ASSERT_EQ(one.slots.size(), 1u);
    // With no cards before it, the urgent tile takes the first cell, and the limit of 1 still has
    // room for it.
    EXPECT_EQ(one.slots[0].at, cell(0, 0));
    EXPECT_TRUE(one.slots[0].urgent);
    EXPECT_TRUE(one.slots[0].only_urgent) << "fill is off";
}

// The wanted cell is one number counted in reading order from 0 on the record's grid, here 3
// columns by 2 rows, so valid values are 0 to 5.
TEST(FromOldTest, WantedUrgentCell) {
    Old old = record(Arrangement::CardsOnly, 3, 2, 2);
    // Without filling there is a single choice tile, so looking it up by its plain id finds the
    // urgent one.
    old.fill = false;
    // The first free cell after the last card.
    EXPECT_EQ(testing::where(from_old(old).slots, "pocket/choice"), cell(2, 0));
    // A cell of its own, on the record's grid.
    old.dynamic.cell = 4;
    // Cell 4 on three columns is column 4 % 3 = 1 and row 4 / 3 = 1.
    EXPECT_EQ(testing::where(from_old(old).slots, "pocket/choice"), cell(1, 1));
    // A cell outside the grid counts as none.
    old.dynamic.cell = 6;
    // Six is the first number past the 3 * 2 cells, so the tile goes back to the cell after the
    // two cards.
    EXPECT_EQ(testing::where(from_old(old).slots, "pocket/choice"), cell(2, 0));
}

TEST(OldRecordTest, Defaults) {
    const auto old = read_old(json::object());
    ASSERT_TRUE(old);
    // Shows only that an empty object equals a default-constructed Old. The lines after it fix
    // what those defaults are, since a changed default would alter both sides here alike.
    EXPECT_EQ(*old, Old{});
    EXPECT_EQ(old->id, "everyday");
    EXPECT_TRUE(old->dynamic.on);
    EXPECT_EQ(old->dynamic.urgency, 1);
    EXPECT_FALSE(old->limit);
    EXPECT_EQ(old->grid, (std::pair<std::uint8_t, std::uint8_t>{2, 2}));
}

// Bad values are handled in two ways. Arrangement, density and position fall back to a default on
// unknown text or a wrong type, whereas a wrong type in fields such as limit, fill, name or focus
// makes the whole record unreadable. A limit of 300, -1 or 2.5 is refused rather than clamped or
// rounded.
TEST(OldRecordTest, Fields) {
    const struct {
        const char* record;
        bool readable;
        // Null in the rows that must not be readable; calling an empty std::function would throw,
        // so it is reached only after a successful read.
        std::function<bool(const Old&)> check;
    } cases[] = {
        {R"({"arrangement": " Chat_Top "})", true,
         [](const Old& o) { return o.arrangement == Arrangement::ChatTop; }},
        {R"({"arrangement": "chat_bottom"})", true,
         [](const Old& o) { return o.arrangement == Arrangement::CardsOnly; }},
        {R"({"arrangement": 3})", true,
         [](const Old& o) { return o.arrangement == Arrangement::CardsOnly; }},
        {R"({"limit": null})", true, [](const Old& o) { return !o.limit; }},
        {R"({"limit": 4})", true, [](const Old& o) { return o.limit == 4; }},
        {R"({"limit": 300})", false, nullptr},
        {R"({"limit": -1})", false, nullptr},
        {R"({"limit": 2.5})", false, nullptr},
        {R"({"fill": "no"})", false, nullptr},
        {R"({"name": 3})", false, nullptr},
        {R"({"id": null})", false, nullptr},
        {R"({"focus": "Work"})", false, nullptr},
        {R"({"focus": ["Work"]})", true, [](const Old& o) { return o.focus.size() == 1; }},
        {R"({"ask_field": 0})", false, nullptr},
        {R"({"open": 5})", false, nullptr},
        {R"({"open": "not an id"})", true,
         [](const Old& o) { return o.open == CardId("not an id"); }},
        {R"({"dynamic": [false]})", true,
         [](const Old& o) { return !o.dynamic.on && !o.dynamic.cell && o.dynamic.urgency == 1; }},
        {R"({"dynamic": {"cell": 3}})", true,
         [](const Old& o) {
             // An object may leave fields out, and they keep their defaults. The list form goes by
             // position as on, cell, urgency, so [true, null, 2] sets urgency 2 with no cell,
             // while a fourth entry makes the record unreadable.
             return o.dynamic.on && o.dynamic.cell == 3 && o.dynamic.urgency == 1;
         }},
        {R"({"dynamic": [true, null, 2]})", true,
         [](const Old& o) { return o.dynamic.urgency == 2; }},
        {R"({"dynamic": [true, null, 2, 4]})", false, nullptr},
        {R"({"dynamic": {"on": 1}})", false, nullptr},
        {R"({"dynamic": {"urgency": null}})", false, nullptr},
        {R"({"dynamic": null})", false, nullptr},
        {R"({"slots": "a/a"})", false, nullptr},
        {R"({"density": "compact", "position": " LEFT "})", true,
         [](const Old& o) {
             // Both texts are matched without regard to case or surrounding blanks.
             return o.density == Density::Compact && o.position == Position::Left;
         }},
        {R"({"density": 1, "position": "up"})", true,
         [](const Old& o) {
             return o.density == Density::Comfortable && o.position == Position::Above;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const auto old = read_old(json::parse(c.record));
        // Fatal on a mismatch, so a record that is read against expectation never gets to its null
        // check.
        ASSERT_EQ(old.has_value(), c.readable);
        if (old) {
            EXPECT_TRUE(c.check(*old));
        }
    }
}

// One bad slot costs only itself and adds one entry to the troubles list. That differs from a
// slots value that is not a list at all, which makes the whole record unreadable.
TEST(OldRecordTest, AnUnreadableSlotIsDroppedAlone) {
    std::vector<std::string> troubles;
    const auto old = read_old(
        json::parse(R"({"slots": [{"card": "a/a"}, {"card": "b/b", "gauge": "on"}]})"), &troubles);
    ASSERT_TRUE(old);
    EXPECT_EQ(ids(old->slots), (std::vector<std::string>{"a/a"}));
    EXPECT_EQ(troubles.size(), 1u);
}

// A grid text that parses is clamped to 2 to 4 columns and 1 to 3 rows: 9x9 becomes 4x3 and 1x0
// becomes 2x1. Text that does not parse, or a bare number such as 32, gives 2x2. A plus sign is
// accepted and a minus sign is not.
TEST(OldRecordTest, GridTexts) {
    const struct {
        json grid;
        std::pair<std::uint8_t, std::uint8_t> expected;
    } cases[] = {
        {"3\u00D72", {3, 2}}, {" 3 X 2 ", {3, 2}}, {"+3x2", {3, 2}},
        {"9x9", {4, 3}},      {"1x0", {2, 1}},     {"3x", {2, 2}},
        {"-3x2", {2, 2}},     {"3x2x1", {2, 2}},   {32, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid.dump());
        EXPECT_EQ(old_grid(c.grid), c.expected);
    }
}

// What selects the older rules is the absence of the "v" key, not its value; the result then
// carries v 2 like any converted profile.
TEST(OldRecordTest, StoredProfilesWithoutVAreMigrated) {
    const auto p = Profile::from_saved(json::parse(R"({"id": "desk", "grid": "2x1",
        "slots": [{"card": "note/note", "at": "1,0"}], "focus": ["Work"]})"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, "desk");
    EXPECT_EQ(p->v, 2);
    EXPECT_EQ(p->focus, (std::vector<std::string>{"Work"}));
    // Older cells are not kept: cards are placed afresh.
    EXPECT_EQ(p->slots[0].at, cell(0, 0));
    // A profile with a "v" of any value is never read by the older rules.
    EXPECT_FALSE(Profile::from_saved(json::parse(R"({"v": null, "id": "desk"})")));
    // Here "v" is absent, so the older rules do read the profile, and they refuse text where fill
    // needs a boolean.
    EXPECT_FALSE(Profile::from_saved(json::parse(R"({"fill": "no"})")));
}

}  // namespace
}  // namespace quenlo::module::pocket::migrate
