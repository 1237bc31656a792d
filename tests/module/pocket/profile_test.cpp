/*
 * Checks how profiles (a grid, its slots, focus names) and pockets (a list of profiles with one
 * active) are built, tidied, pinned, compared and queried. The tests start from the built-ins or
 * from the fixture's one-line builders, change a few fields, then compare what the methods return
 * with literal values. Card ids carry much of the meaning: a "#" and a number tell apart cards
 * that share a name, and pocket/choice tiles are treated differently from ordinary cards when
 * tidying, pinning and comparing. The tests share no mutable state, so they may run in any order.
 */
#include "module/pocket/profile.hpp"

#include <gtest/gtest.h>

#include "base/i18n.hpp"
#include "module/pocket/card_info.hpp"
#include "module/pocket/pocket.hpp"
#include "pocket_fixture.hpp"

namespace quenlo::module::pocket {
namespace {

using testing::at;
using testing::cell;
using testing::grid;
using testing::ids;
using testing::loose;
using testing::urgent;

TEST(BuiltinTest, DefaultPocketHoldsTheFourBuiltins) {
    const Pocket pocket;
    // ASSERT stops the test here on a wrong count; the loop below indexes four profiles and would
    // otherwise read past the end.
    ASSERT_EQ(pocket.profiles.size(), 4u);
    EXPECT_EQ(pocket.active, "everyday");
    EXPECT_FALSE(pocket.follow_focus);
    EXPECT_TRUE(pocket.shortcut.on);
    EXPECT_EQ(pocket.shortcut.keys.code(), "control+option+space");
    // Rows are matched to profiles by position, so their order is part of what is tested. Focus
    // names come in English and French, so a profile can follow either.
    const struct {
        const char* id;
        Grid grid;
        Density density;
        std::vector<std::string> cards;
        std::vector<std::string> focus;
    } table[] = {
        {"everyday",
         {2, 2},
         Density::Comfortable,
         {"battery/battery", "timer/timer", "note/note", "pocket/choice"},
         {}},
        {"work",
         {3, 2},
         Density::Comfortable,
         {"agenda/agenda", "reminders/reminders", "timer/timer", "agents/claude", "note/note",
          "pocket/choice"},
         {"Work", "Travail"}},
        {"evening",
         {2, 2},
         Density::Comfortable,
         {"note/note", "battery/battery", "keep_awake/keep_awake", "pocket/choice"},
         {"Personal", "Personnel"}},
        {"minimal",
         {2, 1},
         Density::Compact,
         {"battery/battery", "pocket/choice"},
         {"Sleep", "Sommeil"}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const Profile& p = pocket.profiles[i];
        SCOPED_TRACE(table[i].id);
        EXPECT_EQ(p.id, table[i].id);
        EXPECT_EQ(p.grid, table[i].grid);
        EXPECT_EQ(p.density, table[i].density);
        EXPECT_EQ(ids(p.slots), table[i].cards);
        EXPECT_EQ(p.focus, table[i].focus);
        EXPECT_EQ(p.v, 3);
        EXPECT_TRUE(p.name.empty());
        EXPECT_TRUE(p.ask_field);
        EXPECT_EQ(p.urgency, 1);
        EXPECT_FALSE(p.open);
        // Slots fill the grid row by row; the last is the urgent tile.
        for (std::size_t k = 0; k < p.slots.size(); ++k) {
            // Column is the remainder and row the quotient by the grid width: in the 3-column
            // "work" profile, slot 4 sits at column 1, row 1.
            EXPECT_EQ(p.slots[k].at, cell(static_cast<int>(k % p.grid.columns),
                                          static_cast<int>(k / p.grid.columns)));
            EXPECT_EQ(p.slots[k].urgent, k + 1 == p.slots.size());
        }
        // Tidying must leave the built-ins unchanged, so a change to its bounds or to a built-in
        // has to keep the two in step.
        EXPECT_EQ(p, p.tidied()) << "a built-in is already tidy";
    }
}

TEST(BuiltinTest, FirstOfAnUnknownIdTakesEverydaysContent) {
    const Profile holiday = Profile::first("holiday");
    Profile everyday = Profile::first("everyday");
    EXPECT_EQ(holiday.id, "holiday");
    EXPECT_TRUE(holiday.name.empty());
    // With the id made equal, whole-profile equality proves that nothing but the id differs.
    everyday.id = "holiday";
    EXPECT_EQ(holiday, everyday);
}

TEST(BuiltinTest, TilesNumberChoiceTilesWithOneCounter) {
    const std::vector<std::string> names{"choice", "urgent", "choice"};
    // The name "urgent" yields a choice tile too, with the mark set, and takes the next number
    // from the shared counter. The first tile has no suffix, so the three become plain, #1 and #2.
    // With 2 columns the third wraps to column 0, row 1.
    const auto slots = tiles(names, 2);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(ids(slots),
              (std::vector<std::string>{"pocket/choice", "pocket/choice#1", "pocket/choice#2"}));
    EXPECT_EQ(slots[0].at, cell(0, 0));
    EXPECT_EQ(slots[1].at, cell(1, 0));
    EXPECT_EQ(slots[2].at, cell(0, 1));
    EXPECT_FALSE(slots[0].urgent);
    EXPECT_TRUE(slots[1].urgent);
    EXPECT_FALSE(slots[2].urgent);
    EXPECT_EQ(tiles(names, 0)[1].at, cell(0, 1)) << "0 columns counts as 1";
}

TEST(BuiltinTest, HoldingChoosesTheGridByCount) {
    // The counts sit on both sides of the steps: 4 still fits 2x2 while 5 needs 3x2, and 16 fits
    // 4x4 while 17 needs 5x4. A single card still gets 2x2, and 20 cards fill 5x4 exactly.
    const struct {
        std::size_t n;
        Grid grid;
    } cases[] = {{1, {2, 2}},  {4, {2, 2}},  {5, {3, 2}},  {9, {3, 3}},
                 {10, {4, 3}}, {16, {4, 4}}, {17, {5, 4}}, {20, {5, 4}}};
    Profile base = Profile::first("work");
    // Set so that the check for a cleared open card below means something; focus and id must
    // survive the same call.
    base.open = CardId("note/note");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < c.n; ++i)
            names.push_back("m/c" + std::to_string(i));
        const Profile p = base.holding(names);
        EXPECT_EQ(p.grid, c.grid);
        EXPECT_EQ(p.slots.size(), c.n);
        EXPECT_FALSE(p.open);
        EXPECT_EQ(p.focus, base.focus);
        EXPECT_EQ(p.id, "work");
    }
}

TEST(BuiltinTest, FreshPocket) {
    // With false, keep_awake takes the first place, where the built-in has battery. Only the first
    // profile differs; the other three equal the built-ins.
    const Pocket without = Pocket::fresh(false);
    EXPECT_EQ(ids(without.profiles[0].slots),
              (std::vector<std::string>{"keep_awake/keep_awake", "timer/timer", "note/note",
                                        "pocket/choice"}));
    EXPECT_TRUE(without.profiles[0].slots[3].urgent);
    EXPECT_EQ(without.profiles[0].grid, (Grid{2, 2}));
    const Pocket builtin;
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(without.profiles[i], builtin.profiles[i]);

    EXPECT_EQ(ids(Pocket::fresh(true).profiles[0].slots)[0], "battery/battery");
    // Names in this list have no slash, yet they remove timer/timer and battery/battery.
    // Keep_awake does not step in for a battery card removed this way.
    const std::vector<std::string> out{"timer", "battery"};
    EXPECT_EQ(ids(Pocket::fresh(true, out).profiles[0].slots),
              (std::vector<std::string>{"note/note", "pocket/choice"}));
}

TEST(TidyTest, ProfileBounds) {
    // Each bad value meets one rule: 0 columns rise to 1 and 9 rows drop to 4, the slot with an
    // empty id goes, and the second a/a goes because the first one wins.
    Profile p = grid(0, 9,
                     {at("pocket/chat", 0, 0, 1, 1), at("a/a", 0, 0, 6, 5), loose(""),
                      at("a/a", 1, 1), at("a/b", 1, 1)});
    p.v = 0;
    p.urgency = 0;
    p.focus = {" Work ", "", "  "};
    const Profile t = p.tidied();
    EXPECT_EQ(t.grid, (Grid{1, 4}));
    EXPECT_EQ(t.v, 2);
    EXPECT_EQ(t.urgency, 1);
    EXPECT_EQ(ids(t.slots), (std::vector<std::string>{"pocket/chat", "a/a", "a/b"}));
    // Slot sizes are held to limits of their own, not to the grid: the chat card grows from 1x1 to
    // 2x2 and a/a shrinks from 6x5 to 5x4, though the tidied grid is one column wide.
    EXPECT_EQ(t.slots[0].size, (Size{2, 2}));
    EXPECT_EQ(t.slots[1].size, (Size{5, 4}));
    EXPECT_EQ(t.focus, (std::vector<std::string>{"Work"}));
    // The version is held to 2 through 3: 0 came out as 2 above, and 200 comes out as 3.
    p.v = 200;
    EXPECT_EQ(p.tidied().v, 3);
}

// Repeats a whole string, since std::string's fill constructor takes a single char and "é" is two
// bytes in UTF-8.
std::string repeat(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(TidyTest, NamesAreTidiedAndHeldToTheLimit) {
    const std::string forty(NAME_LIMIT, 'n');
    // The control case passes its length, 10, because a plain literal would end at the NUL and
    // leave "De". Its result also shows that "[2J" goes along with the escape character before it.
    // In the family case, 38 letters plus 5 code points make 43, and the cut falls back to 38
    // rather than splitting the sequence at 40.
    const struct {
        const char* what;
        std::string name;
        std::string tidied;
    } cases[] = {
        {"a plain name", "Desk", "Desk"},
        {"spaces collapsed and trimmed", "  Late \t  night ", "Late night"},
        {"NUL and C0 controls dropped", std::string("De\0s\x01k\x1b[2J", 10), "Desk"},
        {"forty characters stay", forty, forty},
        {"a pasted page is cut to forty", std::string(100'000, 'n'), forty},
        {"characters, not bytes", repeat("é", 50), repeat("é", NAME_LIMIT)},
        // 38 letters and a family of five characters: the family goes whole.
        {"a ZWJ sequence across the limit goes whole", std::string(38, 'a') + "👨‍👩‍👧",
         std::string(38, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Profile p;
        p.name = c.name;
        EXPECT_EQ(p.tidied().name, c.tidied);
    }
}

TEST(TidyTest, KeepsOnlyTheFirstUrgentChoiceTile) {
    const Profile p =
        grid(2, 2,
             {urgent(at("pocket/choice", 0, 0), true), urgent(at("pocket/choice#1", 1, 0), true),
              urgent(at("note/note", 0, 1), true)});
    // The second choice tile loses its mark because the first already holds it; the note loses it
    // because it is not a choice tile.
    const Profile t = p.tidied();
    EXPECT_TRUE(t.slots[0].urgent);
    EXPECT_TRUE(t.slots[0].only_urgent);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(t.slots[i].urgent);
        EXPECT_FALSE(t.slots[i].only_urgent);
    }
    // A card before the tile does not take the mark from it.
    const Profile q =
        grid(2, 1, {urgent(at("note/note", 0, 0)), urgent(at("pocket/choice", 1, 0))});
    EXPECT_TRUE(q.tidied().slots[1].urgent);
    // only_urgent without urgent is cleared.
    Slot lone = at("pocket/choice", 0, 0);
    lone.only_urgent = true;
    EXPECT_FALSE(grid(1, 1, {lone}).tidied().slots[0].only_urgent);
}

TEST(TidyTest, PocketIdsAndActive) {
    Pocket p;
    p.profiles = {grid(2, 2, {}), grid(2, 2, {}), grid(2, 2, {}), grid(2, 2, {})};
    p.profiles[0].id = "a";
    p.profiles[1].id = " ";
    p.profiles[2].id = "a";
    p.profiles[3].id = "b";
    // Tells the two "a" profiles apart: the empty name in the result proves that the earlier one
    // was kept. The blank id is dropped, and the unknown active "c" falls back to the first
    // profile left.
    p.profiles[2].name = "second a";
    p.active = "c";
    const Pocket t = p.tidied();
    ASSERT_EQ(t.profiles.size(), 2u);
    EXPECT_EQ(t.profiles[0].id, "a");
    EXPECT_TRUE(t.profiles[0].name.empty());
    EXPECT_EQ(t.profiles[1].id, "b");
    EXPECT_EQ(t.active, "a");

    Pocket empty;
    empty.profiles.clear();
    // The built-ins must be restored before the active id is looked up; against the empty list
    // "work" would match nothing.
    empty.active = "work";
    const Pocket back = empty.tidied();
    EXPECT_EQ(back.profiles, builtin_profiles());
    EXPECT_EQ(back.active, "work");
}

TEST(PinTest, FillsWaitingTilesInOrder) {
    Profile p = grid(2, 2,
                     {at("pocket/choice", 0, 0), at("note/note", 1, 0),
                      urgent(at("pocket/choice#1", 0, 1)), at("pocket/choice#2", 1, 1)});
    p.v = 2;
    p.slots[0].tint = Tint::Moss;
    // The note is already in the profile, so it is skipped and the timer takes the first plain
    // choice tile, inheriting its cell and tint. The urgent tile is never filled, and #2, with no
    // card left for it, is removed.
    const std::vector<CardId> cards{CardId("note/note"), CardId("timer/timer")};
    const Profile pinned = p.pinned(cards);
    EXPECT_EQ(ids(pinned.slots),
              (std::vector<std::string>{"timer/timer", "note/note", "pocket/choice#1"}));
    EXPECT_EQ(pinned.slots[0].at, cell(0, 0));
    EXPECT_EQ(pinned.slots[0].tint, Tint::Moss);
    EXPECT_TRUE(pinned.slots[2].urgent);
    EXPECT_EQ(pinned.v, 3);

    // Version 3 marks a profile as already pinned, so a second call returns it unchanged, choice
    // tiles included.
    p.v = 3;
    EXPECT_EQ(p.pinned(cards), p);

    // A card named twice in the list fills one tile only.
    Profile twice = grid(2, 1, {at("pocket/choice", 0, 0), at("pocket/choice#1", 1, 0)});
    twice.v = 2;
    const std::vector<CardId> dup{CardId("a/a"), CardId("a/a"), CardId("b/b")};
    EXPECT_EQ(ids(twice.pinned(dup).slots), (std::vector<std::string>{"a/a", "b/b"}));

    Pocket pocket;
    pocket.profiles = {p, twice};
    // The profile was raised to 3 above; without this reset the version check below would pass
    // with no pinning done.
    pocket.profiles[0].v = 2;
    const Pocket all = pocket.pinned(cards);
    EXPECT_EQ(all.profiles[0].v, 3);
    EXPECT_EQ(all.profiles[1].v, 3);
}

TEST(ProfileTest, Follows) {
    Profile p;
    p.focus = {" Work "};
    // Both sides are trimmed and compared without regard to case, as whole names: "Working" does
    // not match "Work", and a blank name matches nothing.
    const struct {
        const char* name;
        bool follows;
    } cases[] = {{"work", true}, {"WORK ", true}, {"Work", true},
                 {"", false},    {"  ", false},   {"Working", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p.follows(c.name), c.follows);
    }
    p.focus = {"Études"};
    EXPECT_TRUE(p.follows("ÉTUDES")) << "lower case beyond ASCII";
}

TEST(ProfileTest, DisplayName) {
    static constexpr i18n::Pair en[] = {{"core.pocket.profile.work", "Work"}};
    static constexpr i18n::Pair fr[] = {{"core.pocket.profile.work", "Travail"}};
    const i18n::Strings table{en, fr};
    const i18n::Tr tr(i18n::Lang::Fr, {table});
    // Three sources are tried in turn: the trimmed own name, the translation under the key ending
    // in the profile id, then the bare id. A name of spaces counts as none, and "profile-2" has no
    // translation here, so its id is shown.
    Profile p = Profile::first("work");
    EXPECT_EQ(p.display_name(tr), "Travail");
    p.name = "  Desk  ";
    EXPECT_EQ(p.display_name(tr), "Desk");
    p.name = "   ";
    p.id = "profile-2";
    EXPECT_EQ(p.display_name(tr), "profile-2");
}

TEST(ProfileTest, LookupsAndFreshIds) {
    const Profile p = grid(2, 2,
                           {at("pocket/choice", 0, 0), at("pocket/chat#2", 0, 0),
                            at("pocket/choice#2", 1, 0), at("note/note", 1, 1)});
    // The chat lookup ignores the number suffix, while the slot lookup needs the exact id, case
    // included. Both give an index into the slots.
    EXPECT_EQ(p.chat(), 1u);
    EXPECT_EQ(p.slot_of(CardId("note/note")), 3u);
    EXPECT_EQ(p.slot_of(CardId("Note/note")), std::nullopt);
    // The lowest free number is reused: the plain id and #2 are taken, so #1 comes next.
    EXPECT_EQ(p.fresh_choice(), CardId("pocket/choice#1"));
    EXPECT_EQ(grid(1, 1, {}).fresh_choice(), CardId("pocket/choice"));

    Pocket pocket;
    pocket.profiles = {grid(1, 1, {}), grid(1, 1, {})};
    pocket.profiles[0].id = "everyday";
    pocket.profiles[1].id = "profile-2";
    EXPECT_EQ(pocket.fresh_id(), "profile-3");
    // Numbering starts at 2 and skips ids in use. It does not follow the count, as the default
    // pocket holds four profiles and still gets "profile-2".
    EXPECT_EQ(Pocket{}.fresh_id(), "profile-2");
}

TEST(ProfileTest, AddedSince) {
    const Pocket before;
    EXPECT_TRUE(before.added_since(before).empty());

    Pocket after = before;
    after.profiles[0].slots.push_back(loose("music/music"));
    after.profiles[1].slots.push_back(loose("music/music"));
    after.profiles[1].slots.push_back(loose("pocket/chat"));
    after.profiles[1].slots.push_back(loose("pocket/choice#9"));
    // Music was added to two profiles but is reported once; the chat card and choice tiles are
    // left out.
    EXPECT_EQ(after.added_since(before), (std::vector<CardId>{CardId("music/music")}));

    // Moved from evening (index 2) to minimal (index 3).
    Pocket moved = before;
    moved.profiles[3].slots.push_back(loose("keep_awake/keep_awake"));
    // Comparison goes profile by profile: keep_awake was already in evening, yet it counts as
    // added because minimal did not have it.
    EXPECT_EQ(moved.added_since(before), (std::vector<CardId>{CardId("keep_awake/keep_awake")}));

    // A profile the older pocket lacks brings all its cards.
    Pocket added = before;
    // An unknown id brings the everyday content, so these cards are reported although everyday
    // already holds them; its choice tile is not.
    added.profiles.push_back(Profile::first("x"));
    added.profiles.back().id = "profile-2";
    EXPECT_EQ(added.added_since(before),
              (std::vector<CardId>{CardId("battery/battery"), CardId("timer/timer"),
                                   CardId("note/note")}));
}

TEST(ProfileTest, AvailableCards) {
    // The fourth value becomes the id suffix: 0 gives agents/claude and 77 gives agents/claude#77.
    const CardInfo agents[] = {{"Claude", "quota", "claude", 0, {2, 1}},
                               {"Claude (work)", "quota", "claude", 77, {2, 1}}};
    const CardInfo battery[] = {{"Battery", "charge", "battery", 0, {1, 1}}};
    const ModuleCatalogue modules[] = {{"agents", "Agents", agents, true},
                                       {"battery", "Battery", battery, false}};
    const Profile profile = grid(2, 2, {at("agents/claude#77", 0, 0)});
    const auto list = available(modules, profile);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, CardId("agents/claude"));
    // Holding #77 does not mark the plain card as held, since the full id is compared.
    EXPECT_FALSE(list[0].held);
    EXPECT_EQ(list[1].id, CardId("agents/claude#77"));
    EXPECT_TRUE(list[1].held);
    EXPECT_TRUE(list[1].on);
    EXPECT_EQ(list[1].module_name, "Agents");
    EXPECT_EQ(list[2].module, "battery");
    // Cards of a module that is off stay in the list, marked as such, rather than being filtered
    // out.
    EXPECT_FALSE(list[2].on);
    EXPECT_EQ(list[2].size, (Size{1, 1}));
    EXPECT_EQ(available(modules, profile), list);
}

}  // namespace
}  // namespace quenlo::module::pocket
