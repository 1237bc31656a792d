/*
 * Exercises the menu's list logic on plain items, with no window: dropping stray entries, moving
 * the highlight, finding an item by typed letters and deciding what choosing one leads to. Small
 * builders make the items, and results are compared as titles or as indices into the list.
 * Choosing hands back a variant with a callback inside, which the test runs itself, so vectors
 * filled by those callbacks show what ran and in what order.
 */
#include "ui/creature_menu_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenlo::ui::creature_menu::model {
namespace {

Item press(std::string title, std::function<void()> fn) {
    return {std::move(title), kind::Action{std::move(fn)}, {}};
}
Item press(std::string title) {
    return press(std::move(title), [] {});
}
Item note(std::string title) {
    return {std::move(title), kind::Note{}, {}};
}
Item gap() {
    return Item::separator();
}
// Builds the submenu kind directly instead of through Item::submenu, so it has no items at all,
// which is the case tidy has to drop.
Item empty_sub() {
    return {"empty", kind::Submenu{}, {}};
}

// Flattens a list to strings so that order and separators can be checked in one comparison; a
// separator becomes "|" whatever its own title is.
std::vector<std::string> titles(const std::vector<Item>& items) {
    std::vector<std::string> out;
    for (const Item& item : items) {
        out.push_back(item.is_separator() ? "|" : item.title);
    }
    return out;
}

TEST(CreatureMenuModel, TidyDropsEmptySubmenusAndStraySeparators) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::string> kept;
    };
    std::vector<Case> cases;
    // The gaps at both ends go, and the three in the middle fold into one once the empty submenu
    // among them is gone, leaving a, one gap, b.
    cases.push_back({"mixed",
                     [] {
                         std::vector<Item> v;
                         v.push_back(gap());
                         v.push_back(press("a"));
                         v.push_back(gap());
                         v.push_back(gap());
                         v.push_back(empty_sub());
                         v.push_back(gap());
                         v.push_back(press("b"));
                         v.push_back(gap());
                         return v;
                     }(),
                     {"a", "|", "b"}});
    // Dropping the submenu leaves two gaps with nothing to separate, so the result is an empty
    // list and not a lone separator.
    cases.push_back({"only gaps and empty submenus",
                     [] {
                         std::vector<Item> v;
                         v.push_back(gap());
                         v.push_back(empty_sub());
                         v.push_back(gap());
                         return v;
                     }(),
                     {}});
    cases.push_back({"an empty submenu between two gaps leaves one",
                     [] {
                         std::vector<Item> v;
                         v.push_back(press("a"));
                         v.push_back(gap());
                         v.push_back(empty_sub());
                         v.push_back(gap());
                         v.push_back(note("n"));
                         return v;
                     }(),
                     {"a", "|", "n"}});
    // The loop variable is not const because each case's items are moved into tidy; name and kept
    // stay intact for the trace and the comparison.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(titles(tidy(std::move(c.items))), c.kept);
    }
}

TEST(CreatureMenuModel, SubmenusAreTidiedWhenMade) {
    std::vector<Item> inner;
    inner.push_back(gap());
    inner.push_back(press("x"));
    inner.push_back(gap());
    // The inner list goes in with a gap at each end and comes out as just "x", so a submenu needs
    // no separate call to tidy by whoever makes it.
    const Item sub = Item::submenu("More", std::move(inner), Glyph{Glyph::more, 0});
    ASSERT_TRUE(std::holds_alternative<kind::Submenu>(sub.kind));
    EXPECT_EQ(titles(std::get<kind::Submenu>(sub.kind).items), std::vector<std::string>{"x"});
    EXPECT_EQ(sub.glyph, (Glyph{Glyph::more, 0}));
}

TEST(CreatureMenuModel, EndsAndSteps) {
    std::vector<Item> list;
    list.push_back(note("n"));
    list.push_back(gap());
    list.push_back(press("a"));
    list.push_back(note("m"));
    list.push_back(press("b"));
    // Only "a" at index 2 and "b" at index 4 can be highlighted; notes and separators are passed
    // over, and true asks for the last one instead of the first.
    EXPECT_EQ(end(list, false), 2u);
    EXPECT_EQ(end(list, true), 4u);
    // With nothing selectable there is no end to return, the same as for an empty list.
    std::vector<Item> none;
    none.push_back(note("n"));
    none.push_back(gap());
    EXPECT_EQ(end(none, false), std::nullopt);
    EXPECT_EQ(end(none, true), std::nullopt);
    EXPECT_EQ(end({}, false), std::nullopt);

    struct Case {
        std::optional<std::size_t> current;
        bool forward;
        std::optional<std::size_t> next;
    };
    // With no highlight, forward enters at the first selectable item and backward at the last.
    // From 2 forward the note at 3 is skipped to reach 4, and from 4 the step wraps round to 2.
    for (const Case c : {Case{std::nullopt, true, 2}, Case{2, true, 4}, Case{4, true, 2},
                         Case{std::nullopt, false, 4}, Case{4, false, 2}, Case{2, false, 4}}) {
        // The 99 only stands for "no highlight" in the failure message and never reaches step.
        SCOPED_TRACE(testing::Message() << c.current.value_or(99) << " " << c.forward);
        EXPECT_EQ(step(list, c.current, c.forward), c.next);
    }
    EXPECT_EQ(step(none, std::nullopt, true), std::nullopt);
    std::vector<Item> single;
    single.push_back(press("only"));
    EXPECT_EQ(step(single, 0, true), 0u) << "a single item steps to itself";
    EXPECT_EQ(step(single, 0, false), 0u);
}

