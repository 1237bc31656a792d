/*
 * Draws a renderer's frame into a texture-backed framebuffer and reads it back to CPU memory. A
 * target is made at a fixed size and keeps its device, and both render paths encode into the same
 * framebuffer. One path returns a new picture in straight alpha; the other writes premultiplied
 * words into the caller's rows and touches the GPU's pixels only inside the drawn rectangle. Both
 * turn OpenGL's bottom-first rows over. A scope on the device is opened before any GL call, and
 * its failure is returned as the error.
 */
#include "render/offscreen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace quenlo::render {

// Divides each colour by alpha, rounding to nearest: colour 64 at alpha 128 gives (16320 + 64) /
// 128 = 128. A colour above its alpha would pass 255, so it is clamped before the narrowing cast.
// Alpha 0 has no colour to recover and would divide by zero, so it becomes four zeros.
void straight_rgba(const std::uint8_t* p, std::uint8_t* out) {
    const unsigned a = p[3];
    if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = std::uint8_t(std::min(255u, (255u * p[i] + a / 2) / a));
    out[3] = std::uint8_t(a);
}

// Also runs for a target that `on` gave up halfway; names still 0 are ignored by the glDelete
// calls. `device_` is released only after this body, so it outlives the deletions.
Offscreen::~Offscreen() {
    if (!device_)
        return;
    CurrentScope scope(*device_);
    if (scope.ok()) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
    }
}

std::expected<std::unique_ptr<Offscreen>, std::string> Offscreen::on(std::shared_ptr<Device> device,
                                                                     std::uint32_t width,
                                                                     std::uint32_t height) {
    if (width == 0 || height == 0)
        return std::unexpected(fmt::format("cannot render {} x {} pixels", width, height));
    std::unique_ptr<Offscreen> o(new Offscreen());
    o->device_ = std::move(device);
    o->width_ = width;
    o->height_ = height;
    // Declared after `o`, so on an early return this scope ends first and the destructor of `o`
    // then opens its own.
    CurrentScope scope(*o->device_);
    if (!scope.ok())
        return std::unexpected(scope.error());
    // Errors left by earlier GL calls would otherwise be blamed on the target in the check below.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &o->texture_);
    glBindTexture(GL_TEXTURE_2D, o->texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(width), GLsizei(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &o->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, o->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o->texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || glGetError() != GL_NO_ERROR)
        return std::unexpected("could not make the target texture");
    return o;
}

std::expected<Pixels, std::string> Offscreen::render(Renderer& renderer,
                                                     const creature::frame::CreatureFrame& frame,
                                                     const DrawSettings& settings,
                                                     std::optional<glm::vec2> window) {
    CurrentScope scope(*device_);
    if (!scope.ok())
        return std::unexpected(scope.error());
    if (auto ok = renderer.encode(fbo_, int(width_), int(height_), frame, settings, window); !ok)
        return std::unexpected(ok.error());
    Pixels pixels;
    pixels.width = width_;
    pixels.height = height_;
    std::vector<std::uint8_t> raw(std::size_t(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(width_), GLsizei(height_), GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        return std::unexpected(fmt::format("render failed: OpenGL error {:#x}", error));
    // OpenGL's rows run bottom first; the pixels go top first.
    pixels.rgba.resize(raw.size());
    // Rows are tightly packed here, which relies on GL_PACK_ROW_LENGTH being 0.
    const std::size_t row = std::size_t(width_) * 4;
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::uint8_t* src = raw.data() + std::size_t(height_ - 1 - y) * row;
        std::uint8_t* dst = pixels.rgba.data() + std::size_t(y) * row;
        for (std::uint32_t x = 0; x < width_; ++x)
            straight_rgba(src + x * 4, dst + x * 4);
    }
    return pixels;
}

std::expected<void, std::string> Offscreen::render_into(Renderer& renderer,
                                                        const creature::frame::CreatureFrame& frame,
                                                        const DrawSettings& settings,
                                                        std::optional<glm::vec2> window,
                                                        std::uint8_t* out, std::size_t stride) {
    const std::size_t row = std::size_t(width_) * 4;
    // The stride must be whole pixels because GL_PACK_ROW_LENGTH counts pixels, not bytes.
    // Refusing here, before anything is drawn, leaves `out` untouched.
    if (out == nullptr || stride < row || stride % 4 != 0)
        return std::unexpected(
            fmt::format("cannot read {} pixels into rows of {} bytes", width_, stride));
    CurrentScope scope(*device_);
    if (!scope.ok())
        return std::unexpected(scope.error());
    if (auto ok = renderer.encode(fbo_, int(width_), int(height_), frame, settings, window); !ok)
        return std::unexpected(ok.error());
    // Only the rectangle the frame drew in is read; the rest of `out` (which
    // may hold an older picture) is made transparent.
    PixelRect drawn = renderer.drawn();
    // A rectangle reaching outside the target falls back to the whole of it, so the unsigned casts
    // and the writes below stay within the rows of `out`.
    if (drawn.x < 0 || drawn.y < 0 || drawn.width < 0 || drawn.height < 0 ||
        drawn.x + drawn.width > int(width_) || drawn.y + drawn.height > int(height_))
        drawn = {0, 0, int(width_), int(height_)};
    const auto x = std::size_t(drawn.x), width = std::size_t(drawn.width);
    const auto top = std::size_t(int(height_) - drawn.y - drawn.height);
    const auto rows = std::size_t(drawn.height);
    for (std::size_t y = 0; y < height_; ++y) {
        std::uint8_t* line = out + y * stride;
        if (y < top || y >= top + rows || width == 0) {
            std::memset(line, 0, row);
        } else {
            // Clears just the margins left and right of the rectangle, since the read overwrites
            // what lies between. Bytes past `row`, the stride's padding, are never written.
            std::memset(line, 0, x * 4);
            std::memset(line + (x + width) * 4, 0, row - (x + width) * 4);
        }
    }
    if (width == 0 || rows == 0)
        return {};
    // BGRA as reversed 8-bit fields is the native word 0xAARRGGBB on any byte
    // order; the renderer's output is premultiplied already.
    std::uint8_t* first = out + top * stride + x * 4;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(stride / 4));
    glReadPixels(drawn.x, drawn.y, drawn.width, drawn.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 first);
    // Pack state outlives this call; left set, it would space out the rows of the next read in
    // `render`.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        return std::unexpected(fmt::format("render failed: OpenGL error {:#x}", error));
    // OpenGL's rows run bottom first: swap them in place.
    const std::size_t span = width * 4;
    row_.resize(span);
    // There is at least one row here, so `rows - 1` cannot wrap. With an odd count the middle row
    // stays where it is.
    for (std::size_t a_row = 0, b_row = rows - 1; a_row < b_row; ++a_row, --b_row) {
        std::uint8_t* a = first + a_row * stride;
        std::uint8_t* b = first + b_row * stride;
        std::memcpy(row_.data(), a, span);
        std::memcpy(a, b, span);
        std::memcpy(b, row_.data(), span);
    }
    return {};
}

}  // namespace quenlo::render
