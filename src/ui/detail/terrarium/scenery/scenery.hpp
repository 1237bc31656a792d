#pragma once
// The whole terrarium landscape of one case: the sky, the decor's back,
// the ground and the decor's front, arranged for a case of a size the way
// the detail window arranges them. A window may also drive the three pieces
// itself.

#include <QSizeF>
#include <array>

#include "ui/detail/terrarium/scenery/decor.hpp"
#include "ui/detail/terrarium/scenery/ground.hpp"
#include "ui/detail/terrarium/scenery/sky.hpp"

namespace quenlo::ui::terrarium::scenery {

// Where the case's content plate begins: motes rise in the strip left of it
// and no higher than its top.
inline constexpr double SPAN_START = 0;
inline constexpr double SPAN_END = 18;
inline constexpr double TOP_INSET = 64;
// The ground line never rises above this many points below the top.
inline constexpr double LOWEST_GROUND_LINE = 92;

// The ground line of a case this high: its distance from the top edge.
[[nodiscard]] double ground_line(double height, const design::habitat::Habitat& habitat);

class Scenery {
  public:
    explicit Scenery(QSizeF size,
                     const design::habitat::Habitat& habitat = design::habitat::current(),
                     WallClock clock = system_seconds);

    // Back to front: sky, decor back, ground, decor front.
    [[nodiscard]] std::array<LayerPtr, 4> roots() const;
    // Adds the roots to a case layer in that order, at its back.
    void add_to(layer::Layer& case_layer);

    // Lays every piece out for the case's size; call after adding the roots.
    void layout(QSizeF size);
    void restyle(const design::palette::Palette& palette);
    // The habitat's banks, ground and decor (the owner restyles afterwards).
    void take_habitat(const design::habitat::Habitat& habitat);
    // Starts (again) or stops all ambient motion: animate when the window is
    // shown or the motion setting changed, stop when it is hidden.
    void animate();
    void stop();

    Sky sky;
    DecorLayers decor;
    Ground ground;

  private:
    const design::habitat::Habitat* habitat_;
    QSizeF size_;
};

}  // namespace quenlo::ui::terrarium::scenery
