#pragma once
// A small pocket to edit: one free 3 x 2 profile with three cards, and a
// second pocket, with the English texts.

#include <memory>

// clang-format off
#ifdef slots
#undef slots
#endif
// clang-format on

#include "ui/pocket/edit/cells.hpp"
#include "ui/pocket/edit/model.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit::testing {

// The card of slot 0, 1 and 2; the second belongs to a module that is off.
inline constexpr const char* FIRST = "battery/level";
inline constexpr const char* SECOND = "weather/today";
inline constexpr const char* THIRD = "clock/time";

[[nodiscard]] EditData small_pocket();
[[nodiscard]] std::shared_ptr<const EditTexts> english();
// Cells 100 x 80, 10 apart, as a layout lays them (y up: row 0 on top).
[[nodiscard]] cells::Cells grid_cells(std::uint8_t columns, std::uint8_t rows);
// The switch key of the module that is off.
inline constexpr const char* RADIO = "radio";

}  // namespace quenlo::ui::pocket::edit::testing
