#pragma once
// The OpenGL entry points the renderer uses (3.3 core, linked from the
// vendor-neutral libOpenGL) and the device: one EGL context, surfaceless,
// optionally sharing its objects with another context.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::render {

// One EGL context on the surfaceless platform (Mesa), made current on the
// thread that uses it. Buffers, textures and programs are shared with the
// context it was made beside; framebuffers and vertex arrays are not.
class Device {
  public:
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    // A new context, sharing objects with `share` when given. Failures are
    // "no EGL display", "no OpenGL 3.3 context" and the like.
    [[nodiscard]] static std::expected<std::shared_ptr<Device>, std::string> surfaceless(
        const Device* share = nullptr);

    // Makes this context current on the calling thread; when EGL refuses,
    // why, with EGL's error code ("... (EGL_BAD_ACCESS)" when the context is
    // current on another thread).
    [[nodiscard]] std::expected<void, std::string> make_current() const;
    // Leaves the calling thread without a current context.
    static void release_current();
    // Whether this context is current on the calling thread.
    bool is_current() const;

    // The largest sample count a colour and a depth target may have.
    int max_samples() const { return max_samples_; }
    // Whether glClipControl can give depth 0..1 in clip space.
    bool clip_control() const { return clip_control_; }
    // Whether the driver draws on the processor (llvmpipe, softpipe, swrast):
    // every pixel and every wake-up of its threads then costs processor time.
    bool software() const { return software_; }

    void* handle() const { return context_; }

  private:
    Device() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    int max_samples_ = 1;
    bool clip_control_ = false;
    bool software_ = false;
};

// A new context in `share`'s group made current on the calling thread, for
// a helper thread's share of some work; why not, when it cannot be.
[[nodiscard]] std::expected<std::shared_ptr<Device>, std::string> current_beside(
    const Device& share);

// Whether a GL_RENDERER string names a driver that draws on the processor.
[[nodiscard]] bool is_software_renderer(std::string_view renderer);

// Keeps `device` current for a scope and restores the previous context.
class CurrentScope {
  public:
    explicit CurrentScope(const Device& device);
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
    ~CurrentScope();
    bool ok() const { return !error_; }
    // Why the device could not be made current.
    const std::string& error() const { return *error_; }

  private:
    void* display_ = nullptr;
    void* previous_ = nullptr;
    void* draw_ = nullptr;
    void* read_ = nullptr;
    std::optional<std::string> error_;
};

// EGL's last error on the calling thread, by name ("EGL_BAD_ACCESS").
[[nodiscard]] std::string egl_error();

}  // namespace quenlo::render
