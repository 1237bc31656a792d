#pragma once
// Telling assistive technologies a text from a view: the bubble's new
// words, a glance in the pill, what the pocket and its editor say.

#include <string>

class QWidget;

namespace quenlo::ui::assistive {

// Qt 6.4 has no announcement request: the view's accessible description
// becomes the text and screen readers are told it changed.
void announce(QWidget* view, const std::string& text);

}  // namespace quenlo::ui::assistive
