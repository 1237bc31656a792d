#pragma once
// The egg the creature hatches from: the whole shell, the lid and the cup it
// splits into, and the crack line, each filled for the figure's kind.

#include <array>
#include <memory>

#include "ui/detail/welcome/art/egg_geometry.hpp"
#include "ui/detail/welcome/art/jelly.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::ui::welcome::art {

// Rim, shell and decoration, bottom to top; the halves add a geode.
struct ShellLayers {
    std::shared_ptr<layer::Layer> group;
    Shape rim, shell, decoration;
    Shape geode_rim, geode_cavity, geode_crystals;  // empty for the whole shell
};

// Everything the shape step needs of one figure's egg, in egg units.
struct EggGeometry {
    hatch::EggShape shape;
    hatch::Points outline;
    hatch::Points crack;
    hatch::Points lid;
    hatch::Points cup;
    double crack_height;  // above the egg's bottom: e + 6
};
[[nodiscard]] EggGeometry egg_geometry(Figure figure);

class Egg {
  public:
    Egg();

    void shape(Figure figure, double s);
    void paint(Figure figure, const Theme& theme);

    // Holds, bottom to top, the whole shell, the lid and the crack line.
    std::shared_ptr<layer::Layer> group;
    // In front of the figure: holds the cup.
    std::shared_ptr<layer::Layer> front;
    ShellLayers whole, lid, cup;
    Shape crack_line;
};

}  // namespace quenlo::ui::welcome::art