TEST(CreatureMenuModel, TypeToSelect) {
    std::vector<Item> list;
    list.push_back(press("Play"));
    list.push_back(note("pause"));  // not selectable
    list.push_back(press("Pocket"));
    list.push_back(press("Settings"));
    list.push_back(press("plant"));
    list.push_back(press("Été"));
    struct Case {
        const char* typed;
        std::optional<std::size_t> current;
        std::optional<std::size_t> found;
    };
    // Indices count every item, the note included. A single letter searches on from the highlight,
    // so "p" at 0 skips the note at 1 and finds Pocket at 2. "PLAN" finds "plant" at 4, so case is
    // ignored, but "e" does not find "Été", so accents count. Empty text finds nothing.
    for (const Case c : {
             Case{"p", std::nullopt, 0},
             Case{"p", 0, 2},
             Case{"pp", 2, 4},  // the same letter again keeps cycling
             Case{"p", 4, 0},   // and wraps
             Case{"pl", 4, 0},  // more letters: first from the top, whatever is highlighted
             Case{"PLAN", 0, 4},
             Case{"s", std::nullopt, 3},
             Case{"x", 3, std::nullopt},
             Case{"", 0, std::nullopt},
             Case{"é", std::nullopt, 5},  // lower-cased É matches
             Case{"e", std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typed(list, c.typed, c.current), c.found);
    }
}

TEST(CreatureMenuModel, Choosing) {
    using namespace chosen;
    std::vector<std::string> ran;
    // The label is copied into the callback, while the log is held by reference and so has to
    // outlive every item made with it.
    const auto note_run = [&](std::string what) { return [&ran, what] { ran.push_back(what); }; };
    EXPECT_TRUE(std::holds_alternative<Nothing>(choosing(nullptr, std::nullopt)));

    const Item p = press("p", note_run("press"));
    auto by = choosing(&p, std::nullopt);
    // Asserted, not merely expected, because std::get on the wrong alternative would throw on the
    // next line.
    ASSERT_TRUE(std::holds_alternative<Close>(by));
    std::get<Close>(by).then();

    const Item s{"s", kind::Switch{true, note_run("switch")}, {}};
    by = choosing(&s, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<Flip>(by));
    std::get<Flip>(by).then();

    // The second flag marks an option as one of the looks; it is the only difference from the
    // plain option below, which closes the menu.
    const Item looks{"k", kind::Option{false, true, note_run("looks")}, {}};
    by = choosing(&looks, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<Stay>(by)) << "a looks option keeps the menu open";
    std::get<Stay>(by).then();
    const Item plain{"k", kind::Option{false, false, note_run("option")}, {}};
    by = choosing(&plain, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<Close>(by));
    std::get<Close>(by).then();
    // One entry for each callback run above, so this would also fail if choosing ran an action
    // itself as well as returning it.
    EXPECT_EQ(ran, (std::vector<std::string>{"press", "switch", "looks", "option"}));

    std::vector<std::size_t> picked;
    const auto swatches = [&](std::size_t count, std::size_t selected, bool in_looks) {
        return Item{"colour",
                    kind::Swatches{std::vector<std::string>(count, "t"), selected, in_looks,
                                   [&](std::size_t i) { picked.push_back(i); }, "jelly"},
                    {}};
    };
    struct Case {
        std::size_t count, selected;
        std::optional<std::size_t> option;
        std::size_t expect;
    };
    // Without a given option the pick is the one after the selected swatch, wrapping at the end: 2
    // of 3 goes to 0, and 0 goes to 1. A single swatch picks itself, and an empty row still yields
    // 0. A given option wins over the selection, so 3 is picked although 1 was selected.
    for (const Case c :
         {Case{3, 2, std::nullopt, 0}, Case{3, 0, std::nullopt, 1}, Case{1, 0, std::nullopt, 0},
          Case{0, 0, std::nullopt, 0}, Case{4, 1, 3, 3}}) {
        // The vector is shared by all cases, so it is emptied first to leave exactly one pick to
        // compare.
        picked.clear();
        const Item item = swatches(c.count, c.selected, false);
        auto swatch = choosing(&item, c.option);
        ASSERT_TRUE(std::holds_alternative<Close>(swatch));
        std::get<Close>(swatch).then();
        EXPECT_EQ(picked, std::vector<std::size_t>{c.expect});
    }
    const Item looks_swatches = swatches(3, 0, true);
    EXPECT_TRUE(std::holds_alternative<Stay>(choosing(&looks_swatches, std::nullopt)));

    std::vector<Item> inner;
    inner.push_back(press("x"));
    const Item sub = Item::submenu("sub", std::move(inner));
    EXPECT_TRUE(std::holds_alternative<OpenSub>(choosing(&sub, std::nullopt)));
    const Item n = note("n");
    const Item g = gap();
    EXPECT_TRUE(std::holds_alternative<Nothing>(choosing(&n, std::nullopt)));
    EXPECT_TRUE(std::holds_alternative<Nothing>(choosing(&g, std::nullopt)));
}

}  // namespace
}  // namespace quenlo::ui::creature_menu::model
