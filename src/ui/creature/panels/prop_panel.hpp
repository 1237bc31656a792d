#pragma once
// The panels that show a prop alone, beside the creature: one takes nothing
// (`Role::Prop`), the other answers rubs and pats (`Role::TouchedProp`).

#include <functional>
#include <optional>
#include <vector>

#include "ui/creature/panels/panel.hpp"

namespace quenlo::ui::creature_window {

class PropPanel final : public Panel {
  public:
    PropPanel(Role role, const creature::footprint::Footprint& footprint, Handlers handlers);

    void resize_prop(double size) override;
    // One tick's frame of the toy alone.
    void show_prop(const behavior::toys::ToyView& pose, double size) override;
    [[nodiscard]] PropGeometry prop_geometry() const override;
    // Hides the panel and releases its live view: a prop shown once would
    // otherwise keep a drawing thread, a context and its pictures until quit.
    void order_out() override;

    // What presenting the prop needs of the stage; set by whoever made
    // both. Without it the prop is not drawn.
    using StageSource = std::function<StageView()>;
    void set_stage(StageSource stage) { stage_ = std::move(stage); }

  private:
    void paint(QPainter& painter) override;
    void pointer_pressed(creature_view::Point at, Qt::KeyboardModifiers keys) override;
    void pointer_dragged(creature_view::Point at) override;
    void pointer_released(creature_view::Point at) override;
    void pointer_moved(creature_view::Point at) override;
    void pointer_left() override;
    [[nodiscard]] std::vector<creature::footprint::Rect> catch_rects() const override;

    [[nodiscard]] bool touched() const { return role() == Role::TouchedProp; }
    [[nodiscard]] bool on_target(creature_view::Point screen) const;

    std::optional<creature_view::Shown> shown_;
    StageSource stage_;
};

}  // namespace quenlo::ui::creature_window
