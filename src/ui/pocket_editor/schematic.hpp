#pragma once
// The marks of the pocket editor's schematic pictures (small drawings of a
// card or a grid inside a 30 x 20 box), as option rows draw them.

#include <cstdint>

namespace quenlo::ui::pocket_editor::schematic {

struct Mark {
    // 0 a filled block, 1 a card outline with two text bars, 2 a thin
    // outline, 3 a dot, 4 the creature's icon, 5 and above a colour swatch.
    std::uint8_t kind = 0;
    // The swatch's colour (0 to 4).
    std::uint8_t variant = 0;
    // Points; y measured downward from the top of the 20-point box.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Mark&) const = default;
};

}  // namespace quenlo::ui::pocket_editor::schematic
