#pragma once
// The creature stage of the running program: the renderer's stage (model,
// animator, shader thread, drawing state) behind the app core's interface,
// with the anchors the windows need to place the carried thing and to tell
// whether the pointer touches the creature's reaching parts.

// clang-format off
// Qt's "slots" keyword macro would break the frame record's field of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

// Nor may its "emit" reach the animator's method of that name, whatever Qt
// header came first.
#pragma push_macro("emit")
#undef emit
#include "render/stage.hpp"
#pragma pop_macro("emit")
#include "ui/creature/stage/grips.hpp"
#include "ui/creature/stage/shown.hpp"
#include "ui/creature/stage/stage_view.hpp"
#include "ui/creature_view.hpp"

namespace quenlo::ui::creature_view {

// The renderer's pacing from the hints the core set on the stage; an
// interval that is not a positive number keeps the renderer's own.
[[nodiscard]] render::Pace pace_of(const CreatureStage& hints);

class Stage final : public CreatureStage {
  public:
    explicit Stage(const env::Environment& environment = env::process());

    void load_path(const std::filesystem::path& path,
                   const creature::palette::Palette& palette) override;
    void set_palette(const creature::palette::Palette& palette) override;
    void update(const creature::scene::Scene& scene, double dt) override;
    std::uint64_t generation() const override { return stage_.generation; }
    // Polls the shader thread: true once it has finished, with or without a renderer.
    bool ready() const override { return stage_.ready(); }
    bool software() const override { return software_; }
    bool gpu() const override { return gpu_; }

    // This tick's record for a creature window.
    [[nodiscard]] Shown shown(const creature::scene::Scene& scene, Overhead overhead,
                              std::shared_ptr<const design::thought::Badge> badge) const;
    // What a window needs to present it.
    [[nodiscard]] creature_window::StageView view();

    render::CreatureStage& inner() { return stage_; }

  private:
    render::CreatureStage stage_;
    Spots spots_{};
    Grips grips_{};
    GripKind kind_ = GripKind::None;
    bool software_ = false;
    bool gpu_ = false;
};

}  // namespace quenlo::ui::creature_view
