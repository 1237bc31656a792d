#pragma once
// The egg scene of the welcome's illustration: the shell bits, the egg and
// the figure it hatches into, and the hatching played on them. The whole
// hatching is computed ahead as 163 poses and handed to the layers as
// keyframes, so nothing is computed while it plays.

#include <array>
#include <memory>

#include "ui/detail/welcome/art/egg.hpp"
#include "ui/detail/welcome/art/jelly.hpp"
#include "ui/detail/welcome/art/pose.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::ui::welcome::art {

// Where the egg stands on the canvas: its bottom centre.
inline constexpr double EGG_X = 80;
inline constexpr double EGG_Y = 22;

class Hatching {
  public:
    Hatching();

    // Paths for a figure kind at s points per canvas unit, and the places.
    void shape(Figure figure, double s);
    void paint(const Theme& theme, Rgb background);

    // Every moving layer in the pose at once. Outside the egg scene the egg
    // stays unseen and the figure where it was staged.
    void apply(const hatch::Pose& pose);
    // Plays the hatching once; nothing once hatched. Under reduced motion
    // it ends at once.
    void hatch();
    // Ends the hatching at once.
    void finish_hatch();
    // Starts it over from the egg below its place, unseen and whole.
    void replay();
    // Back to the egg below its place, unseen and whole, not playing.
    void rewind();
    [[nodiscard]] bool hatched() const { return hatched_; }
    // Its keyframes still run.
    [[nodiscard]] bool playing() const { return egg.group->animating(); }

    // Shards, egg, figure, the egg's front, bottom to top; anchored at the
    // canvas origin.
    [[nodiscard]] const std::shared_ptr<layer::Layer>& root() const { return root_; }
    [[nodiscard]] Figure figure() const { return figure_; }

    // The illustration shows the egg scene (else the figure is left where
    // it was staged).
    bool egg_scene = true;
    Egg egg;
    Jelly jelly;
    std::array<Shape, 8> shards;

  private:
    void remove_animations();
    [[nodiscard]] double burst_y() const;

    std::shared_ptr<layer::Layer> root_;
    Figure figure_ = Figure::Jelly;
    double scale_ = 1;
    bool hatched_ = false;
};

}  // namespace quenlo::ui::welcome::art
