/*
 * Turns card actions into pebble buttons, measures them, groups them into rows and sends their
 * presses on. dress() sets what a button shows and wire() what it does, so a changed action needs
 * both. A press leaves a Roll in the shared cue and then goes through Context::press() and
 * send_input() to the send callback.
 */
#include "ui/pocket/panel/actions.hpp"

#include <algorithm>

#include "ui/design/icons.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/layer/clock.hpp"

namespace quenlo::ui::pocket::panel {

namespace button_ns = design::views::button;
using button_ns::ButtonKind;
using button_ns::PebbleButton;

// Both the pointer and the function it holds may be empty; either way the input is dropped.
void Context::send_input(module::Input input) const {
    if (send && *send) {
        (*send)(module, std::move(input));
    }
}

void Context::press(const module::ControlKey& key) const {
    send_input({key, module::Press{}});
}

PebbleButton* button(QWidget* parent, ButtonKind kind, const module::ui::CardAction& action) {
    auto* b = PebbleButton::make(parent, kind, {});
    if (action.icon) {
        b->icon_only_content = true;
        b->rebuild();
    }
    b->set_size({80, std::max(button_ns::metrics_of(kind).view_height, 28.0)});
    dress(*b, action);
    return b;
}

void dress(PebbleButton& button, const module::ui::CardAction& action) {
    button_ns::ButtonContent content;
    if (action.icon && *action.icon < design::icons::ICON_COUNT) {
        content.icon = static_cast<design::icons::Icon>(*action.icon);
    } else {
        content.title = action.label;
    }
    button.set_content(std::move(content));
    button.set_spoken(action.label);
    const QString tip = action.icon ? QString::fromStdString(action.label) : QString();
    if (button.toolTip() != tip) {
        button.setToolTip(tip);
    }
    button.set_enabled(action.enabled);
    const double width = button.fitting_width();
    if (button.size().width() != width) {
        button.set_size({width, button.size().height()});
    }
}

double fit_title(PebbleButton& button, const std::string& title, double most) {
    button_ns::ButtonContent content = button.button_content();
    // A title cut earlier differs from the full one, so it is measured afresh and can grow back
    // when there is more room.
    const bool whole_fits = content.title == title && button.fitting_width() <= most;
    if (!title.empty() && !whole_fits) {
        design::views::skin::Line line(button.title().style());
        line.set_rgb(title, {});
        if (button.width_with(line.size().width()) > most) {
            // width_with(0) is what the button needs around its text: if that is 24 and most is
            // 100, the line gets 76.
            line.limit(std::max(most - button.width_with(0), 0.0));
        }
        content.title = line.shown().toStdString();
        button.set_content(std::move(content));
    }
    const double width = button.fitting_width();
    if (button.size().width() != width) {
        button.set_size({width, button.size().height()});
    }
    return width;
}

// Widths 40, 50 and 30 in 100 give the rows {0, 1} and {2}: 40 + 6 + 50 is 96, and 30 more with
// its gap would make 132. An item wider than max_width gets a row to itself.
std::vector<std::vector<std::size_t>> flow(const std::vector<double>& widths, double max_width) {
    std::vector<std::vector<std::size_t>> rows;
    double used = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (!rows.empty() && used + 6 + widths[i] <= max_width) {
            rows.back().push_back(i);
            used += 6 + widths[i];
        } else {
            rows.push_back({i});
            used = widths[i];
        }
    }
    return rows;
}

// Only measures; the caller does the placing.
std::vector<double> place_row(const std::vector<PebbleButton*>& buttons) {
    std::vector<double> widths;
    widths.reserve(buttons.size());
    for (const PebbleButton* b : buttons) {
        widths.push_back(b->fitting_width());
    }
    return widths;
}

void wire(PebbleButton& button, const module::ui::CardAction& action, const Context& context) {
    button.set_action([action, context] {
        if (!action.enabled) {
            return;
        }
        *context.roll = Roll{layer::now(), action.icon == LESS_ICON};
        // The cue is already set here, so a figure updated from within the send finds it.
        context.press(action.key);
    });
}

}  // namespace quenlo::ui::pocket::panel
