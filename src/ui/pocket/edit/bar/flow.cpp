/*
 * Fills each line in one pass and never moves an item already placed.
 */
#include "ui/pocket/edit/bar/flow.hpp"

namespace quenlo::ui::pocket::edit::bar {

std::vector<Flowed> flow(std::span<const double> widths, double room, double gap) {
    std::vector<Flowed> out;
    out.reserve(widths.size());
    double x = 0;
    std::size_t line = 0;
    for (const double w : widths) {
        if (x > 0 && room + 0.5 < x + w) {
            ++line;
            x = 0;
        }
        out.push_back({x, line});
        x += gap + w;
    }
    return out;
}

}  // namespace quenlo::ui::pocket::edit::bar
