#pragma once
// The welcome page's text styles, in the current habitat's faces and role
// weights (read whenever a style is made).

#include "ui/typography/typography.hpp"

namespace quenlo::ui::welcome::styles {

using typography::TextStyle;

// The name tag's one line.
[[nodiscard]] TextStyle tag();
// The page's title, in the display face.
[[nodiscard]] TextStyle title();
[[nodiscard]] TextStyle body();
// A note under a list.
[[nodiscard]] TextStyle note();
// The permission's state sentence.
[[nodiscard]] TextStyle state();
// The labels over the pocket's chips and cards, in the monospaced face.
[[nodiscard]] TextStyle label();
[[nodiscard]] TextStyle tip_title();
[[nodiscard]] TextStyle tip_does();

}  // namespace quenlo::ui::welcome::styles
