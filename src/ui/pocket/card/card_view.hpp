#pragma once
// One card of the pocket: a pebble showing a module's card (its name line,
// its reading, its detail line, its state mark and gauge) and the buttons of
// its first three press actions; or, for a card with a switch action, a
// switch over the whole card that turns it on and off with a flood of
// colour; or, for a card that opens a panel, a button over the whole card.
// The shell measures it with `fit`, frames it and calls `place`; `update`
// shows a new version of the card in place, rolling a changed reading. What
// its callbacks share lives in its `Inner`.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ui/block.hpp"
#include "module/ui/card.hpp"
#include "ui/pocket/card/inner.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/window.hpp"
#include "ui/pocket_shown.hpp"

class QWidget;

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::pocket::more {
class MoreView;
}

namespace quenlo::ui::pocket::card {

class CardView {
  public:
    // `open` (with the hint shown to assistive technologies and as the
    // tooltip) makes the whole card a button opening its panel, unless the
    // card has a switch.
    CardView(QWidget* parent, std::string module, const module::ui::Card& card,
             const CardLook& look, bool compact, std::size_t index, InputPoster poster,
             Opener open = {}, const QString& hint = {});
    ~CardView();
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    // Lays the card out for the width and gives the height it wants.
    double fit(double width);
    // Lays every part out inside the pebble's current frame.
    void place();
    // Shows a new version of the card; true when its height may change.
    bool update(const module::ui::Card& card, InputPoster poster);
    // Whether another version can be shown by this view: the same module,
    // key, look, density and kinds of buttons.
    [[nodiscard]] bool same_shape(std::string_view module, const module::ui::Card& card,
                                  const CardLook& look, bool compact) const;
    // Paints the card in the pebble's palette.
    void restyle();
    // The more part: the read-only blocks a big card shows of its panel (none
    // takes the part away). Laid out at the next fit and place.
    void set_more(const std::vector<module::ui::Block>& blocks);
    [[nodiscard]] const more::MoreView* more() const { return more_.get(); }
    // How far the face is moved down to centre it in a card taller than it
    // needs.
    [[nodiscard]] double shift(const Rows& rows, double height) const;
    // A copy of the card's face at its current size, for the opening into
    // its panel: its layers live under the copy's root as long as the copy.
    [[nodiscard]] std::unique_ptr<Face> ghost() const;
    // Shows the resting skin at once, hover cleared (the card opening into
    // its panel).
    void settle();
    // While an editor is open the card's buttons send nothing.
    void set_edit_mark(bool on) { inner_->edit_mark = on; }
    void set_hint(const QString& hint);

    [[nodiscard]] design::views::pebble_view::Pebble* pebble() const { return pebble_; }
    [[nodiscard]] const std::string& module() const { return inner_->module; }
    [[nodiscard]] const module::ui::Card& card() const { return inner_->card; }
    [[nodiscard]] const Rows& rows() const { return inner_->rows; }
    [[nodiscard]] const std::vector<design::views::button::PebbleButton*>& buttons() const {
        return buttons_;
    }
    // The switch or button over the whole card, when it has one.
    [[nodiscard]] design::views::card_switch::CardSwitch* press_surface() const {
        return inner_->press_surface;
    }
    [[nodiscard]] Inner& inner() const { return *inner_; }

  private:
    void wire_buttons();
    void restyle_buttons();
    [[nodiscard]] double face_width(double width) const;
    [[nodiscard]] ButtonPlaces button_places(double width) const;

    CardLook look_;
    bool compact_;
    design::views::pebble_view::Pebble* pebble_;
    std::shared_ptr<Inner> inner_;
    std::vector<design::views::button::PebbleButton*> buttons_;
    ButtonPlaces places_;
    double width_ = -1;
    std::unique_ptr<more::MoreView> more_;
};

}  // namespace quenlo::ui::pocket::card
