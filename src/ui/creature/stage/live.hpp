#pragma once
// The live view of a creature window: draws the stage's frames with the GL
// renderer and hands the window the picture to show. The window keeps one
// while the stage has a renderer; without one it draws the placeholder.

#include <QImage>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <variant>

// clang-format off
// Qt's "slots" keyword macro would break the frame record's field of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "base/render_quality.hpp"
#include "render/pacer.hpp"
#include "ui/creature/stage/shown.hpp"

namespace quenlo::ui::creature_view {

struct Present {
    render::Quality quality = render::Quality::Balanced;  // the window's choice
    render::Pace pace;
    double offset_x = 0.0;  // the drawing origin inside the window, points
    double offset_y = 0.0;
    float time = 0.0f;  // the shaders' clock, seconds
    int width = 1;      // the window's size in device pixels
    int height = 1;
    bool dark = false;
};

class Live {
  public:
    Live() = default;
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;
    virtual ~Live() = default;

    // Hands a new frame to the drawing when the pacer asks for one: whether
    // one was handed over, or the renderer's error text.
    [[nodiscard]] virtual std::expected<bool, std::string> present(const Shown& shown,
                                                                   const Present& how) = 0;
    // Takes in the newest picture drawn: whether `image` changed, or the
    // renderer's error text. Pictures are drawn off the calling thread and
    // arrive a tick or so after their frame.
    [[nodiscard]] virtual std::expected<bool, std::string> collect() = 0;
    // Blocks until every frame handed over is drawn (tests, tools).
    virtual void wait() = 0;
    // The last picture taken in, premultiplied ARGB at the window's pixel size.
    [[nodiscard]] virtual const QImage& image() const = 0;
    // Frames handed over so far (numbered from 1) and the highest one painted.
    [[nodiscard]] virtual std::uint64_t submitted() const = 0;
    [[nodiscard]] virtual std::uint64_t presented() const = 0;
    // Frames shown with a picture kept from an earlier drawing.
    [[nodiscard]] virtual std::uint64_t reused() const { return 0; }
    // The window painted the last frame.
    virtual void painted() = 0;
    // Draw the next frame whatever the pacer remembers.
    virtual void forget() = 0;
};

// What the stage answers when a window asks for a live view.
struct Waiting {};  // the shaders are still compiling
struct Failed {};   // no renderer for this model
using LiveAnswer = std::variant<Waiting, Failed, std::unique_ptr<Live>>;
using LiveSource = std::function<LiveAnswer()>;

}  // namespace quenlo::ui::creature_view
