#pragma once
// A minus button, a value and a plus button. The stepper keeps no number: it
// shows the text it is given, enables its buttons as its owner says, and
// tells each press as a step of -1 or +1; the owner works out the new value
// and later gives the new text. One press, one step: a held button or key
// does not repeat. The value's column is as wide as the widest candidate
// text, so the buttons stay put as the value changes.
//
//   stepper::Stepper columns(row_parent, "One column less", "One column more");
//   columns.set("3", {"1", "2", "3", "4", "5"}, true, false);
//   columns.set_action([send](int step) { ... });

#include <QPointer>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "ui/design/views/view.hpp"

class QWidget;

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket::edit::stepper {

// Points between the buttons and the value.
inline constexpr double GAP = 8;

class Stepper {
  public:
    // The labels are the buttons' spoken labels and tooltips.
    Stepper(QWidget* parent, std::string minus_label, std::string plus_label);
    ~Stepper();
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // Replaces the callback for both buttons at once.
    void set_action(std::function<void(int)> action);
    // Shows the text, sizes the value column to the widest of the candidates
    // and the text, enables the buttons and speaks the text as the value.
    void set(const std::string& text, std::span<const std::string> candidates, bool can_decrease,
             bool can_increase);
    void layout();

    // The container its owner places (a settings row's control); it speaks
    // the value shown.
    [[nodiscard]] design::views::View* view() const { return view_; }
    [[nodiscard]] design::views::button::PebbleButton* minus() const { return minus_; }
    [[nodiscard]] design::views::button::PebbleButton* plus() const { return plus_; }
    [[nodiscard]] design::views::paragraph::Paragraph* value() const { return value_; }
    [[nodiscard]] double value_width() const { return value_width_; }

  private:
    using Action = std::shared_ptr<const std::function<void(int)>>;
    QPointer<design::views::View> view_;
    design::views::button::PebbleButton* minus_;
    design::views::button::PebbleButton* plus_;
    design::views::paragraph::Paragraph* value_;
    std::shared_ptr<Action> action_ = std::make_shared<Action>();
    double value_width_ = 0;
};

}  // namespace quenlo::ui::pocket::edit::stepper
