#pragma once
// The live view's drawing thread ("quenlo-render"): it owns the renderer, its
// context (the stage's, or one of its own in the stage's share group) and its
// target, draws the frames it is handed and reads each back into a picture,
// so the main thread never waits on the GL driver. (On a
// software renderer the driver shades the vertices and sets up every triangle on the thread that
// draws; on a GPU the read-back waits for the frame to finish.) A picture is taken in by the main
// thread on its next tick. The drawing threads of one stage (the creature's view and each prop's)
// draw in turn: each frame, compile step and warm-up step takes the share group's turn
// (`render::GroupTurn`), so one of them at a time is inside the driver.

#include <QImage>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <glm/vec2.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

// clang-format off
// Qt's "slots" keyword macro would break the frame record's field of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "render/offscreen.hpp"
#include "render/renderer.hpp"

namespace quenlo::ui::creature_view {

// The scale a lively creature is drawn at on a software renderer, where each
// pixel costs processor time: a quarter of the window's pixels, where a
// creature at rest is drawn with half (`render::software_scale`). Its motion
// hides the coarser picture, stretched to the window either way.
inline constexpr float software_moving_scale = 0.5f;

// One frame to draw and how.
struct DrawJob {
    creature::frame::CreatureFrame frame;
    render::DrawSettings settings;
    std::optional<glm::vec2> window;  // points: the props alone
    glm::vec2 offset{0.0f};           // the creature's offset in its window, points
    int width = 1;                    // device pixels
    int height = 1;
};

// What the pacer needs of the renderer after the last frame drawn.
struct Drawn {
    bool particles_alive = false;
    bool stone = false;  // the model has a light that eases by itself
    render::uniforms::CrystalLight crystal;

    // Whether that light still moves toward `frame`'s targets.
    [[nodiscard]] bool easing(const creature::frame::CreatureFrame& frame) const {
        return stone && !crystal.settled(frame);
    }
};

class Drawer {
  public:
    // None when the renderer has no device or no thread can be started.
    [[nodiscard]] static std::unique_ptr<Drawer> start(std::unique_ptr<render::Renderer> renderer);
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;
    // Stops the thread; the renderer and its target go with the context
    // current on it.
    ~Drawer();

    // Hands the thread a frame, numbered `number`. A frame still waiting is
    // replaced, and its particle spawns go with the new one.
    void submit(const DrawJob& job, std::uint64_t number);
    // Takes the newest finished picture into `into` (premultiplied ARGB):
    // its number, none when nothing new was drawn, or the drawing's error.
    [[nodiscard]] std::expected<std::optional<std::uint64_t>, std::string> collect(QImage& into);
    // Blocks until every frame handed over has been drawn.
    void wait();
    // The renderer's state after the last frame drawn; particles a frame
    // still waiting or being drawn spawns count as alive already.
    [[nodiscard]] Drawn drawn() const;
    [[nodiscard]] bool software() const { return software_; }
    // The share of the window's pixels frames are drawn at (`DrawSettings::scale`),
    // at rest and lively.
    [[nodiscard]] float scale() const { return scale_; }
    [[nodiscard]] float moving_scale() const {
        return software_ ? std::min(scale_, software_moving_scale) : scale_;
    }

  private:
    explicit Drawer(std::unique_ptr<render::Renderer> renderer);
    void run(std::stop_token stop);
    // Draws `current_` into `back_`: the error text when it fails.
    [[nodiscard]] std::optional<std::string> draw();

    // The thread's own: touched by it alone once it runs.
    std::shared_ptr<render::Device> device_;  // current on this thread
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::Offscreen> target_;
    DrawJob current_;
    QImage back_;

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    DrawJob queued_;
    std::uint64_t queued_number_ = 0;
    bool pending_ = false;   // queued_ holds a frame not yet taken
    bool busy_ = false;      // the thread draws a frame
    bool spawning_ = false;  // the frame it draws spawns particles
    QImage ready_;           // the newest picture not yet collected
    std::optional<std::uint64_t> ready_number_;
    std::optional<std::string> error_;
    Drawn drawn_;
    bool software_ = false;
    float scale_ = 1.0f;
    // QUENLO_FRAME_COUNTS set: the running count is logged each second it
    // grows, so `make cpu` can take the frames of its own window alone.
    bool count_aloud_ = false;

    std::jthread thread_;  // last: stops before the members above go
};

}  // namespace quenlo::ui::creature_view
