#pragma once
// What the program tests read off a real screen.

#include <QColor>
#include <QRect>

namespace quenlo::test_support {

// The bounding box of the pixels in a band of the screen's rows that are not
// the desktop's colour (empty when none), every second pixel looked at.
[[nodiscard]] QRect drawn_over(const QColor& desktop, int top, int bottom);

}  // namespace quenlo::test_support
