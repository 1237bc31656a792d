#pragma once
// The conversation's thinking pebble: three dots hopping one after the other
// while an answer is awaited (still under reduced motion), and the short
// status said beside them.

#include <string>

#include "ui/typography/typography.hpp"

class QWidget;

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}

namespace quenlo::ui::design::views::thinking_dots {

// Points: the dots' size and their step.
inline constexpr double DOT = 4.5;
inline constexpr double DOT_STEP = 7.5;
// The three dots from the first's left edge to the last's right edge.
inline constexpr double DOTS_WIDTH = DOT + 2 * DOT_STEP;

// A pebble ceil(2 x across + 19.5) wide and ceil(line height + 2 x down)
// tall holding the dots, spoken as the label.
[[nodiscard]] design::views::pebble_view::Pebble* dots_pebble(QWidget* parent,
                                                              const std::string& label,
                                                              int cast_kind, double across,
                                                              double down, double line_height);

// Says the text on one line beside the dots in the style, widening the
// pebble to hold it within `widest`; the text becomes the pebble's label.
void say_beside_dots(design::views::pebble_view::Pebble& pebble, const std::string& text,
                     const typography::TextStyle& style, double padding, double widest);

}  // namespace quenlo::ui::design::views::thinking_dots
