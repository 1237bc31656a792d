#pragma once
// The OpenGL entry points the renderer uses (3.3 core, linked from the
// vendor-neutral libOpenGL) and the device: one EGL context, surfaceless,
// optionally sharing its objects with another context, and the turn that
// keeps a share group's GL work on one thread at a time.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::render {

// One EGL context on the surfaceless platform (Mesa), made current on the
// thread that uses it. Buffers, textures and programs are shared with the
// context it was made beside; framebuffers and vertex arrays are not. Made,
// made current, let go and destroyed in its share group's turn (`GroupTurn`).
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
    // current on another thread). It stays current there, between turns.
    [[nodiscard]] std::expected<void, std::string> make_current() const;
    // Leaves the calling thread without a current context, when this one is
    // current on it.
    void release_current() const;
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
    friend class GroupTurn;
    Device() = default;
    // Shared by every context of the group.
    std::shared_ptr<std::recursive_mutex> group_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    int max_samples_ = 1;
    bool clip_control_ = false;
    bool software_ = false;
};

// A share group's turn, held by the calling thread while it lives: no other
// thread makes GL calls with a context of the group current meanwhile. Two
// threads drawing at once in one group (each with a context of its own) make
// Debian 12's llvmpipe free a block of its heap twice, and no driver is
// trusted with more; contexts of other groups go on beside. Taken again on
// the same thread, it nests.
class GroupTurn {
  public:
    explicit GroupTurn(const Device& device);
    GroupTurn(const GroupTurn&) = delete;
    GroupTurn& operator=(const GroupTurn&) = delete;

  private:
    std::shared_ptr<std::recursive_mutex> group_;  // outlives the lock below
    std::lock_guard<std::recursive_mutex> lock_;
};

// Whether a GL_RENDERER string names a driver that draws on the processor.
[[nodiscard]] bool is_software_renderer(std::string_view renderer);

// Keeps `device` current for a scope and restores the previous context,
// in the device's group's turn throughout: a scope of GL work, where a
// context kept current between pieces of work is made current alone.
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
    GroupTurn turn_;
    void* display_ = nullptr;
    void* previous_ = nullptr;
    void* draw_ = nullptr;
    void* read_ = nullptr;
    std::optional<std::string> error_;
};

// EGL's last error on the calling thread, by name ("EGL_BAD_ACCESS").
[[nodiscard]] std::string egl_error();

}  // namespace quenlo::render
