/*
 * Turns a key press into an editor command by searching two constant tables, one for the grid and
 * one for the open card picker. The context decides first: a running rename takes nothing from
 * either table, then an open picker uses its own, then Ctrl+Z is tested, and what is left goes
 * through the grid's rows. A default Command, NotTaken, tells the caller that the editor has no
 * use for the key.
 */
#include "ui/pocket/edit/key_table.hpp"

#include <array>

namespace quenlo::ui::pocket::edit::keys {

namespace {

constexpr std::array ROWS{
    Row{Key::F2, false, {Does::Rename, {}}},
    Row{Key::Tab, false, {Does::ToBar, {}}},
    Row{Key::Space, false, {Does::Lift, {}}},
    Row{Key::Delete, false, {Does::TakeOut, {}}},
    Row{Key::Backspace, false, {Does::TakeOut, {}}},
    Row{Key::Left, false, {Does::Step, Dir::Left}},
    Row{Key::Right, false, {Does::Step, Dir::Right}},
    Row{Key::Up, false, {Does::Step, Dir::Up}},
    Row{Key::Down, false, {Does::Step, Dir::Down}},
    Row{Key::Left, true, {Does::Grow, Dir::Left}},
    Row{Key::Right, true, {Does::Grow, Dir::Right}},
    Row{Key::Up, true, {Does::Grow, Dir::Up}},
    Row{Key::Down, true, {Does::Grow, Dir::Down}},
};

constexpr std::array PICKER{
    Row{Key::Return, false, {Does::PickerReturn, {}}},
    Row{Key::Enter, false, {Does::PickerReturn, {}}},
    Row{Key::Left, false, {Does::PickerStep, Dir::Left}},
    Row{Key::Right, false, {Does::PickerStep, Dir::Right}},
    Row{Key::Up, false, {Does::PickerStep, Dir::Up}},
    Row{Key::Down, false, {Does::PickerStep, Dir::Down}},
};

// Keys that work wherever the focus is inside the editor.
bool anywhere(Does does) {
    return does == Does::Rename;
}

}  // namespace

std::span<const Row> grid_rows() {
    return ROWS;
}

Command command_of(std::uint32_t key, Mods mods, Context at) {
    if (at.renaming) {
        return {};
    }
    if (at.picker_open) {
        // With the picker open even Ctrl+Z is given up, because this branch returns before the
        // undo test below.
        if (mods.shift || mods.ctrl || mods.alt || mods.meta) {
            return {};
        }
        for (const Row& row : PICKER) {
            if (static_cast<std::uint32_t>(row.key) == key) {
                return row.command;
            }
        }
        return {};
    }
    // Tested before the rows and without a look at focus_aside, so undo also works while the focus
    // is in the bar.
    if (mods.ctrl && !mods.alt && !mods.meta && !mods.shift &&
        key == static_cast<std::uint32_t>(Key::Z)) {
        return {Does::Undo, {}};
    }
    // Ctrl or the Super key with anything else belongs to the window.
    if (mods.ctrl || mods.meta) {
        return {};
    }
    for (const Row& row : ROWS) {
        if (static_cast<std::uint32_t>(row.key) != key) {
            continue;
        }
        // Shift changes the arrows only; Shift-Tab is never the editor's.
        const bool shift_matters = row.command.dir.has_value() || row.key == Key::Tab;
        // An arrow has two rows, so a mismatch moves on to the next one: Shift+Left passes the
        // Step row and ends at Grow. Shift+Delete skips this test and still takes the card out.
        if (shift_matters && row.shift != mods.shift) {
            continue;
        }
        if (at.focus_aside && !anywhere(row.command.does)) {
            // The bar lies under the grid: Down leads back up into it.
            if (at.in_bar && row.command == Command{Does::Step, Dir::Down}) {
                return {Does::ToGrid, {}};
            }
            return {};
        }
        return row.command;
    }
    return {};
}

}  // namespace quenlo::ui::pocket::edit::keys
