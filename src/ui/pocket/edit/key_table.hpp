#pragma once
// The editor's keys as plain data: which key, with which modifiers, does
// what. Ctrl plays the part Command plays elsewhere: the editor leaves keys
// with Ctrl to the window, except Ctrl+Z, its undo.

#include <cstdint>
#include <optional>
#include <span>

namespace quenlo::ui::pocket::edit::keys {

// Keys by their Qt codes, so the table needs no widgets.
enum class Key : std::uint32_t {
    Tab = 0x01000001,
    Backspace = 0x01000003,
    Return = 0x01000004,
    Enter = 0x01000005,
    Delete = 0x01000007,
    Left = 0x01000012,
    Up = 0x01000013,
    Right = 0x01000014,
    Down = 0x01000015,
    F2 = 0x01000031,
    Space = 0x20,
    Z = 0x5a,
};

struct Mods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    friend bool operator==(const Mods&, const Mods&) = default;
};

enum class Dir : std::uint8_t { Left, Right, Up, Down };

enum class Does : std::uint8_t {
    NotTaken,
    Rename,   // the current pocket's name
    ToBar,    // the keyboard goes to the bar
    ToGrid,   // from the bar, the keyboard goes back to the grid
    Lift,     // lift or put down the focused card
    TakeOut,  // take the focused card out
    Step,     // focus, or the held card, one place that way
    Grow,     // the focused card one size that way
    Undo,
    PickerReturn,  // keys the card picker takes while it is open
    PickerStep,
};

struct Command {
    Does does = Does::NotTaken;
    std::optional<Dir> dir;
    friend bool operator==(const Command&, const Command&) = default;
};

// Where the keyboard stands when a key comes.
struct Context {
    bool renaming = false;     // the name box takes every key
    bool picker_open = false;  // the card picker is the open popover
    bool focus_aside = false;  // the focus is inside the bar or a popover
    bool in_bar = false;       // of those, the bar (under the grid)
    friend bool operator==(const Context&, const Context&) = default;
};

// What the key does in the editor.
[[nodiscard]] Command command_of(std::uint32_t key, Mods mods, Context at);

// One row of the table, for the table's own listing and its checks.
struct Row {
    Key key;
    bool shift;  // the row asks for Shift
    Command command;
};
[[nodiscard]] std::span<const Row> grid_rows();

}  // namespace quenlo::ui::pocket::edit::keys
