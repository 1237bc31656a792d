#pragma once
// The keyboard of a choice sheet over its option rows: where the focus
// starts and where Tab, Shift-Tab and the arrows move it. Rows that are not
// enabled are skipped; with none enabled the focus stays on the sheet.

#include <cstddef>
#include <optional>
#include <vector>

namespace quenlo::ui::settings_page::sheet {

// The chosen row when it is enabled, else the first enabled row.
[[nodiscard]] std::optional<std::size_t> first_focus(const std::vector<bool>& enabled,
                                                     std::optional<std::size_t> chosen);

// One row forward (+1) or back (-1) from the focused row, wrapping at both
// ends, to the next enabled row; from no row, forward starts before the
// first and back after the last. None when no row is enabled.
[[nodiscard]] std::optional<std::size_t> step(const std::vector<bool>& enabled,
                                              std::optional<std::size_t> focused, int by);

}  // namespace quenlo::ui::settings_page::sheet
