#include "ui/creature/stage/drawer.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "base/log.hpp"
#include "base/memory.hpp"
#include "base/thread.hpp"
#include "render/look.hpp"
#include "ui/creature/stage/grips.hpp"

namespace quenlo::ui::creature_view {

namespace {

// How long the thread waits for a frame before it takes a step of the
// programs still waiting (a stage or a link; the first frame's were compiled
// before it) or of the warm-up (one program drawn off screen): a frame
// handed over meanwhile waits for that step alone.
constexpr auto idle_before_compiling = std::chrono::milliseconds(40);

void copy_job(DrawJob& to, const DrawJob& from) {
    copy_frame(to.frame, from.frame);
    to.settings = from.settings;
    to.window = from.window;
    to.offset = from.offset;
    to.width = from.width;
    to.height = from.height;
}

}  // namespace

std::unique_ptr<Drawer> Drawer::start(std::unique_ptr<render::Renderer> renderer) {
    if (!renderer || !renderer->device()) {
        return nullptr;
    }
    std::unique_ptr<Drawer> drawer(new Drawer(std::move(renderer)));
    try {
        drawer->thread_ =
            base::spawn("render", [d = drawer.get()](std::stop_token stop) { d->run(stop); });
    } catch (const std::system_error& error) {
        log::warn("renderer: no thread to draw on: {}", error.what());
        return nullptr;
    }
    return drawer;
}

Drawer::Drawer(std::unique_ptr<render::Renderer> renderer)
    : renderer_(std::move(renderer)),
      software_(renderer_->device()->software()),
      scale_(render::scale_for(*renderer_->device())),
      count_aloud_(std::getenv("QUENLO_FRAME_COUNTS") != nullptr) {
    drawn_.stone = renderer_->look().has(render::look::Surface::Stone);
}

Drawer::~Drawer() {
    if (thread_.joinable()) {
        thread_.request_stop();
        wake_.notify_all();
        thread_.join();
    }
}

void Drawer::submit(const DrawJob& job, std::uint64_t number) {
    {
        std::lock_guard lock(mutex_);
        if (pending_ && !queued_.frame.particles.empty()) {
            // The replaced frame's spawns are events: they go with the new one.
            auto spawns = std::move(queued_.frame.particles);
            copy_job(queued_, job);
            spawns.insert(spawns.end(), job.frame.particles.begin(), job.frame.particles.end());
            queued_.frame.particles = std::move(spawns);
        } else {
            copy_job(queued_, job);
        }
        queued_number_ = number;
        pending_ = true;
    }
    wake_.notify_one();
}

std::expected<std::optional<std::uint64_t>, std::string> Drawer::collect(QImage& into) {
    std::lock_guard lock(mutex_);
    if (error_) {
        return std::unexpected(*error_);
    }
    if (!ready_number_) {
        return std::nullopt;
    }
    // The picture shown goes back to the thread as storage for a later one.
    std::swap(into, ready_);
    return std::exchange(ready_number_, std::nullopt);
}

void Drawer::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (!pending_ && !busy_) || error_.has_value(); });
}

Drawn Drawer::drawn() const {
    std::lock_guard lock(mutex_);
    // Else a resting frame handed over right behind one that spawns would
    // be kept with the particles in it, or shown from a picture without them.
    Drawn d = drawn_;
    d.particles_alive =
        d.particles_alive || (busy_ && spawning_) || (pending_ && !queued_.frame.particles.empty());
    return d;
}

