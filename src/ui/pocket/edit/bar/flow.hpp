#pragma once
// Items of given widths laid left to right in lines of a given room.

#include <cstddef>
#include <span>
#include <vector>

namespace quenlo::ui::pocket::edit::bar {

struct Flowed {
    double x = 0;
    std::size_t line = 0;
    friend bool operator==(const Flowed&, const Flowed&) = default;
};

// A new line starts when an item would end past the room (half a point of
// slack); an item wider than the room stays alone on its line.
[[nodiscard]] std::vector<Flowed> flow(std::span<const double> widths, double room, double gap);

}  // namespace quenlo::ui::pocket::edit::bar
