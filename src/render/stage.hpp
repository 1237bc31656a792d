#pragma once
// The creature stage: for the loaded model, the animator and the frame it
// writes each tick, the palette and the recolour in progress, the quality
// settings, the stage clock and the renderer, which is built on a thread of
// its own ("quenlo-shaders") and polled without blocking.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

#include "base/channel.hpp"
#include "base/env.hpp"
#include "base/render_quality.hpp"
#include "base/thread.hpp"
#include "creature/frame.hpp"
#include "creature/palette.hpp"
#include "creature/scene.hpp"
#include "motion/animator.hpp"
#include "render/pacer.hpp"
#include "render/renderer.hpp"

namespace quenlo::render {

// What the shader thread sends back: a renderer, or none when no device was
// found or building it failed.
using Compiled = std::unique_ptr<Renderer>;

// The stage's renderer slot: waiting on the shader thread, or done.
struct Gpu {
    struct Waiting {
        base::Receiver<Compiled> receiver;
        std::jthread thread;
        std::shared_ptr<base::Leash> leash;  // for letting the thread go at a reload
    };
    std::variant<Waiting, Compiled> slot{Compiled{}};
};

// Where a shader thread gets its context: a new surfaceless one, sharing
// objects with `share` when given (the creature window's context).
struct DeviceSource {
    std::shared_ptr<Device> share;
};

struct Loaded {
    std::optional<motion::Animator> animator;
    std::optional<creature::asset::Skeleton> skeleton;
    Gpu gpu;

    // Loads the model and starts its shader thread; without a path, or when
    // the model cannot be loaded ("creature: {}"), an empty Loaded.
    static Loaded from(const std::optional<std::filesystem::path>& path,
                       const DeviceSource& source);
};

enum class RendererState : std::uint8_t { Waiting, Ready, None };

struct RendererPoll {
    RendererState state = RendererState::None;
    std::unique_ptr<Renderer> renderer;  // a share of the stage's, when ready
};

class CreatureStage {
  public:
    // An empty stage from `loaded`; reads QUENLO_QUALITY once.
    static CreatureStage with(Loaded loaded, const env::Environment& environment = env::process());

    // Loads another model; the previous renderer (or its thread's result) is dropped.
    void load_path(const std::optional<std::filesystem::path>& path,
                   const creature::palette::Palette& palette);
    // Whether the shader thread has finished, with or without a renderer
    // (polling takes its result in, which changes nothing that shows).
    bool ready() const;
    RendererPoll renderer();
    // One tick: dt seconds as the app core scales them.
    void update(const creature::scene::Scene& scene, float dt);
    void set_palette(const creature::palette::Palette& palette);

    // The recolour's from-palette and progress for drawing, while one runs.
    std::optional<std::pair<creature::palette::Palette, float>> recolor_progress() const;
    // The shaders' clock: (time - time origin) modulo 21600 s.
    float shader_time() const;

    DeviceSource source;
    std::optional<creature::frame::CreatureFrame> frame;
    creature::palette::Palette palette = default_palette();
    std::optional<std::pair<creature::palette::Palette, double>> recolour;  // from, start time
    std::optional<creature::palette::Palette> pending;
    Pace pace;
    double time = 0.0;
    double time_origin = 0.0;
    std::uint64_t generation = 0;
    Quality quality = Quality::Balanced;
    bool battery_on_low_power = true;
    std::optional<Quality> quality_override;
    bool reduce_motion = false;  // the owner's reduced-motion choice, read each tick
    bool rest_steps = false;     // the animator's whole resting steps, read each tick

    const std::optional<motion::Animator>& animator() const { return animator_; }

  private:
    void poll() const;
    std::optional<motion::Animator> animator_;
    std::optional<creature::asset::Skeleton> skeleton_;
    mutable Gpu gpu_;
    mutable bool polling_ = false;  // a re-entered poll does nothing
};

}  // namespace quenlo::render
