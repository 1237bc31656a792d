#pragma once
// Drawing one frame of a renderer into a target the CPU reads back: kind
// portraits, the PNG tool and the tests.

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/renderer.hpp"

namespace quenlo::render {

// Straight (not premultiplied) RGBA, rows top first.
struct Pixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    // The four bytes of a pixel, (0, 0) the top left.
    const std::uint8_t* at(std::uint32_t x, std::uint32_t y) const {
        return rgba.data() + (std::size_t(y) * width + x) * 4;
    }
};

// One premultiplied pixel to straight alpha, clamped.
void straight_rgba(const std::uint8_t* premultiplied_rgba, std::uint8_t* out);

class Offscreen {
  public:
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen();

    // Owns `device` from here on; "cannot render {} x {} pixels" for a zero size.
    [[nodiscard]] static std::expected<std::unique_ptr<Offscreen>, std::string> on(
        std::shared_ptr<Device> device, std::uint32_t width, std::uint32_t height);

    // Encodes and finishes one frame, and reads it back; `window` (points)
    // draws the props alone.
    [[nodiscard]] std::expected<Pixels, std::string> render(
        Renderer& renderer, const creature::frame::CreatureFrame& frame,
        const DrawSettings& settings, std::optional<glm::vec2> window = std::nullopt);

    // The same frame read back for a window to paint: premultiplied, each
    // pixel one native 32-bit word 0xAARRGGBB, rows top first, into `out`
    // (`stride` bytes a row, at least width x 4; height rows). Only the
    // rectangle the renderer drew in is read back (`Renderer::drawn`), the
    // rest cleared. Allocates nothing once the first frame has been read.
    [[nodiscard]] std::expected<void, std::string> render_into(
        Renderer& renderer, const creature::frame::CreatureFrame& frame,
        const DrawSettings& settings, std::optional<glm::vec2> window, std::uint8_t* out,
        std::size_t stride);

    const std::shared_ptr<Device>& device() const { return device_; }
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }

  private:
    Offscreen() = default;
    std::shared_ptr<Device> device_;
    GLuint texture_ = 0;
    GLuint fbo_ = 0;
    std::uint32_t width_ = 0, height_ = 0;
    std::vector<std::uint8_t> row_;  // one row, for turning the picture upright
};

}  // namespace quenlo::render
