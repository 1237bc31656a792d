#pragma once
// What a creature window shows in one tick: read by the live view and by
// the placeholder drawing.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

// clang-format off
// Qt's "slots" keyword macro would break the frame record's field of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "creature/frame.hpp"
#include "creature/palette.hpp"
#include "creature/scene.hpp"
#include "ui/creature/stage/grips.hpp"
#include "ui/design/thoughts.hpp"

namespace quenlo::ui::creature_view {

// The overhead sign and its step: 1 to 3 for the thinking dots, 0 to 7 for
// the rising bubbles.
struct Overhead {
    creature::scene::Sign kind = creature::scene::Sign::None;
    std::uint8_t step = 0;
    friend bool operator==(const Overhead&, const Overhead&) = default;
};

struct Shown {
    Reach reach;
    std::optional<creature::frame::CreatureFrame> frame;
    // While the stage recolours: the palette it comes from and the progress.
    std::optional<std::pair<creature::palette::Palette, float>> recolour;
    creature::scene::Scene scene;
    // Draw for a window of this size (points) instead of the footprint's.
    std::optional<std::pair<double, double>> window_size;
    std::optional<Grip> grip;
    std::shared_ptr<const design::thought::Badge> badge;
    creature::palette::Palette palette;
    Overhead overhead;
    // The animator steps on its resting cycle: the frame's picture may come
    // back, so a picture drawn for it is kept.
    bool cycling = false;
    // The first steps of such a rest, while what a gesture left in the
    // springs dies away: frames that never come back, so none is kept (it
    // would push out a picture of the cycle's own).
    bool settling = false;

    // Whether a sign shows above the creature. The window paints it over
    // the live view's picture (so the GL frame is not redrawn for it).
    [[nodiscard]] bool has_sign() const {
        return badge != nullptr || overhead.kind != creature::scene::Sign::None;
    }
};

// Resting: asleep, or hidden at an edge and out of view, with no reaction
// playing and not carried. A resting creature draws at the lowest quality.
[[nodiscard]] bool resting(const creature::scene::Scene& scene);

}  // namespace quenlo::ui::creature_view
