#pragma once
// What a view drew, read off its picture rather than off its state: where
// the pixels of one colour lie, at any display scale.

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace quenlo::ui::design::views {
class View;
}

namespace quenlo::test_support {

// The widget as it draws now, its children in it, at its window's scale.
[[nodiscard]] QImage drawn(QWidget& widget);

// Where a view's frame lies in one of the widgets around it (points): its
// widget reaches past the frame, for the shadows.
[[nodiscard]] QRect frame_in(const ui::design::views::View& view, const QWidget& outer);

// The box, in the widget's points, of the pixels inside `within` (points)
// whose colour lies within `tolerance` of `colour`, the differences of red,
// green and blue added up; empty when there are none.
[[nodiscard]] QRect ink_of(const QImage& drawn, const QRect& within, const QColor& colour,
                           int tolerance = 90);

}  // namespace quenlo::test_support
