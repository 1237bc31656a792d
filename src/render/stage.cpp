#include "render/stage.hpp"

#include <cmath>
#include <future>

#include "base/log.hpp"
#include "base/memory.hpp"
#include "base/thread.hpp"
#include "motion/animator.hpp"

namespace quenlo::render {

namespace {

using Model = std::shared_ptr<const creature::asset::CreatureAsset>;

// The shader thread's work: a context of its own and the masks' texture
// made with it while the caller reads the model (the two are the slowest
// part of a warm start), the renderer built with both, the context released
// so the receiving thread may use the objects. None without the model.
Compiled compile(const std::filesystem::path& path, std::shared_future<Model> model,
                 const DeviceSource& source) {
    auto device = Device::surfaceless(source.share.get());
    if (!device) {
        log::warn("no OpenGL device ({}), drawing the placeholder", device.error());
        return nullptr;
    }
    std::optional<MaskTexture> masks;
    {
        CurrentScope scope(**device);
        // A failure here fails `make` again, which says why.
        if (scope.ok()) {
            if (auto made = Renderer::make_masks(path))
                masks = *made;
        }
    }
    Model asset;
    try {
        asset = model.get();
    } catch (const std::future_error&) {
        // The caller went without saying (an exception of its own).
    }
    if (!asset)
        return nullptr;
    // The first frame's programs now, the rest on the drawing thread once it
    // has drawn (a first start without a shader cache compiles every one).
    auto renderer = Renderer::make(*device, *asset, mesh_programs_for(**device),
                                   Compile::FirstFrameFirst, masks);
    if (!renderer) {
        log::warn("renderer: {}", renderer.error());
        return nullptr;
    }
    return std::move(*renderer);
}

}  // namespace

Loaded Loaded::from(const std::optional<std::filesystem::path>& path, const DeviceSource& source) {
    Loaded loaded;
    if (!path)
        return loaded;
    // The shader thread starts first: its context and the masks need the
    // path alone, and are made while the model is read here.
    std::promise<Model> model;
    auto [sender, receiver] = base::channel<Compiled>();
    try {
        auto leash = std::make_shared<base::Leash>();
        std::jthread thread = base::spawn(
            "shaders", [path = *path, model = model.get_future().share(), source = source,
                        sender = std::move(sender), leash](std::stop_token) mutable {
                {
                    // A stage that was reloaded meanwhile no longer listens:
                    // the renderer is then dropped here (its objects deleted
                    // with its context made current for it).
                    Compiled result = compile(path, model, source);
                    sender.send(std::move(result));
                }
                // Everything the thread owns goes before it counts itself out.
                model = {};
                source = {};
                sender = {};
                // Compiling freed far more than the renderer keeps.
                base::give_back_freed_memory();
                leash->finish();
            });
        loaded.gpu.slot = Gpu::Waiting{std::move(receiver), std::move(thread), std::move(leash)};
    } catch (const std::system_error& error) {
        log::warn("renderer: no thread to compile on: {}", error.what());
    }
    auto asset = creature::asset::CreatureAsset::load(*path);
    if (!asset) {
        log::warn("creature: {}", asset.error());
        // The thread ends without a renderer, let go at once: no model, no
        // renderer to wait for.
        model.set_value(nullptr);
        if (auto* waiting = std::get_if<Gpu::Waiting>(&loaded.gpu.slot)) {
            waiting->receiver.close();
            waiting->leash->release(waiting->thread);
        }
        loaded.gpu.slot = Compiled{};
        return loaded;
    }
    loaded.animator = motion::Animator::make(*asset);
    loaded.skeleton = asset->skeleton;
    model.set_value(std::make_shared<const creature::asset::CreatureAsset>(std::move(*asset)));
    return loaded;
}

CreatureStage CreatureStage::with(Loaded loaded, const env::Environment& environment) {
    CreatureStage stage;
    stage.animator_ = std::move(loaded.animator);
    stage.skeleton_ = std::move(loaded.skeleton);
    stage.gpu_ = std::move(loaded.gpu);
    if (auto name = env::var("QUALITY", environment))
        stage.quality_override = from_code(*name);
    return stage;
}

void CreatureStage::load_path(const std::optional<std::filesystem::path>& path,
                              const creature::palette::Palette& p) {
    Loaded loaded = Loaded::from(path, source);
    animator_ = std::move(loaded.animator);
    skeleton_ = std::move(loaded.skeleton);
    // Dropping a waiting slot closes its receiver; the thread finishes on
    // its own, counted as let go so that the exit does not pull statics from
    // under it.
    if (auto* waiting = std::get_if<Gpu::Waiting>(&gpu_.slot)) {
        waiting->receiver.close();
        waiting->leash->release(waiting->thread);
    }
    gpu_ = std::move(loaded.gpu);
    palette = p;
    recolour.reset();
    pending.reset();
    frame.reset();
    ++generation;
}

void CreatureStage::poll() const {
    if (polling_)
        return;
    polling_ = true;
    if (auto* waiting = std::get_if<Gpu::Waiting>(&gpu_.slot)) {
        if (auto result = waiting->receiver.try_recv()) {
            waiting->thread.join();
            gpu_.slot = std::move(*result);
        } else if (waiting->receiver.disconnected()) {
            waiting->thread.join();
            gpu_.slot = Compiled{};
        }
    }
    polling_ = false;
}

bool CreatureStage::ready() const {
    poll();
    return std::holds_alternative<Compiled>(gpu_.slot);
}

RendererPoll CreatureStage::renderer() {
    poll();
    RendererPoll out;
    if (std::holds_alternative<Gpu::Waiting>(gpu_.slot)) {
        out.state = RendererState::Waiting;
        return out;
    }
    const auto& done = std::get<Compiled>(gpu_.slot);
    if (!done)
        return out;
    out.state = RendererState::Ready;
    out.renderer = done->share();
    return out;
}

void CreatureStage::update(const creature::scene::Scene& scene, float dt) {
    if (std::isfinite(dt) && dt > 0.0f)
        time += dt;
    if (animator_) {
        animator_->set_reduce_motion(reduce_motion);
        animator_->set_rest_steps(rest_steps);
        if (!frame)
            frame.emplace();
        animator_->update_into(scene, *frame, dt);
    }
    const double e = time - time_origin;
    const bool film_showing = frame && frame->film_coverage > 0.001f;
    if (e >= 21600.0 || (e >= 3600.0 && !film_showing))
        time_origin = time;
    if (recolour) {
        const double t = time - recolour->second;
        const double p = std::max((t - 0.5) / 0.6 * 1.06, 0.0);
        if (p >= 1.06) {
            recolour.reset();
            if (pending) {
                const auto next = *pending;
                pending.reset();
                set_palette(next);
            }
        }
    }
}

void CreatureStage::set_palette(const creature::palette::Palette& p) {
    if (recolour) {
        // The recolour's target is the current palette: going back to it
        // cancels what was pending.
        if (p == palette)
            pending.reset();
        else
            pending = p;
        return;
    }
    if (p == palette)
        return;
    if (frame) {
        recolour = std::make_pair(palette, time);
        if (animator_)
            animator_->recolour();
    }
    palette = p;
}

std::optional<std::pair<creature::palette::Palette, float>> CreatureStage::recolor_progress()
    const {
    if (!recolour)
        return std::nullopt;
    const double p = std::max((time - recolour->second - 0.5) / 0.6 * 1.06, 0.0);
    return std::make_pair(recolour->first, float(p));
}

float CreatureStage::shader_time() const {
    return float(std::fmod(time - time_origin, 21600.0));
}

}  // namespace quenlo::render
