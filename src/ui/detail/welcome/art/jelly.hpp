#pragma once
// The creature as a flat figure of shape layers: one set of slots that
// draws any of the five kinds. The shape step gives every slot its path for a
// kind and a scale; the paint step its colours.

#include <array>
#include <memory>

#include "ui/detail/welcome/art/figure.hpp"
#include "ui/detail/welcome/art/theme.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::welcome::art {

using Shape = std::shared_ptr<layer::ShapeLayer>;

struct Eye {
    std::shared_ptr<layer::Layer> group;
    Shape white, iris, pupil, glint;
};

class Jelly {
  public:
    Jelly();

    // Paths, eye positions and line widths for a kind at s points per unit.
    void shape(Figure figure, double s);
    // Colours for a kind from its theme, on a page of that background.
    void paint(Figure figure, const Theme& theme, Rgb background);

    [[nodiscard]] const std::shared_ptr<layer::Layer>& root() const { return root_; }
    [[nodiscard]] std::array<Shape, 17> all_slots() const;

    Shape shadow, sweep, sweep_marks, crown, crown_detail, feet, arms, body, patch, patch_core,
        marks, cheeks, mouth, sprout, sprout_tip, trim, trim_detail;
    Eye eye_left, eye_right;

  private:
    void show_slots(Figure figure);
    void shape_jelly(double s);
    void shape_stone(double s);
    void shape_melon(double s);
    void shape_sprig(double s);
    void shape_cub(double s);
    void paint_jelly(const Theme& t, Rgb background);
    void paint_stone(const Theme& t);
    void paint_melon(const Theme& t, Rgb background);
    void paint_sprig(const Theme& t, Rgb background);
    void paint_cub(const Theme& t, Rgb background);

    std::shared_ptr<layer::Layer> root_;
};

}  // namespace quenlo::ui::welcome::art
