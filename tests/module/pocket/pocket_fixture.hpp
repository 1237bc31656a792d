#pragma once
// Small builders for pocket tests: slots and profiles written in one line.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/pocket/profile.hpp"
#include "module/pocket/slot.hpp"

namespace quenlo::module::pocket::testing {

// A slot of `id` at (column, row) of size width x height.
inline Slot at(std::string id, int column, int row, int width = 1, int height = 1) {
    return Slot::of(CardId(std::move(id)),
                    Size{static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height)},
                    At{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)});
}

// A slot of `id` without a cell.
inline Slot loose(std::string id, int width = 1, int height = 1) {
    return Slot::of(CardId(std::move(id)),
                    Size{static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height)});
}

inline Slot urgent(Slot slot, bool only = false) {
    slot.urgent = true;
    slot.only_urgent = only;
    return slot;
}

// A profile with that grid and those slots.
inline Profile grid(int columns, int rows, std::vector<Slot> slots,
                    GridMode mode = GridMode::Free) {
    Profile p;
    p.id = "test";
    p.grid = Grid{static_cast<std::uint8_t>(columns), static_cast<std::uint8_t>(rows)};
    p.mode = mode;
    p.slots = std::move(slots);
    return p;
}

inline At cell(int column, int row) {
    return At{static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

inline Size size(int columns, int rows) {
    return Size{static_cast<std::uint8_t>(columns), static_cast<std::uint8_t>(rows)};
}

// The card ids of the slots, in order.
inline std::vector<std::string> ids(const std::vector<Slot>& slots) {
    std::vector<std::string> out;
    for (const Slot& s : slots)
        out.push_back(s.card.text);
    return out;
}

// The cell of the slot holding `id`, none when it is unplaced or missing.
inline std::optional<At> where(const std::vector<Slot>& slots, const std::string& id) {
    for (const Slot& s : slots) {
        if (s.card.text == id)
            return s.at;
    }
    return std::nullopt;
}

}  // namespace quenlo::module::pocket::testing

namespace quenlo::module::pocket {
// Readable failures.
inline std::ostream& operator<<(std::ostream& os, const At& a) {
    return os << int{a.column} << "," << int{a.row};
}
inline std::ostream& operator<<(std::ostream& os, const Size& s) {
    return os << int{s.columns} << "x" << int{s.rows};
}
inline std::ostream& operator<<(std::ostream& os, const Grid& g) {
    return os << int{g.columns} << "x" << int{g.rows};
}
inline std::ostream& operator<<(std::ostream& os, const CardId& c) {
    return os << c.text;
}
}  // namespace quenlo::module::pocket
