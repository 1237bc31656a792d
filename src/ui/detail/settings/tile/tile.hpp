#pragma once
// A service tile of the settings' Services page: on a pebble, the module's
// icon on a chip, its name, what the service needs a permission for (one or
// two lines), a state dot and word, and while the service's switch is off a
// small "Turn on" button. The whole tile is a button that opens the
// module's settings. A tile whose service waits for a permission pulses its
// dot; a service leaving Off plays a turn: an accent wash spreads from the
// button (or the dot), the tile squashes and springs back, the dot pops in.
//
//   auto* tile = ServiceTile::make(page, content, 250);
//   tile->shape = count % 3;
//   tile->tilt = count % 2 == 0 ? 1 : -1;
//   tile->set_action([page] { page->follow(link); });
//   tile->set_turn_on(std::pair{turn_on_text, [sender] { sender.send(...); }});
//   tile->layout_tile();
//   const bool tall = tile->split(250).rest.has_value();

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "module/ui/section.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/detail/settings/tile/split.hpp"
#include "ui/detail/settings/touches.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::settings_page::tile {

// Points.
inline constexpr double TILE_HEIGHT = 87;
inline constexpr double TALL_TILE_HEIGHT = 104;

struct TileContent {
    std::string title;
    std::string access;
    std::string state;
    module::ui::Status status = module::ui::Status::On;
    design::icons::Icon icon = design::icons::Icon{};
    friend bool operator==(const TileContent&, const TileContent&) = default;
};

class ServiceTile : public design::views::focusable::Focusable {
  public:
    static ServiceTile* make(QWidget* parent, TileContent content, double width);

    // Nothing when nothing shown changed; a service leaving Off plays the
    // turn while the tile is shown and motion is not reduced.
    void set_content(TileContent content);
    // A label and an action show the "Turn on" button; nothing removes it.
    using TurnOn = std::pair<std::string, std::function<void()>>;
    void set_turn_on(std::optional<TurnOn> turn_on);
    // The access text's first line and its rest at that tile width.
    [[nodiscard]] Split split(double width) const;

    void layout_tile();
    void restyle();
    void make_icon();
    // The dot's halo pulses while Waiting in a window.
    void sync_pulse();

    [[nodiscard]] const TileContent& tile_content() const { return content_; }
    [[nodiscard]] bool two_lines() const { return two_lines_; }
    [[nodiscard]] bool pulsing() const { return pulse_.has_value(); }
    // Where the last turn began (y up), none before the first.
    [[nodiscard]] std::optional<QPointF> last_turn_origin() const { return turn_origin_; }
    [[nodiscard]] const design::views::skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const layer::ShapeLayer& chip() const { return *chip_; }
    [[nodiscard]] const layer::ShapeLayer& dot() const { return *dot_; }
    [[nodiscard]] const layer::ShapeLayer& halo() const { return *halo_; }
    [[nodiscard]] const layer::Layer& wash() const { return *wash_; }
    [[nodiscard]] const layer::Layer* icon_layer() const { return icon_layer_.get(); }
    [[nodiscard]] const design::views::skin::Line& title_line() const { return title_line_; }
    [[nodiscard]] const design::views::skin::Line& access_line() const { return access_line_; }
    [[nodiscard]] const design::views::skin::Line& more_line() const { return more_line_; }
    [[nodiscard]] const design::views::skin::Line& state_line() const { return state_line_; }
    [[nodiscard]] design::views::button::PebbleButton* turn_on_button() const { return turn_on_; }

    [[nodiscard]] design::views::focusable::Spoken spoken() const override;

    // Which of the habitat's three tile outlines (0 to 2), and the side the
    // tile leans toward under the pointer (only the sign counts); the page
    // sets them, then lays the tile out.
    int shape = 0;
    double tilt = 1;

  protected:
    void show_state() override;
    void focus_taken() override { scroll_into_view(); }
    void frame_changed() override { restyle(); }
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    ServiceTile(QWidget* parent, TileContent content);
    void play_turn(QPointF origin);

    std::shared_ptr<layer::ShapeLayer> chip_;
    std::shared_ptr<layer::ShapeLayer> dot_;
    std::shared_ptr<layer::ShapeLayer> halo_;
    std::shared_ptr<layer::Layer> wash_clip_;
    std::shared_ptr<layer::ShapeLayer> wash_mask_;
    std::shared_ptr<layer::Layer> wash_;
    TileContent content_;
    design::views::skin::Skin skin_;
    std::shared_ptr<layer::Layer> icon_layer_;
    design::views::skin::Line title_line_;
    design::views::skin::Line access_line_;
    design::views::skin::Line more_line_;
    design::views::skin::Line state_line_;
    design::views::button::PebbleButton* turn_on_ = nullptr;
    // The button's rectangle in the tile's y-up space.
    QRectF turn_on_rect_;
    std::optional<touches::Looping> pulse_;
    std::optional<QPointF> turn_origin_;
    bool two_lines_ = false;
};

}  // namespace quenlo::ui::settings_page::tile
