#pragma once
// One card of the pocket: a pebble showing a module's card (its name line,
// its reading, its detail line, its gauge) and the buttons of its first
// three press actions. The shell measures it with `fit`, frames it and calls
// `place`; `update` shows a new version of the card in place. Its texts are
// layers on the pebble, repainted on every change of palette.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ui/card.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/shown.hpp"
#include "ui/pocket/window.hpp"

class QWidget;

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::layer {
class Layer;
}
namespace quenlo::ui::pocket::text {
class Text;
}
namespace quenlo::ui::pocket::blocks {
class GaugeLayers;
}
namespace quenlo::ui::pocket::more {
class MoreView;
}

namespace quenlo::ui::pocket::card {

class CardView {
  public:
    CardView(QWidget* parent, std::string module, const module::ui::Card& card,
             const CardLook& look, bool compact, std::size_t index, InputPoster poster);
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
    // Paints the texts and the gauge in the pebble's palette.
    void restyle();
    // The more part: the read-only blocks a big card shows of its panel (none
    // takes the part away). Laid out at the next fit and place.
    void set_more(const std::vector<module::ui::Block>& blocks);
    [[nodiscard]] const more::MoreView* more() const { return more_.get(); }

    [[nodiscard]] design::views::pebble_view::Pebble* pebble() const { return pebble_; }
    [[nodiscard]] const std::string& module() const { return module_; }
    [[nodiscard]] const module::ui::Card& card() const { return card_; }
    [[nodiscard]] const Rows& rows() const { return rows_; }
    [[nodiscard]] const std::vector<design::views::button::PebbleButton*>& buttons() const {
        return buttons_;
    }

  private:
    void wire();
    [[nodiscard]] double face_width(double width) const;
    [[nodiscard]] double icon_size() const;
    [[nodiscard]] ButtonPlaces button_places(double width) const;

    std::string module_;
    module::ui::Card card_;
    CardLook look_;
    bool compact_;
    InputPoster poster_;
    design::views::pebble_view::Pebble* pebble_;
    std::unique_ptr<text::Text> title_;
    std::unique_ptr<text::Text> value_;
    std::unique_ptr<text::Text> note_;
    std::unique_ptr<blocks::GaugeLayers> gauge_;
    std::optional<module::ui::Gauge> shown_gauge_;
    std::shared_ptr<layer::Layer> icon_;
    std::vector<design::views::button::PebbleButton*> buttons_;
    Rows rows_;
    ButtonPlaces places_;
    double width_ = -1;
    std::unique_ptr<more::MoreView> more_;
};

}  // namespace quenlo::ui::pocket::card
