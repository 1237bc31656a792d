#pragma once
// The on/off switch of every window: a capsule track 38 points wide whose
// round knob slides from the left (off) to the right (on), stretching as it
// moves fast and relaxing into place. Hover lifts the knob a point, a press
// squashes it; the track never moves. Each key-down of Space or Return flips
// it (repeats too), and so does a click released over it.
//
//   auto* sound = Toggle::make(parent, "Sounds", prefs.sounds);
//   sound->set_action([sender](bool on) { sender.send(...); });
//   sound->set_on(prefs.sounds);     // shows a change made elsewhere

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::design::views::toggle {

// Points.
inline constexpr double WIDTH = 38;
inline constexpr double HEIGHT = 28;
inline constexpr double TRACK_HEIGHT = 22;
inline constexpr double KNOB = 16;
// The knob's centre on the track, off and on.
inline constexpr double OFF_X = 11;
inline constexpr double ON_X = 27;

class Toggle : public focusable::Focusable {
  public:
    static Toggle* make(QWidget* parent, std::string label, bool on);

    // Told the new state after each flip by the user; never by set_on.
    void set_action(std::function<void(bool)> action);
    // Shows a state (sliding the knob); tells no one.
    void set_on(bool on);
    [[nodiscard]] bool on() const { return on_; }
    // A disabled switch is dimmed and cannot be flipped.
    void set_enabled(bool enabled);
    // The user's flip: the other state, then the action.
    void flip();

    void restyle();
    // Shows hover, press and focus on the knob and the track.
    void apply(bool animated);

    [[nodiscard]] const skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const layer::Layer& knob() const { return *knob_; }
    [[nodiscard]] const layer::ShapeLayer& knob_shape() const { return *knob_shape_; }
    [[nodiscard]] const layer::ShapeLayer& shadow() const { return *shadow_; }

    [[nodiscard]] focusable::Spoken spoken() const override;
    bool press_for_assistive() override;

  protected:
    Toggle(QWidget* parent, std::string label, bool on);
    // Hidden, the new look is taken at once (no steps of the clock unseen).
    void show_state() override { apply(isVisible()); }
    [[nodiscard]] bool hand() const override { return true; }
    void key_down(bool repeat) override;
    bool key_up() override { return false; }
    void pointer_dragged(bool) override {}
    void pointer_up(bool inside) override;
    void frame_changed() override { restyle(); }

  private:
    [[nodiscard]] QRectF track() const;
    void slide(double from, double to);

    std::shared_ptr<layer::Layer> knob_;
    std::shared_ptr<layer::ShapeLayer> knob_shape_;
    std::shared_ptr<layer::ShapeLayer> shadow_;
    std::string label_;
    std::shared_ptr<const std::function<void(bool)>> action_;
    skin::Skin skin_;
    bool on_;
};

}  // namespace quenlo::ui::design::views::toggle
