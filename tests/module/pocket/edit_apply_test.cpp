/*
 * Applies PocketEdits to pockets in memory and checks both the outcome and the bool that apply
 * returns. apply changes the pocket in place and says whether it now differs. Edits name a profile
 * by its index and a slot by its index within that profile, so most tests use a helper that puts
 * their own profile at index 0. Edits of a profile first settle its cards on the grid, which is
 * why overlapping start positions are used on purpose. The last test sends the same edits through
 * their input form and expects two pockets to stay equal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "module/pocket/edit.hpp"
#include "pocket_fixture.hpp"

namespace quenlo::module::pocket::edit {
namespace {

using E = PocketEdit;
using testing::at;
using testing::cell;
using testing::grid;
using testing::ids;
using testing::size;
using testing::urgent;
using testing::where;

// A pocket holding one test profile (index 0) beside the built-ins.
Pocket with(Profile p) {
    Pocket pocket;
    // Inserting at the front moves each built-in profile up by one; work, for example, goes from
    // index 1 to 2.
    pocket.profiles.insert(pocket.profiles.begin(), std::move(p));
    return pocket.tidied();
}

TEST(EditApplyTest, WholePocketEdits) {
    // The cases start from the default four profiles with work, index 1, active, so index 4 is the
    // first one past the end. A case that should change nothing has a null check, and the loop
    // compares the whole pocket instead.
    const struct {
        const char* name;
        E edit;
        bool changed;
        std::function<void(const Pocket&)> check;
    } cases[] = {
        {"profile", E{E::Profile{2}}, true,
         [](const Pocket& p) { EXPECT_EQ(p.active, "evening"); }},
        {"the active profile again", E{E::Profile{1}}, false, nullptr},
        {"profile past the end", E{E::Profile{4}}, false, nullptr},
        {"add profile", E{E::AddProfile{"  Desk "}}, true,
         [](const Pocket& p) {
             ASSERT_EQ(p.profiles.size(), 5u);
             // The number in a new id isn't the place in the list: the fifth profile becomes
             // profile-2.
             EXPECT_EQ(p.profiles[4].id, "profile-2");
             EXPECT_EQ(p.profiles[4].name, "Desk");
             EXPECT_TRUE(p.profiles[4].focus.empty());
             EXPECT_EQ(p.profiles[4].slots, p.profiles[1].slots) << "a copy of the active one";
             // Adding a profile doesn't switch to it.
             EXPECT_EQ(p.active, "work");
         }},
        {"add a profile with a pasted page for its name",
         E{E::AddProfile{std::string(50'000, 'n') + "\n"}}, true,
         [](const Pocket& p) {
             ASSERT_EQ(p.profiles.size(), 5u);
             // The name is cut to NAME_LIMIT characters, however much was pasted, and the line
             // break at the end is gone too.
             EXPECT_EQ(p.profiles[4].name, std::string(NAME_LIMIT, 'n'));
         }},
        {"remove the active profile", E{E::RemoveProfile{1}}, true,
         [](const Pocket& p) {
             EXPECT_EQ(p.profiles.size(), 3u);
             // active must name a profile that exists, so when the active one is removed it moves
             // to everyday.
             EXPECT_EQ(p.active, "everyday");
         }},
        {"remove out of range", E{E::RemoveProfile{9}}, false, nullptr},
        {"restore", E{E::Restore{{Profile::first("minimal")}, "minimal"}}, true,
         [](const Pocket& p) {
             // Restore replaces the whole list, built-ins included. If its active id matches none
             // of the restored profiles, the first one becomes active, as the next case shows with
             // x. An empty restore is refused, since it would leave no profile at all.
             ASSERT_EQ(p.profiles.size(), 1u);
             EXPECT_EQ(p.active, "minimal");
         }},
        {"restore with an unknown active",
         E{E::Restore{{Profile::first("x"), Profile::first("y")}, "z"}}, true,
         [](const Pocket& p) { EXPECT_EQ(p.active, "x"); }},
        {"restore nothing", E{E::Restore{}}, false, nullptr},
        {"pin leaves current profiles", E{E::Pin{{CardId("a/a")}}}, false, nullptr},
        {"follow focus", E{E::FollowFocus{true}}, true,
         [](const Pocket& p) { EXPECT_TRUE(p.follow_focus); }},
        {"shortcut off", E{E::Shortcut{false}}, true,
         [](const Pocket& p) { EXPECT_FALSE(p.shortcut.on); }},
        {"shortcut keys", E{E::ShortcutKeys{*keys::Keys::from_code("ctrl+alt+j")}}, true,
         [](const Pocket& p) { EXPECT_EQ(p.shortcut.keys.code(), "control+option+j"); }},
        {"shortcut keys refused",
         E{E::ShortcutKeys{keys::Keys{keys::Key::letter('f').value(), true, false, true, false}}},
         false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pocket pocket;
        pocket.active = "work";
        // Taken after active is set, so that the comparison in the loop sees just what the edit
        // did.
        const Pocket before = pocket;
        EXPECT_EQ(c.edit.apply(pocket), c.changed);
        // An empty std::function tests as false; calling it would throw.
        if (c.check)
            c.check(pocket);
        // A result of false promises more than a failed edit: the pocket has to be equal to what
        // it was.
        if (!c.changed) {
            EXPECT_EQ(pocket, before);
        }
    }
    Pocket one;
    one.profiles.resize(1);
    one = one.tidied();
    // The last profile can't be removed, so the list never becomes empty through this edit.
    EXPECT_FALSE((E{E::RemoveProfile{0}}.apply(one)));
    EXPECT_EQ(one.profiles.size(), 1u);
}

TEST(EditApplyTest, PinFillsConvertedProfiles) {
    Pocket pocket = Pocket::migrated(4, true);
    // Pin acts here because the pocket came from a conversion; the default pocket in
    // WholePocketEdits refuses the same kind of edit.
    EXPECT_TRUE((E{E::Pin{{CardId("a/a"), CardId("b/b")}}}.apply(pocket)));
    // The pinned cards come first, in the order given, and a choice tile comes last. v ends at 3.
    EXPECT_EQ(ids(pocket.profiles[0].slots),
              (std::vector<std::string>{"a/a", "b/b", "pocket/choice#3"}));
    EXPECT_EQ(pocket.profiles[0].v, 3);
}

TEST(EditApplyTest, ProfileFieldEdits) {
    // Slot 0 is a card, slot 1 a plain choice tile, slot 2 an urgent one and slot 3 the chat. The
    // chat covers all four cells and so overlaps the rest; it may lose its place in the fit, but
    // it stays in the list.
    const Profile base = grid(2, 2,
                              {at("a/a", 0, 0), at("pocket/choice", 1, 0),
                               urgent(at("pocket/choice#1", 0, 1)), at("pocket/chat", 0, 0, 2, 2)});
    // In the case that drops controls the length 11 is passed by hand, because the text holds a
    // NUL at which a plain C string would end. The whole escape sequence is removed, not just its
    // control bytes; otherwise "]0;x" would be left after Desk.
    const struct {
        const char* name;
        E edit;
        std::function<void(const Profile&)> check;
    } cases[] = {
        {"rename trims", E{E::Rename{0, "  Desk  "}},
         [](const Profile& p) { EXPECT_EQ(p.name, "Desk"); }},
        {"rename to spaces", E{E::Rename{0, "   "}},
         [](const Profile& p) { EXPECT_EQ(p.name, ""); }},
        {"a pasted page renames to its first forty characters",
         E{E::Rename{0, std::string(100'000, 'W')}},
         [](const Profile& p) { EXPECT_EQ(p.name, std::string(NAME_LIMIT, 'W')); }},
        {"rename drops controls", E{E::Rename{0, std::string("De\0sk\x1b]0;x\x07", 11)}},
         [](const Profile& p) { EXPECT_EQ(p.name, "Desk"); }},
        {"grid mode", E{E::GridMode{0, GridMode::Fixed}},
         [](const Profile& p) { EXPECT_EQ(p.mode, GridMode::Fixed); }},
        {"density", E{E::Density{0, Density::Compact}},
         [](const Profile& p) { EXPECT_EQ(p.density, Density::Compact); }},
        {"position", E{E::Position{0, Position::Left}},
         [](const Profile& p) { EXPECT_EQ(p.position, Position::Left); }},
        {"ask field", E{E::AskField{0, false}},
         [](const Profile& p) { EXPECT_FALSE(p.ask_field); }},
        {"ask at", E{E::AskAt{0, AskAt::Top}},
         [](const Profile& p) { EXPECT_EQ(p.ask_at, AskAt::Top); }},
        {"urgency 0 becomes 1", E{E::Urgency{0, 0}},
         [](const Profile& p) { EXPECT_EQ(p.urgency, 1); }},
        {"urgency", E{E::Urgency{0, 3}}, [](const Profile& p) { EXPECT_EQ(p.urgency, 3); }},
        {"open", E{E::Open{0, CardId("a/a")}},
         [](const Profile& p) { EXPECT_EQ(p.open, CardId("a/a")); }},
        {"focus", E{E::Focus{0, {"Work", " Sleep "}}},
         [](const Profile& p) {
             // Names are trimmed one by one, so " Sleep " is stored as Sleep.
             EXPECT_EQ(p.focus, (std::vector<std::string>{"Work", "Sleep"}));
         }},
        {"lead", E{E::Lead{0, 0, Lead::Words}},
         [](const Profile& p) { EXPECT_EQ(p.slots[0].lead, Lead::Words); }},
        {"icon", E{E::Icon{0, 0, false}}, [](const Profile& p) { EXPECT_FALSE(p.slots[0].icon); }},
        {"tint", E{E::Tint{0, 0, Tint::Loop}},
         [](const Profile& p) { EXPECT_EQ(p.slots[0].tint, Tint::Loop); }},
        {"gauge", E{E::Gauge{0, 0, false}},
         [](const Profile& p) { EXPECT_FALSE(p.slots[0].gauge); }},
        {"bar for chat", E{E::BarForChat{0}},
         [](const Profile& p) {
             // The chat card goes and the ask field is on afterwards, so there is still a way to
             // ask.
             EXPECT_FALSE(p.chat());
             EXPECT_TRUE(p.ask_field);
         }},
        {"choice urgent moves the mark", E{E::Choice{0, 1, true, true}},
         [](const Profile& p) {
             // One choice tile at a time carries the urgent mark: giving it to slot 1 takes it
             // from slot 2.
             EXPECT_TRUE(p.slots[1].urgent);
             EXPECT_TRUE(p.slots[1].only_urgent);
             EXPECT_FALSE(p.slots[2].urgent);
         }},
        {"choice only urgent alone clears both", E{E::Choice{0, 2, false, true}},
         [](const Profile& p) {
             // only_urgent has no meaning without urgent, so asking for it alone clears both. Slot
             // 2 started as urgent and loses that mark.
             EXPECT_FALSE(p.slots[2].urgent);
             EXPECT_FALSE(p.slots[2].only_urgent);
         }},
        {"choice on a card does nothing", E{E::Choice{0, 0, true, false}},
         [](const Profile& p) { EXPECT_TRUE(p.slots[2].urgent); }},
        {"remove clears the open card", E{E::Remove{0, 0}},
         [](const Profile& p) {
             // open named the removed card and must not go on pointing at a card that is gone.
             EXPECT_FALSE(p.slot_of(CardId("a/a")));
             EXPECT_FALSE(p.open);
         }},
        {"remove out of range", E{E::Remove{0, 9}},
         [](const Profile& p) { EXPECT_EQ(p.slots.size(), 4u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p = base;
        // Gives the remove case an open card to clear. The other cases carry it along unchanged.
        p.open = CardId("a/a");
        Pocket pocket = with(p);
        // The returned bool is not checked here, because the fit to the grid can change the
        // profile even where the edit itself does nothing.
        c.edit.apply(pocket);
        c.check(pocket.profiles[0]);
    }
}

TEST(EditApplyTest, ProfileEditsFitTheGridFirst) {
    // A hand-edited pocket where b overlaps a: any profile edit moves b.
    Pocket pocket = with(grid(2, 1, {at("a/a", 0, 0), at("b/b", 0, 0)}));
    EXPECT_TRUE((E{E::Rename{0, "x"}}.apply(pocket)));
    EXPECT_EQ(where(pocket.profiles[0].slots, "b/b"), cell(1, 0));
    // One that finds no room keeps its card but loses its place.
    Pocket full = with(grid(1, 1, {at("a/a", 0, 0), at("b/b", 0, 0)}));
    E{E::Density{0, Density::Compact}}.apply(full);
    EXPECT_EQ(full.profiles[0].slots.size(), 2u);
    // With a single cell there is nowhere to go: b is still among the two slots but has no cell. A
    // maintainer who reads a slot's place must allow for none.
    EXPECT_FALSE(where(full.profiles[0].slots, "b/b"));
    // An index beyond the list changes nothing.
    Pocket same;
    EXPECT_FALSE((E{E::Rename{9, "x"}}.apply(same)));
}

TEST(EditApplyTest, ResetKeepsTheName) {
    // The grid, slots and focus are all changed from what Profile::first gives, so the final
    // comparison fails if Reset forgets one of them.
    Profile work = Profile::first("work");
    work.name = "Job";
    work.grid = {5, 4};
    work.slots.clear();
    work.focus.clear();
    Pocket pocket = with(work);
    // Leaves the test profile as the one that stands for work.
    pocket.profiles.erase(pocket.profiles.begin() + 2);  // the built-in work
    EXPECT_TRUE((E{E::Reset{0}}.apply(pocket)));
    // Reset rebuilds the profile from its id and carries over the name alone.
    Profile expected = Profile::first("work");
    expected.name = "Job";
    EXPECT_EQ(pocket.profiles[0], expected);
}

TEST(EditApplyTest, Grid) {
    Pocket pocket = with(grid(2, 2, {at("a/a", 0, 0), at("b/b", 1, 1), at("c/c", 0, 1)}));
    // The size is brought into range and not refused: 9 columns become 5 and 0 rows become 1. The
    // three cards fit into the single row of five, so none is lost.
    EXPECT_TRUE((E{E::Grid{0, {9, 0}}}.apply(pocket)));
    EXPECT_EQ(pocket.profiles[0].grid, (Grid{5, 1}));
    EXPECT_EQ(ids(pocket.profiles[0].slots), (std::vector<std::string>{"a/a", "b/b", "c/c"}));
    // A single cell keeps just one card. Unlike the overlap fit above, which keeps a card without
    // a place, shrinking the grid removes it.
    EXPECT_TRUE((E{E::Grid{0, {1, 1}}}.apply(pocket)));
    EXPECT_EQ(ids(pocket.profiles[0].slots), (std::vector<std::string>{"a/a"}))
        << "the rest is dropped";
}

TEST(EditApplyTest, Template) {
    Pocket empty = with(grid(3, 3, {}));
    EXPECT_TRUE((E{E::Template{0, *templates::Template::of("chat_alone")}}.apply(empty)));
    EXPECT_EQ(ids(empty.profiles[0].slots), (std::vector<std::string>{"pocket/chat"}));
    // The template brings its own grid size; the 3 by 3 that was there doesn't survive.
    EXPECT_EQ(empty.profiles[0].grid, (Grid{2, 2}));

    Pocket bare = with(grid(3, 3, {}));
    E{E::Template{0, *templates::Template::of("2x2")}}.apply(bare);
    EXPECT_EQ(bare.profiles[0].slots.size(), 4u) << "empty cells become choice tiles";

    Pocket many = with(grid(3, 1, {at("a/a", 0, 0), at("b/b", 1, 0), at("c/c", 2, 0)}));
    E{E::Template{0, *templates::Template::of("2x1")}}.apply(many);
    // Cards already held move into the template's places in their order. 2x1 has two places, so a
    // and b stay and the third card is dropped.
    EXPECT_EQ(ids(many.profiles[0].slots), (std::vector<std::string>{"a/a", "b/b"}));
}

TEST(EditApplyTest, Add) {
    // Each case adds one card with a wished size. The wish gives way step by step: it is clamped
    // to the grid, then cut to 1x1, then a plain choice tile is replaced or a row is added, and at
    // last the add is refused.
    const struct {
        const char* name;
        Profile profile;
        CardId card;
        Size size;
        std::function<void(const Profile&)> check;
    } cases[] = {
        {"a held card",
         grid(2, 1, {at("a/a", 0, 0)}),
         CardId("a/a"),
         {1, 1},
         [](const Profile& p) { EXPECT_EQ(p.slots.size(), 1u); }},
        {"the chat card",
         grid(2, 2, {}),
         CardId::chat(),
         {2, 2},
         [](const Profile& p) { EXPECT_TRUE(p.slots.empty()); }},
        {"a choice tile",
         grid(2, 2, {}),
         CardId("pocket/choice#4"),
         {1, 1},
         [](const Profile& p) { EXPECT_TRUE(p.slots.empty()); }},
        {"the first free place, size clamped to the grid",
         grid(2, 2, {at("a/a", 0, 0)}),
         CardId("b/b"),
         {5, 1},
         [](const Profile& p) {
             // 5x1 is clamped to 2x1. Row 0 has just one cell left beside a/a, so the first place
             // two cells wide is row 1.
             EXPECT_EQ(where(p.slots, "b/b"), cell(0, 1));
             EXPECT_EQ(p.slots.back().size, size(2, 1));
         }},
        {"1x1 when the size does not fit",
         grid(2, 2, {at("a/a", 0, 0), at("c/c", 1, 1)}),
         CardId("b/b"),
         {2, 2},
         [](const Profile& p) {
             // No 2x2 block is free. The 1x1 fallback takes the first free cell, reading row by
             // row, which is (1, 0) and not (0, 1).
             EXPECT_EQ(where(p.slots, "b/b"), cell(1, 0));
             EXPECT_EQ(p.slots.back().size, size(1, 1));
         }},
        {"over a plain choice tile of a full fixed grid",
         [] {
             // Fifteen cards and a plain choice tile fill all sixteen cells. The tile has i = 9,
             // which is column 9 % 4 = 1 and row 9 / 4 = 2.
             std::vector<Slot> slots;
             for (int i = 0; i < 16; ++i) {
                 slots.push_back(
                     at(i == 9 ? "pocket/choice" : "m/c" + std::to_string(i), i % 4, i / 4));
             }
             slots.push_back(urgent(at("pocket/choice#1", 0, 0)));  // overlapping: moved off
             return grid(4, 4, slots, GridMode::Fixed);
         }(),
         CardId("new/new"),
         {2, 2},
         [](const Profile& p) {
             EXPECT_EQ(where(p.slots, "new/new"), cell(1, 2));
             // The new card takes over the tile's slot instead of being appended, so the slot
             // indices of the others stay as they were. The urgent tile is not the one given up.
             EXPECT_EQ(p.slots[9].card, CardId("new/new"));
             EXPECT_EQ(p.slots[9].size, size(1, 1));
             EXPECT_FALSE(p.slot_of(CardId::choice()));
         }},
        {"a new row on a full free grid",
         [] {
             // Twelve cards fill 4 by 3 with no choice tile to replace. A free grid may grow, a
             // fixed one may not, so this case gains a row where the one above had to give up a
             // tile.
             std::vector<Slot> slots;
             for (int i = 0; i < 12; ++i)
                 slots.push_back(at("m/c" + std::to_string(i), i % 4, i / 4));
             return grid(4, 3, slots);
         }(),
         CardId("new/new"),
         {2, 2},
         [](const Profile& p) {
             EXPECT_EQ(p.grid, (Grid{4, 4}));
             EXPECT_EQ(where(p.slots, "new/new"), cell(0, 3));
             // The added row is one cell high, so the wished 2x2 shrinks to 1x1.
             EXPECT_EQ(p.slots.back().size, size(1, 1));
         }},
        {"nothing on a full 5x4 grid",
         [] {
             // Twenty cards fill 5 by 4, and no further row is added, so the card is turned away.
             std::vector<Slot> slots;
             for (int i = 0; i < 20; ++i)
                 slots.push_back(at("m/c" + std::to_string(i), i % 5, i / 5));
             return grid(5, 4, slots);
         }(),
         CardId("new/new"),
         {1, 1},
         [](const Profile& p) { EXPECT_FALSE(p.slot_of(CardId("new/new"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pocket pocket = with(c.profile);
        const Pocket before = pocket;
        const bool changed = E{E::Add{0, c.card, c.size}}.apply(pocket);
        c.check(pocket.profiles[0]);
        // The result must agree with a real difference, so the refused cases have to return false
        // as well.
        EXPECT_EQ(changed, pocket != before);
    }
}

TEST(EditApplyTest, ChatAt) {
    Pocket pocket = with(grid(3, 2, {at("a/a", 0, 0)}));
    EXPECT_TRUE((E{E::ChatAt{0, {3, 2}, WHOLE_ROOM}}.apply(pocket)));
    const Profile& p = pocket.profiles[0];
    ASSERT_TRUE(p.chat());
    // The chat gets the full 3x2 it asked for, although a/a stood on one of those cells.
    EXPECT_EQ(p.slots[*p.chat()].size, size(3, 2));

    Pocket wide = with(grid(3, 2, {at("a/a", 0, 0)}));
    // Six columns are more than the grid can have. The chat then goes into the free 2x2 block
    // beside a/a, at columns 1 and 2.
    E{E::ChatAt{0, {6, 2}, WHOLE_ROOM}}.apply(wide);
    ASSERT_TRUE(wide.profiles[0].chat());
    EXPECT_EQ(wide.profiles[0].slots[*wide.profiles[0].chat()].size, size(2, 2))
        << "put, never resized to 6 columns";
    EXPECT_EQ(where(wide.profiles[0].slots, "pocket/chat"), cell(1, 0));

    // A full free grid grows at the top for the chat card.
    Pocket full = with(grid(2, 1, {at("a/a", 0, 0), at("b/b", 1, 0)}));
    // Two rows are added above the one that was there, 1 + 2 = 3, and the chat takes them from (0,
    // 0).
    E{E::ChatAt{0, {2, 2}, WHOLE_ROOM}}.apply(full);
    EXPECT_EQ(full.profiles[0].grid, (Grid{2, 3}));
    EXPECT_EQ(where(full.profiles[0].slots, "pocket/chat"), cell(0, 0));
}

TEST(EditApplyTest, PlaceSizePutAndFriends) {
    // The three slots cover all six cells, so whatever needs a free cell must fail or make the
    // grid grow.
    const Profile base =
        grid(3, 2, {at("a/a", 0, 0), at("pocket/choice", 0, 1), at("pocket/chat", 1, 0, 2, 2)});
    const struct {
        const char* name;
        // A choice tile may become 2x1 but not 2x2, and the chat may shrink to neither 1x1 nor
        // 1x2. Row 2 is the one just below the two-row grid, so putting a card there adds a row,
        // while a put inside the full grid without growth fails. Fitting to 2 columns has to
        // change a 3 column grid; a room of 5 by 4 already holds it.
        E edit;
        bool changed;
    } cases[] = {
        {"place a choice tile at 2x2", E{E::Place{0, 1, {0, 1}, {2, 2}}}, false},
        {"place the chat at 1x1", E{E::Place{0, 2, {0, 0}, {1, 1}}}, false},
        {"place a card", E{E::Place{0, 0, {0, 1}, {1, 1}}}, true},
        {"size a choice tile to 2x1", E{E::Size{0, 1, {2, 1}, WHOLE_ROOM}}, true},
        {"size the chat to 1x2", E{E::Size{0, 2, {1, 2}, WHOLE_ROOM}}, false},
        {"size out of range", E{E::Size{0, 9, {1, 1}, WHOLE_ROOM}}, false},
        {"put a new card below the grid",
         E{E::Put{0, CardId("n/n"), {0, 2}, WHOLE_ROOM, place::Grow::None}}, true},
        {"put on a full grid", E{E::Put{0, CardId("n/n"), {0, 1}, WHOLE_ROOM, place::Grow::None}},
         false},
        {"tidy an arrangement without holes", E{E::Tidy{0}}, false},
        {"trim", E{E::Trim{0}}, false},
        {"fold", E{E::Fold{0, {1, 0, 0}}}, false},
        {"fit", E{E::Fit{0, {2, 4}}}, true},
        {"fit a room that is big enough", E{E::Fit{0, {5, 4}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pocket pocket = with(base);
        EXPECT_EQ(c.edit.apply(pocket), c.changed);
    }
}

TEST(EditApplyTest, TidyTrimAndFold) {
    // The cards are packed in the order they are seen, row by row, and not in list order: b at (1,
    // 1) comes before a at (2, 2). Two cards side by side need a 2 by 1 grid.
    Pocket holes = with(grid(3, 3, {at("a/a", 2, 2), at("b/b", 1, 1)}));
    EXPECT_TRUE((E{E::Tidy{0}}.apply(holes)));
    EXPECT_EQ(holes.profiles[0].grid, (Grid{2, 1}));
    EXPECT_EQ(where(holes.profiles[0].slots, "b/b"), cell(0, 0));
    EXPECT_EQ(where(holes.profiles[0].slots, "a/a"), cell(1, 0));

    // Trim cuts the empty rows and columns around the cards, here one on each side: 3 - 2 = 1 both
    // ways.
    Pocket edges = with(grid(3, 3, {at("a/a", 1, 1)}));
    EXPECT_TRUE((E{E::Trim{0}}.apply(edges)));
    EXPECT_EQ(edges.profiles[0].grid, (Grid{1, 1}));

    // Row 0 is empty, and the fold takes it away: three rows become two, and a moves up from (0,
    // 1) to (0, 0).
    Pocket grown = with(grid(2, 3, {at("a/a", 0, 1), at("b/b", 1, 2)}));
    EXPECT_TRUE((E{E::Fold{0, {1, 1, 0}}}.apply(grown)));
    EXPECT_EQ(grown.profiles[0].grid, (Grid{2, 2}));
    EXPECT_EQ(where(grown.profiles[0].slots, "a/a"), cell(0, 0));
}

TEST(EditApplyTest, EqualPocketsStayInStep) {
    // The editor's copy and the creature module's copy take the same edits.
    const std::vector<E> edits{
        E{E::Put{0, CardId("n/n"), {2, 0}, {5, 4}, place::Grow::Right}},
        E{E::Size{0, 0, {2, 1}, {5, 4}}},
        E{E::ChatAt{1, {3, 2}, {5, 4}}},
        E{E::AddProfile{"x"}},
        E{E::Template{4, *templates::Template::of("chat_middle")}},
    };
    // Both start as equal default pockets. The order of the edits matters: AddProfile creates the
    // fifth profile, and Template then aims at it by index 4.
    Pocket mine, theirs;
    for (const E& e : edits) {
        // One pocket gets the edit itself, the other gets what is read back from its input. Any
        // detail lost on the way would make the two drift apart.
        const auto read = E::from_input(e.input());
        ASSERT_TRUE(read);
        // Compared after every step, so a failure points at the edit that caused it and not at the
        // end state.
        EXPECT_EQ(e.apply(mine), read->apply(theirs));
        EXPECT_EQ(mine, theirs);
    }
}

}  // namespace
}  // namespace quenlo::module::pocket::edit