void Drawer::run(std::stop_token stop) {
    // The first view draws with the stage's own context: with a context of
    // its own the driver would build every shader's drawing code again (on a
    // software renderer some 25 MB). A context is current on one thread only,
    // so another view of the stage (each prop's), or one that finds it current
    // elsewhere, draws with a context of its own in the stage's share group.
    std::expected<void, std::string> current = renderer_->device()->make_current();
    const bool stage_context = current.has_value();
    if (current) {
        device_ = renderer_->device();
    } else if (auto made = render::Device::surfaceless(renderer_->device().get())) {
        device_ = std::move(*made);
        current = device_->make_current();
    } else {
        current = std::unexpected(made.error());
    }
    std::uint64_t frames = 0;
    std::optional<std::chrono::steady_clock::time_point> first;
    std::chrono::steady_clock::time_point told;
    bool compiling = current && renderer_->compiling();
    // The creature's own view alone warms up: the driver's drawing code is
    // kept per context, and a prop's view draws the props' programs alone.
    bool warming = current && stage_context && renderer_->warming();
    while (true) {
        std::uint64_t number = 0;
        {
            std::unique_lock lock(mutex_);
            const auto wanted = [this] { return pending_; };
            if (warming || (compiling && first)) {
                // Before the first frame nothing of the creature shows yet
                // (a first start's welcome, or the moment before the first
                // frame comes): the warm-up draws at once. After it, only once
                // the thread has waited, and one program a step, so that a
                // frame handed over meanwhile waits for that one alone.
                const bool woken =
                    first ? wake_.wait_for(lock, stop, idle_before_compiling, wanted) : pending_;
                if (!woken) {
                    if (stop.stop_requested()) {
                        break;
                    }
                    lock.unlock();
                    if (compiling && first) {
                        auto more = renderer_->compile_next();
                        if (!more) {
                            log::warn("renderer: {}", more.error());
                        }
                        compiling = !more || *more;
                    } else {
                        auto more = renderer_->warm_next();
                        if (!more) {
                            log::warn("renderer: {}", more.error());
                        }
                        warming = more.value_or(false);
                        if (!warming) {
                            log::note(
                                fmt::format("shaders: the warm-up drew {} programs off screen, {}",
                                            renderer_->warmed().size(),
                                            first ? "between frames" : "before the first frame"));
                            // The driver's code builder ran for each program.
                            base::hand_back_memory();
                        }
                    }
                    continue;
                }
            } else if (!wake_.wait(lock, stop, wanted)) {
                break;
            }
            std::swap(current_, queued_);
            number = queued_number_;
            pending_ = false;
            busy_ = true;
            spawning_ = !current_.frame.particles.empty();
        }
        auto failed = current ? draw() : std::optional<std::string>(current.error());
        const bool drew = !failed;
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
            if (!drew) {
                error_ = std::move(failed);
            } else {
                ++frames;
                if (!first) {
                    first = std::chrono::steady_clock::now();
                }
                std::swap(back_, ready_);
                ready_number_ = number;
                drawn_.particles_alive = !renderer_->live_particles().live.empty();
                drawn_.crystal = renderer_->crystal();
            }
        }
        idle_.notify_all();
        // A program compiled as this frame drew had the driver's compiler and
        // code builder run (libLLVM's code paged in, their blocks freed):
        // handed back now, as at start-up, or they would stay resident.
        if (current && renderer_->take_compiled_while_drawing()) {
            base::hand_back_memory();
        }
        if (count_aloud_ && first && drew) {
            const auto now = std::chrono::steady_clock::now();
            if (now - told >= std::chrono::seconds(1)) {
                told = now;
                const std::chrono::duration<double> since = now - *first;
                log::note(fmt::format("render: {} frames so far, {:.3f} s since the first", frames,
                                      since.count()));
            }
        }
    }
    if (first) {
        // The frames' rate over the view's life, which `make cpu` reads.
        const std::chrono::duration<double> life = std::chrono::steady_clock::now() - *first;
        log::note(fmt::format("render: {} frames drawn in {:.1f} s", frames, life.count()));
    }
    // The GL objects go while their context is current here.
    target_.reset();
    renderer_.reset();
    if (device_) {
        device_->release_current();
    }
    device_.reset();
}

std::optional<std::string> Drawer::draw() {
    const DrawJob& job = current_;
    const int width = std::max(job.width, 1);
    const int height = std::max(job.height, 1);
    if (!target_ || static_cast<int>(target_->width()) != width ||
        static_cast<int>(target_->height()) != height) {
        target_.reset();
        auto made = render::Offscreen::on(device_, static_cast<std::uint32_t>(width),
                                          static_cast<std::uint32_t>(height));
        if (!made) {
            return made.error();
        }
        target_ = std::move(*made);
    }
    // The picture is read straight into an image the window can paint, made
    // again only when the size changes.
    if (back_.width() != width || back_.height() != height) {
        back_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        if (back_.isNull()) {
            return fmt::format("no memory for {} x {} pixels", width, height);
        }
    }
    renderer_->offset = job.offset;
    auto drawn = target_->render_into(*renderer_, job.frame, job.settings, job.window, back_.bits(),
                                      static_cast<std::size_t>(back_.bytesPerLine()));
    if (!drawn) {
        return drawn.error();
    }
    return std::nullopt;
}

}  // namespace quenlo::ui::creature_view
