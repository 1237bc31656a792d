#pragma once
// The icon chip and the state dot of a service's page header: the module's
// icon on a small pebble, and the dot beside the state word, whose halo
// pulses while the service waits for a permission. The page sets their icon
// and status whenever the shown page changes.
//
//   auto* chip = IconChip::make(header, icons::Icon::Calendar);
//   chip->set_icon(next);          // repaints only on a change
//   auto* dot = StateDot::make(header);
//   dot->set_status(Status::Waiting);

#include <memory>
#include <optional>

#include "module/ui/section.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/views/view.hpp"
#include "ui/detail/settings/touches.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::settings_page::tile {

inline constexpr double CHIP = 30;

class IconChip : public design::views::View {
  public:
    static IconChip* make(QWidget* parent, design::icons::Icon icon);

    // Nothing for the same icon; otherwise remakes the icon layer.
    void set_icon(design::icons::Icon icon);
    [[nodiscard]] design::icons::Icon icon() const { return icon_; }
    void restyle();

    [[nodiscard]] const layer::ShapeLayer& plate() const { return *plate_; }
    [[nodiscard]] const layer::Layer* icon_layer() const { return icon_layer_.get(); }

  private:
    IconChip(QWidget* parent, design::icons::Icon icon);

    std::shared_ptr<layer::ShapeLayer> plate_;
    std::shared_ptr<layer::Layer> icon_layer_;
    design::icons::Icon icon_;
};

class StateDot : public design::views::View {
  public:
    // Off when made: a hollow ring, no pulse.
    static StateDot* make(QWidget* parent);

    // Nothing for the same status; otherwise repaints at once (no fade) and
    // starts or stops the pulse.
    void set_status(module::ui::Status status);
    [[nodiscard]] module::ui::Status status() const { return status_; }
    void restyle();
    // Starts the pulse while Waiting in a window, stops it otherwise.
    void sync();

    [[nodiscard]] bool pulsing() const { return pulse_.has_value(); }
    [[nodiscard]] const layer::ShapeLayer& dot() const { return *dot_; }
    [[nodiscard]] const layer::ShapeLayer& halo() const { return *halo_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    explicit StateDot(QWidget* parent);

    std::shared_ptr<layer::ShapeLayer> dot_;
    std::shared_ptr<layer::ShapeLayer> halo_;
    std::optional<touches::Looping> pulse_;
    module::ui::Status status_ = module::ui::Status::Off;
};

}  // namespace quenlo::ui::settings_page::tile
