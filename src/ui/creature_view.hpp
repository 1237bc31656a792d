#pragma once
// The creature's drawing stage: the loaded model, its animator and the
// current frame. The app core owns one, loads a kind's model into it, sets
// its palette and render choices, and updates it every animated tick.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/render_quality.hpp"
#include "creature/palette.hpp"
#include "creature/scene.hpp"
#include "ui/displays.hpp"

namespace quenlo::ui::creature_view {

class CreatureStage {
  public:
    CreatureStage() = default;
    CreatureStage(const CreatureStage&) = delete;
    CreatureStage& operator=(const CreatureStage&) = delete;
    virtual ~CreatureStage() = default;

    // Loads a model with a palette; advances the model generation.
    virtual void load_path(const std::filesystem::path& path,
                           const creature::palette::Palette& palette) = 0;
    // A change after loading recolours from the old palette.
    virtual void set_palette(const creature::palette::Palette& palette) = 0;
    // Advances the animator into the stage's frame.
    virtual void update(const creature::scene::Scene& scene, double dt) = 0;
    // Bumped by every load.
    virtual std::uint64_t generation() const = 0;
    // True once the renderer built on its own thread has arrived.
    virtual bool ready() const { return true; }

    // Whether frames are drawn on the processor (a software GL driver); known
    // once the renderer has arrived.
    virtual bool software() const { return false; }
    // Whether frames are drawn by a GPU; known once the renderer has arrived
    // (none for the placeholder figure or a software driver).
    virtual bool gpu() const { return false; }

    // The quality frames are drawn at, before any override: the setting, or
    // the battery quality on a software renderer when the user chose none
    // (every drawn pixel there costs processor time).
    render::Quality shown_quality() const {
        return !quality_chosen && software() ? render::Quality::Battery : quality;
    }

    // The render choices the global setup sets and the frame driver reads.
    render::Quality quality = render::Quality::Balanced;
    bool quality_chosen = true;
    bool battery_on_low_power = true;
    std::optional<render::Quality> forced;  // from QUENLO_QUALITY

    // Pacing hints the core sets before each update: the frame driver's
    // current interval, whether the creature moved in the last 1.5 s, and
    // whether the computer is hot (serious or critical).
    float frame_interval = static_cast<float>(1.0 / displays::usual_fps);
    bool moved_recently = true;
    bool hot = false;
};

}  // namespace quenlo::ui::creature_view
