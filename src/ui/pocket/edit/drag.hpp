#pragma once
// Which landing a dragged card's centre chooses: the nearest, except that the
// current one is kept until another is nearer by more than the bias, so the
// cards do not flicker between two places.

#include <cstddef>
#include <optional>
#include <span>

namespace quenlo::ui::pocket::edit::drag {

struct Numbered {
    std::size_t number = 0;
    double x = 0;
    double y = 0;
};

[[nodiscard]] std::optional<std::size_t> nearest_landing(std::span<const Numbered> points,
                                                         std::optional<std::size_t> current,
                                                         double x, double y, double bias);

}  // namespace quenlo::ui::pocket::edit::drag
