#pragma once
// What every block view of a card's panel shares: the context it is updated
// with (the card's module, the panel's send callback and the roll cue), the
// action button made from a card action, its dressing and wiring, and the
// flow of buttons into rows.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/input.hpp"
#include "module/ui/card.hpp"
#include "ui/design/views/button.hpp"

namespace quenlo::ui::pocket::panel {

// A press's hint to a figure that rolls its new value in: when a button was
// pressed and whether its action goes down (the "Less" icon) or up.
struct Roll {
    double at = 0;  // seconds of the layer clock
    bool down = false;
};
// Shared by every wired button of a panel; a figure empties it when it
// reads it.
using RollCue = std::shared_ptr<std::optional<Roll>>;

// Hands a module's input to the app: the module's id and the input.
using Send = std::shared_ptr<const std::function<void(std::string_view, module::Input)>>;

struct Context {
    std::string module;
    Send send;
    RollCue roll = std::make_shared<std::optional<Roll>>();

    // Sends the input to the card's module (nothing without a send callback).
    void send_input(module::Input input) const;
    // Sends the key with a press.
    void press(const module::ControlKey& key) const;
};

// The icon of a decreasing action.
inline constexpr std::uint8_t LESS_ICON = 24;

// A button of the kind for the action: 80 points wide, the kind's height
// (at least 28), showing the action's icon alone when it has one; dressed.
[[nodiscard]] design::views::button::PebbleButton* button(QWidget* parent,
                                                          design::views::button::ButtonKind kind,
                                                          const module::ui::CardAction& action);
// The action's label (or icon alone, with the label as tooltip), its spoken
// label and enabled state, and the fitting width (the height kept).
void dress(design::views::button::PebbleButton& button, const module::ui::CardAction& action);
// Shows the title, cut at its tail with "…" where the button would be wider
// than `most`, at the fitting width (the height kept); gives that width. An
// empty title (an icon alone) leaves the content as it is.
double fit_title(design::views::button::PebbleButton& button, const std::string& title,
                 double most);
// Items in order, joining the current row while the row's width + 6 + the
// item's fits the width; every row holds at least one item.
[[nodiscard]] std::vector<std::vector<std::size_t>> flow(const std::vector<double>& widths,
                                                         double max_width);
// The fitting width of each button.
[[nodiscard]] std::vector<double> place_row(
    const std::vector<design::views::button::PebbleButton*>& buttons);
// A press of an enabled action leaves the roll cue and sends the action's key
// with a press; a disabled one does nothing.
void wire(design::views::button::PebbleButton& button, const module::ui::CardAction& action,
          const Context& context);

}  // namespace quenlo::ui::pocket::panel
