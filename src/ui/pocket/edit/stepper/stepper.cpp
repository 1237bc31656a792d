/*
 * Builds a row of two pebble buttons around a text and reports presses as steps without holding a
 * number. A press reaches the owner through a shared cell that both buttons read at the moment of
 * the press; the owner answers by calling set, which measures the texts, updates the buttons and
 * ends in layout. The view is a child of the given parent, so either the parent or the Stepper may
 * go first.
 */
#include "ui/pocket/edit/stepper/stepper.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"

namespace quenlo::ui::pocket::edit::stepper {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::PebbleButton;
using views::paragraph::Paragraph;

typography::TextStyle value_style() {
    typography::TextStyle s;
    s.face = 1;
    s.size = 14.5;
    s.line_height = 21;
    s.weight = 500;
    s.optical_size = 14;
    return s;
}

PebbleButton* button(QWidget* parent, design::icons::Icon icon, std::string label, int shape,
                     double tilt) {
    PebbleButton* b = PebbleButton::icon_only(parent, icon, std::move(label));
    b->on_surface = true;
    b->restyle();
    // Mirrored pebbles, leaning away from each other under the pointer.
    b->shape = shape;
    b->tilt = tilt;
    b->layout_skin();
    return b;
}

}  // namespace

Stepper::Stepper(QWidget* parent, std::string minus_label, std::string plus_label)
    : view_(new views::View(parent)) {
    view_->set_frame({0, 0, 1, 1});
    minus_ = button(view_, design::icons::Icon::Less, std::move(minus_label), 0, 1);
    plus_ = button(view_, design::icons::Icon::Add, std::move(plus_label), 1, -1);
    value_ = Paragraph::make(view_, "", value_style(), Token::Ink, false);
    value_->silent = true;
    // Both buttons look into the one cell, so a new action serves both at once.
    const auto run = [cell = action_](int step) {
        // The lambda captures the cell and not the Stepper, which the callback may destroy. The
        // first test covers a cell that was never set, the second an empty std::function, which
        // would throw when called.
        const Action action = *cell;  // a second reference: the action may replace itself
        if (action && *action) {
            (*action)(step);
        }
    };
    minus_->set_action([run] { run(-1); });
    plus_->set_action([run] { run(+1); });
    view_->set_accessible(QAccessible::Grouping, view_->accessibleName());
    layout();
}

// view_ is a QPointer and is null once the parent has deleted the view; then nothing is left to
// retire.
Stepper::~Stepper() {
    // Its buttons' actions may be what drops it.
    if (view_) {
        layer::LayerHost::retire(view_);
    }
}

// Only the inner pointer is swapped. The buttons keep the same outer cell, and a press already
// running finishes with the old function.
void Stepper::set_action(std::function<void(int)> action) {
    *action_ = std::make_shared<const std::function<void(int)>>(std::move(action));
}

void Stepper::set(const std::string& text, std::span<const std::string> candidates,
                  bool can_decrease, bool can_increase) {
    double widest = 0;
    // Measuring writes into the visible paragraph itself. Widths are rounded up, so 8.2 and 15.4
    // give a column of 16.
    const auto measure = [&](const std::string& t) {
        value_->set_text(t);
        widest = std::max(widest, std::ceil(value_->natural_width()));
    };
    for (const std::string& c : candidates) {
        measure(c);
    }
    // This must come last: the text measured last is the one that stays on show.
    measure(text);
    value_width_ = widest;
    minus_->set_enabled(can_decrease);
    plus_->set_enabled(can_increase);
    // The present name is passed back in, so a name the owner gave the view survives and only the
    // value changes.
    view_->set_accessible(QAccessible::Grouping, view_->accessibleName(),
                          QString::fromStdString(text));
    layout();
}

// Places everything from the minus button's size and the column width. With buttons of 30 by 30, a
// column of 20 and a text 9 wide, the text starts at 30 + 8 + round(5.5) = 44, the plus button at
// 66, and the view is 96 wide. The constructor calls this while the column is still 0, hence the
// floor of 1 for the fit.
void Stepper::layout() {
    const QSizeF b = minus_->size();
    const double w = value_width_;
    views::place(minus_, {0, 0}, b);
    const double ph = value_->fit(std::max(w, 1.0));
    const double vw = value_->size().width();
    views::place(value_,
                 {b.width() + GAP + std::round((w - vw) / 2), std::round((b.height() - ph) / 2)},
                 {vw, ph});
    views::place(plus_, {b.width() + GAP + w + GAP, 0}, plus_->size());
    const double width = b.width() + GAP + w + GAP + plus_->size().width();
    view_->set_size({width, b.height()});
}

}  // namespace quenlo::ui::pocket::edit::stepper
