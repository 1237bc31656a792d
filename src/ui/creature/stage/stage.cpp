/*
 * Passes the core's hints and scene to the renderer's stage each tick and reads back what the
 * windows present. update pushes the settings in, shown gathers the tick's frame with its anchors,
 * and view hands out a function that polls for the renderer. That poll is also what sets software_
 * and gpu_, so update moves a calm creature on resting steps only after a window has polled a
 * software renderer.
 */
#include "ui/creature/stage/stage.hpp"

#include <cmath>

#include "base/log.hpp"
#include "ui/creature/stage/live_view.hpp"

namespace quenlo::ui::creature_view {

render::Pace pace_of(const CreatureStage& hints) {
    render::Pace pace;
    if (std::isfinite(hints.frame_interval) && hints.frame_interval > 0.0f) {
        pace.interval = hints.frame_interval;
    }
    pace.active = hints.moved_recently;
    pace.hot = hints.hot;
    return pace;
}

Stage::Stage(const env::Environment& environment)
    : stage_(render::CreatureStage::with(render::Loaded{}, environment)) {
    // update writes forced back into the stage on each call, so the override the stage was built
    // with is taken over here, or the first update would erase it.
    forced = stage_.quality_override;
}

void Stage::load_path(const std::filesystem::path& path,
                      const creature::palette::Palette& palette) {
    stage_.load_path(path, palette);
    // Cleared before the model is read, so a failed load leaves no anchors of the former model
    // behind.
    spots_ = {};
    grips_ = {};
    kind_ = GripKind::None;
    // The anchors come from the model's sockets, read once per load.
    if (auto asset = creature::asset::CreatureAsset::load(path)) {
        log::note("creature: " + path.string());
        spots_ = spots(*asset);
        grips_ = grips(*asset);
        kind_ = grip_kind(*asset, grips_);
    } else {
        log::warn("creature: {}", asset.error());
    }
}

void Stage::set_palette(const creature::palette::Palette& palette) {
    stage_.set_palette(palette);
}

void Stage::update(const creature::scene::Scene& scene, double dt) {
    // The settings must be in place before stage_.update runs, and the pace before rest_steps,
    // which reads its active flag.
    stage_.quality = quality;
    stage_.battery_on_low_power = battery_on_low_power;
    stage_.quality_override = forced;
    stage_.pace = pace_of(*this);
    // Drawn by the processor, a calm creature moves on the resting cycle's
    // steps, so its pictures come back and are shown again, not drawn.
    stage_.rest_steps = software_ && !stage_.pace.active;
    stage_.update(scene, static_cast<float>(dt));
}

Shown Stage::shown(const creature::scene::Scene& scene, Overhead overhead,
                   std::shared_ptr<const design::thought::Badge> badge) const {
    Shown out;
    out.frame = stage_.frame;
    out.recolour = stage_.recolor_progress();
    out.scene = scene;
    // Without a frame, the reach and the grip keep their empty defaults. A lean of exactly 0
    // counts as the positive side.
    if (stage_.frame) {
        out.reach = reach(*stage_.frame, spots_);
        out.grip = grip(*stage_.frame, grips_, kind_, scene.lean >= 0);
    }
    out.badge = std::move(badge);
    out.palette = stage_.palette;
    out.overhead = overhead;
    if (stage_.animator()) {
        out.cycling = stage_.animator()->memory().rest.on;
        out.settling = stage_.animator()->memory().rest.settling();
    }
    return out;
}

creature_window::StageView Stage::view() {
    creature_window::StageView v;
    v.generation = stage_.generation;
    v.forced = forced;
    v.quality = shown_quality();
    v.battery_on_low_power = battery_on_low_power;
    v.pace = stage_.pace;
    v.time = stage_.shader_time();
    v.palette = stage_.palette;
    v.recolour = stage_.recolor_progress();
    // The function captures this and runs later, so it must not be called once the Stage is gone.
    // While the renderer is still awaited, both flags keep their values.
    v.live = [this]() -> LiveAnswer {
        auto poll = stage_.renderer();
        switch (poll.state) {
            case render::RendererState::Waiting:
                return Waiting{};
            case render::RendererState::Ready:
                // Read before the renderer is moved into the live view. A missing renderer or
                // device counts as not software.
                software_ =
                    poll.renderer && poll.renderer->device() && poll.renderer->device()->software();
                if (auto live = live_view(std::move(poll.renderer))) {
                    gpu_ = !software_;
                    return live;
                }
                gpu_ = false;
                return Failed{};
            default:
                gpu_ = false;
                return Failed{};
        }
    };
    return v;
}

}  // namespace quenlo::ui::creature_view
