#pragma once
// What an edit mark is: its kind and two flags whose meaning depends on the
// kind, the phases of a press handed to a drag callback, and the texts of a
// picker row or a placeholder card. Plain data, no widgets.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/design/icons.hpp"

namespace quenlo::ui::pocket::edit::spot {

enum class Kind : std::uint8_t {
    Plain = 0,    // a container; draws nothing, lets clicks through
    Plus = 1,     // a free place (first: compact, second: big)
    Outline = 2,  // the dashed frame around a card or the ask field
    Remove = 3,   // round button with the Less icon
    Tag = 4,      // round button with the Your day icon (a choice tile)
    Pill = 5,     // a pocket pill of the bar (first: chosen, second: the add pill)
    Entry = 6,    // a row of the card picker (first: chosen, second: enabled)
    Ghost = 7,    // a dashed placeholder card with a title and a note
    Grip = 8,     // the round resize grip
    Hollow = 9,   // the sunken place a lifted card leaves (first: lit)
};

struct SpotKind {
    Kind kind = Kind::Plain;
    bool first = false;
    bool second = false;
    friend bool operator==(const SpotKind&, const SpotKind&) = default;
};

// Whether the mark takes presses, keys and the keyboard focus: every kind
// but Plain and Hollow, and an Entry only while enabled.
[[nodiscard]] constexpr bool pressable(SpotKind k) {
    if (k.kind == Kind::Plain || k.kind == Kind::Hollow) {
        return false;
    }
    return k.kind != Kind::Entry || k.second;
}

// Whether Space presses the mark: on a card's outline or a placeholder it
// goes on to the editor, which lifts the card with it.
[[nodiscard]] constexpr bool space_presses(SpotKind k) {
    return k.kind != Kind::Outline && k.kind != Kind::Ghost;
}

// The phase of a pointer press given to the drag callback.
enum class Press : std::uint8_t { Down = 0, Moved = 1, Up = 2 };

// The texts of an Entry or a Ghost.
struct SpotRow {
    std::string title;
    std::string note;
    std::string badge;  // shown with the Done icon; empty for none
    bool note_accent = false;
    bool ring_dashed = false;
    std::optional<design::icons::Icon> icon;
    friend bool operator==(const SpotRow&, const SpotRow&) = default;
};

}  // namespace quenlo::ui::pocket::edit::spot
