#pragma once
// The bubble's frame: a pebble backdrop with a top-down content view, a
// title, a kicker line under it and a close button. `head` lays the three
// out for a width and tells where the body begins.

#include <functional>
#include <string>

class QWidget;

namespace quenlo::ui::design::views {
namespace button {
class PebbleButton;
}
namespace paragraph {
class Paragraph;
}
namespace pebble_view {
class Pebble;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::pocket::edit::bubble {

class BubbleShell {
  public:
    BubbleShell(QWidget* parent, std::string close_label, std::function<void()> close);

    // The height at which the body begins.
    double head(double width);

    design::views::pebble_view::Pebble* backdrop;
    QWidget* content;
    design::views::paragraph::Paragraph* title;
    design::views::paragraph::Paragraph* kicker;
    design::views::button::PebbleButton* close;
};

}  // namespace quenlo::ui::pocket::edit::bubble
