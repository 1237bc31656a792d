#pragma once
// The text styles the controls share, in the current habitat's faces and
// role weights (read when a view is made or restyled).

#include <cstddef>
#include <optional>

#include "ui/typography/typography.hpp"

namespace quenlo::ui::design::views::styles {

// The text face at a size and line height (points), a role weight of the
// current habitat and, when given, an optical size.
[[nodiscard]] typography::TextStyle text(double size, double line_height, std::size_t role,
                                         std::optional<double> optical = std::nullopt);
// 14.5 / 21, optical size 14: running text (body weight) and titles.
[[nodiscard]] typography::TextStyle body();
[[nodiscard]] typography::TextStyle title();
// The display face at 18 / 23, weight 500, optical size 24: the titles of
// sheets and small cards.
[[nodiscard]] typography::TextStyle heading();
// 12.5 / 17, caption weight: explanations, details, notes.
[[nodiscard]] typography::TextStyle caption();
// The monospaced face at 11.5 / 15 with tabular digits in a role weight:
// badge figures and short values.
[[nodiscard]] typography::TextStyle figures(std::size_t role);

}  // namespace quenlo::ui::design::views::styles
