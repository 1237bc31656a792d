#pragma once
// What a creature panel needs of the creature stage to present a frame.

#include <cstdint>
#include <optional>
#include <utility>

#include "base/render_quality.hpp"
#include "creature/palette.hpp"
#include "render/pacer.hpp"
#include "ui/creature/stage/live.hpp"

namespace quenlo::ui::creature_window {

struct StageView {
    std::uint64_t generation = 0;  // the model generation
    creature_view::LiveSource live;
    std::optional<render::Quality> forced;
    render::Quality quality = render::Quality::Balanced;
    bool battery_on_low_power = true;
    render::Pace pace;
    float time = 0.0f;  // the shaders' clock, seconds
    // The creature's colours, which the props are drawn in too.
    creature::palette::Palette palette;
    std::optional<std::pair<creature::palette::Palette, float>> recolour;
};

}  // namespace quenlo::ui::creature_window
