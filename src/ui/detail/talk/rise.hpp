#pragma once
// A new bubble springing into its place from a little below. The bubble
// holds real text widgets, which a layer transform cannot move, so the
// spring runs on a layer of its own and moves the whole widget as the clock
// steps it.

class QWidget;

namespace quenlo::ui::talk_page {

// Points below its place the widget starts, and the spring.
inline constexpr double RISE_DEPTH = 10;
inline constexpr double RISE_RESPONSE = 0.38;
inline constexpr double RISE_DAMPING = 0.6;

// Starts the rise of a widget standing at its place; it ends there. Nothing
// under reduced motion.
void rise(QWidget* widget);

// The widget was placed anew while it may be rising: the rise goes on from
// its new place.
void rise_from_here(QWidget* widget);

// How far below its place the widget stands now (0 when not rising).
[[nodiscard]] double rise_offset(const QWidget* widget);

}  // namespace quenlo::ui::talk_page
