// The editor's keys: what each key does where the keyboard stands, with
// Ctrl in the part Command plays elsewhere.

#include "ui/pocket/edit/key_table.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::pocket::edit::keys {
namespace {

// command_of is given its key as a plain 32-bit number, so the enumerator is cast here once for
// all rows.
constexpr auto code(Key key) {
    return static_cast<std::uint32_t>(key);
}

TEST(EditKeys, FollowTheTable) {
    const Mods none{};
    const Mods shift{.shift = true};
    const Mods ctrl{.ctrl = true};
    const Mods alt{.alt = true};
    // With every flag at its default the keyboard stands on the grid, and no picker or rename is
    // open.
    const Context grid{};
    const Context aside{.focus_aside = true};
    // The bar sets both flags. Focus aside without in_bar covers a popover too, which is why plain
    // Down gives ToGrid here and an empty command for `aside`.
    const Context bar{.focus_aside = true, .in_bar = true};
    const Context picker{.picker_open = true};
    const Context renaming{.renaming = true};
    struct Case {
        const char* name;
        std::uint32_t key;
        Mods mods;
        Context at;
        Command want;
    };
    // An empty command means the editor does not take the key. The modes take precedence over the
    // grid's keys: F2 renames from the grid, but gives nothing while the picker is open or a
    // rename is running. Rows that differ in one thing only, such as Left with and without Ctrl,
    // pin down which modifier or place makes the difference.
    const std::vector<Case> cases{
        {"an arrow steps", code(Key::Right), none, grid, {Does::Step, Dir::Right}},
        {"up steps up", code(Key::Up), none, grid, {Does::Step, Dir::Up}},
        {"Shift-arrow grows", code(Key::Down), shift, grid, {Does::Grow, Dir::Down}},
        {"Alt changes nothing", code(Key::Left), alt, grid, {Does::Step, Dir::Left}},
        {"Ctrl-arrow is the window's", code(Key::Left), ctrl, grid, {}},
        {"Space lifts", code(Key::Space), none, grid, {Does::Lift, {}}},
        {"Delete takes out", code(Key::Delete), none, grid, {Does::TakeOut, {}}},
        {"Backspace takes out", code(Key::Backspace), none, grid, {Does::TakeOut, {}}},
        {"F2 renames", code(Key::F2), none, grid, {Does::Rename, {}}},
        {"F2 renames from the bar", code(Key::F2), none, aside, {Does::Rename, {}}},
        {"Tab goes to the bar", code(Key::Tab), none, grid, {Does::ToBar, {}}},
        {"Tab in the bar is the bar's", code(Key::Tab), none, aside, {}},
        {"Shift-Tab is never taken", code(Key::Tab), shift, grid, {}},
        {"arrows in the bar are the bar's", code(Key::Left), none, aside, {}},
        {"Down from the bar goes to the grid", code(Key::Down), none, bar, {Does::ToGrid, {}}},
        {"Right in the bar is the bar's", code(Key::Right), none, bar, {}},
        {"Shift-Down in the bar grows nothing", code(Key::Down), shift, bar, {}},
        {"Down in a popover is the popover's", code(Key::Down), none, aside, {}},
        {"Space in a popover is the popover's", code(Key::Space), none, aside, {}},
        {"Ctrl+Z undoes", code(Key::Z), ctrl, grid, {Does::Undo, {}}},
        {"Ctrl+Z undoes from the bar", code(Key::Z), ctrl, aside, {Does::Undo, {}}},
        {"Ctrl+Shift+Z has nothing to redo",
         code(Key::Z),
         Mods{.shift = true, .ctrl = true},
         grid,
         {}},
        {"Z alone is not a key of the editor", code(Key::Z), none, grid, {}},
        {"Return on the grid is the mark's", code(Key::Return), none, grid, {}},
        {"the picker takes Return", code(Key::Return), none, picker, {Does::PickerReturn, {}}},
        {"the picker takes Enter", code(Key::Enter), none, picker, {Does::PickerReturn, {}}},
        {"the picker takes arrows", code(Key::Down), none, picker, {Does::PickerStep, Dir::Down}},
        {"the picker leaves Shift-arrows", code(Key::Down), shift, picker, {}},
        {"the picker leaves F2", code(Key::F2), none, picker, {}},
        {"the picker leaves Ctrl+Z", code(Key::Z), ctrl, picker, {}},
        {"a rename takes every key", code(Key::Left), none, renaming, {}},
        {"a rename takes F2", code(Key::F2), none, renaming, {}},
        {"a rename takes Ctrl+Z", code(Key::Z), ctrl, renaming, {}},
    };
    for (const Case& c : cases) {
        // The row's name is printed on failure, since the key's number alone would not tell which
        // case broke.
        EXPECT_EQ(command_of(c.key, c.mods, c.at), c.want) << c.name;
    }
}

// Each key the grid answers appears once per Shift state: the first row
// found is the only one.
TEST(EditKeys, TableHasNoTwinRows) {
    // The rows are read straight from the table, so a row added later is checked here without a
    // change to this test.
    const auto rows = grid_rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Starting at i + 1 compares each pair once and no row with itself; three rows give the
        // pairs 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // The same key may stand in two rows if their Shift states differ, as an arrow steps
            // without Shift and grows with it. Only a match in both is a twin.
            EXPECT_FALSE(rows[i].key == rows[j].key && rows[i].shift == rows[j].shift)
                << "rows " << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit::keys
