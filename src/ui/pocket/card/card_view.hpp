#pragma once
// One card of the pocket: a pebble showing a module's card (its name line,
// its reading, its detail line) and the buttons of its first three press
// actions. The shell measures it with `fit`, frames it and calls `place`;
// `update` shows a new version of the card in place.

#include <string>
#include <vector>

#include "module/ui/card.hpp"
#include "ui/pocket/shown.hpp"
#include "ui/pocket/window.hpp"

class QWidget;

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket::card {

// The padding inside a card, by density.
[[nodiscard]] constexpr double pad(bool compact) {
    return compact ? 12.0 : 16.0;
}
inline constexpr double BUTTON_HEIGHT = 28;
inline constexpr std::size_t MOST_BUTTONS = 3;

// The press actions a card shows buttons for, in order.
[[nodiscard]] std::vector<module::ui::CardAction> press_actions(const module::ui::Card& card);

class CardView {
  public:
    CardView(QWidget* parent, std::string module, const module::ui::Card& card, bool compact,
             std::size_t index, InputPoster poster);
    ~CardView();
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    // Lays the card out for the width and gives the height it wants.
    double fit(double width);
    // Lays every part out inside the pebble's current frame.
    void place();
    // Shows a new version of the card; true when its height may change.
    bool update(const module::ui::Card& card, InputPoster poster);
    // Whether the card's buttons are the same ones for another version.
    [[nodiscard]] bool same_shape(std::string_view module, const module::ui::Card& card,
                                  bool compact) const;

    [[nodiscard]] design::views::pebble_view::Pebble* pebble() const { return pebble_; }
    [[nodiscard]] const std::string& module() const { return module_; }
    [[nodiscard]] const module::ui::Card& card() const { return card_; }
    [[nodiscard]] const std::vector<design::views::button::PebbleButton*>& buttons() const {
        return buttons_;
    }

  private:
    void wire();

    std::string module_;
    module::ui::Card card_;
    bool compact_;
    InputPoster poster_;
    design::views::pebble_view::Pebble* pebble_;
    design::views::paragraph::Paragraph* title_;
    design::views::paragraph::Paragraph* value_;
    design::views::paragraph::Paragraph* note_;
    std::vector<design::views::button::PebbleButton*> buttons_;
    double width_ = 0;
};

}  // namespace quenlo::ui::pocket::card
