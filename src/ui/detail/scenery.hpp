#pragma once
// The case's scenery as the detail window drives it: the sky (following the
// clock), the decor and the ground, laid out for the case's size and painted
// from the palette, drawn in the case's layer.

#include <memory>
#include <optional>

#include "ui/design/palette.hpp"
#include "ui/design/sky.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::detail::scenery {

class Scenery {
  public:
    Scenery() = default;
    Scenery(const Scenery&) = delete;
    Scenery& operator=(const Scenery&) = delete;
    virtual ~Scenery() = default;

    // The case's size (points) and its ground line from the top.
    virtual void layout(double width, double height, double ground_line) = 0;
    virtual void paint(const design::palette::Palette& palette) = 0;
    // The sky's phase now; catch_up and follow_clock move it to the clock's
    // and answer whether it changed.
    [[nodiscard]] virtual design::sky::SkyPhase phase() const = 0;
    virtual bool catch_up(const design::palette::Palette& palette) = 0;
    virtual bool follow_clock(const design::palette::Palette& palette) = 0;
    // The habitat changed: its decor and ground come next.
    virtual void take_habitat() = 0;
    // Starts (or, under reduced motion, stills) the ambient motion; stop
    // stills it (a hidden window runs no animation).
    virtual void animate() = 0;
    virtual void stop() = 0;
    // Holds the sky at a phase whatever the clock says (none: the clock
    // leads again), for pictures at a chosen hour.
    virtual void freeze(std::optional<design::sky::SkyPhase> phase,
                        const design::palette::Palette& palette) = 0;
};

// The terrarium's sky, decor and ground at the back of the case's layer.
[[nodiscard]] std::unique_ptr<Scenery> terrarium(layer::Layer& case_layer);

}  // namespace quenlo::ui::detail::scenery
