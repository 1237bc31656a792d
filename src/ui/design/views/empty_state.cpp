/*
 * Stacks an icon, a text and an optional button, each centred in the width given to fit, which
 * sets the view's size and returns the height. The text is kept in text_, and restyle copies it to
 * the label and the accessible name without laying anything out. set_text fits again by itself,
 * while set_action leaves that to the caller.
 */
#include "ui/design/views/empty_state.hpp"

#include <cmath>

#include "ui/design/views/styles.hpp"

namespace quenlo::ui::design::views::empty_state {

namespace {
using palette::Token;
}  // namespace

EmptyState::EmptyState(QWidget* parent) : View(parent) {}

EmptyState* EmptyState::make(QWidget* parent, icons::Icon icon, std::string text) {
    auto* e = new EmptyState(parent);
    e->icon_ = icon_view::IconView::make(e, icon, Token::InkSoft, ICON);
    e->icon_->silent = true;
    e->label_ = paragraph::Paragraph::make(e, std::string(), styles::body(), Token::InkSoft, true);
    e->label_->centred = true;
    e->label_->fixed_lines = true;
    e->label_->silent = true;
    e->text_ = std::move(text);
    e->set_frame({0, 0, 1, 1});
    palette::watch(e, [e] { e->restyle(); });
    // text_ must be filled by now: the label was made empty and gets its words here.
    e->restyle();
    return e;
}

void EmptyState::restyle() {
    label_->set_text(text_);
    set_accessible(QAccessible::Grouping, QString::fromStdString(text_));
}

void EmptyState::set_text(std::string text) {
    text_ = std::move(text);
    restyle();
    fit(size().width());
}

void EmptyState::set_action(std::string title, std::function<void()> action) {
    if (button_) {
        layer::LayerHost::retire(button_);
    }
    button_ = button::PebbleButton::make(this, button::ButtonKind::Secondary, {std::move(title)});
    button_->set_action(std::move(action));
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    button_->show();
}

double EmptyState::fit(double width) {
    place(icon_, {std::round((width - ICON) / 2), 0}, {ICON, ICON});
    // A width of 500 gives a column of 320, a width of 200 one of 200.
    const double column = std::isnan(width) ? TEXT_WIDTH : std::min(width, TEXT_WIDTH);
    const double text_height = label_->fit(column);
    // The label shrinks to its measured width, rounded up so that no fraction is cut off: 200.3
    // becomes 201, and in a width of 500 it starts at x 150.
    const double text_width = std::ceil(std::min(column, label_->size().width()));
    place(label_, {std::round((width - text_width) / 2), TEXT_TOP}, {text_width, text_height});
    double height = TEXT_TOP + text_height;
    if (button_) {
        const double w = button_->width_with(button_->title().size().width());
        // With a text 40 high, height is 84 here: the button starts at 96 and the total becomes
        // 132.
        place(button_, {std::round((width - w) / 2), height + BUTTON_GAP}, {w, BUTTON_HEIGHT});
        height += BUTTON_GAP + BUTTON_HEIGHT;
    }
    set_size({width, height});
    return height;
}

}  // namespace quenlo::ui::design::views::empty_state
