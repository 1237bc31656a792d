/*
 * Opens OpenGL 3.3 core contexts on one EGL display and moves them on and off the calling thread.
 * Device::surfaceless starts the display at its first use, creates a context, makes it current for
 * a moment to ask the driver for its limits, then restores what the thread had before. A context
 * made beside another holds the same recursive mutex, which creation, switching and destruction
 * lock through GroupTurn. CurrentScope takes that lock too: it records the thread's context and
 * surfaces, switches, and puts them back at its end.
 */
#include "render/gl.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include <cstring>
#include <mutex>
#include <utility>

#include "base/text.hpp"

namespace quenlo::render {

namespace {

// The one display of the process: the surfaceless platform when Mesa offers
// it, else the default display (which may still allow a surfaceless context).
EGLDisplay shared_display() {
    // call_once makes the choice once even when several threads ask together. A failure is kept
    // too: display stays EGL_NO_DISPLAY and later calls return it without trying again.
    static std::once_flag once;
    static EGLDisplay display = EGL_NO_DISPLAY;
    std::call_once(once, [] {
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (client && std::strstr(client, "EGL_MESA_platform_surfaceless")) {
            auto get = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
                eglGetProcAddress("eglGetPlatformDisplayEXT"));
            if (get)
                display = get(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
        if (display == EGL_NO_DISPLAY)
            display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display != EGL_NO_DISPLAY && !eglInitialize(display, nullptr, nullptr))
            display = EGL_NO_DISPLAY;
    });
    return display;
}

// Leaves the calling thread without a current context.
void release_calling_thread() {
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

}  // namespace

std::expected<std::shared_ptr<Device>, std::string> Device::surfaceless(const Device* share) {
    EGLDisplay display = shared_display();
    if (display == EGL_NO_DISPLAY)
        return std::unexpected("no EGL display");
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_KHR_surfaceless_context"))
        return std::unexpected("the EGL display cannot draw without a surface");
    // The API bound here decides what eglCreateContext makes on this thread; EGL's own default is
    // OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API))
        return std::unexpected("no OpenGL on the EGL display");

    const EGLint config_wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // A config is only needed to make the context; surfaceless drawing uses none.
    if (!eglChooseConfig(display, config_wanted, &config, 1, &found) || found < 1)
        config = nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    // Owned before the context exists, so that an early return below runs the destructor, which
    // destroys the context once context_ is set and does nothing before that.
    std::shared_ptr<Device> device(new Device());
    device->group_ = share ? share->group_ : std::make_shared<std::recursive_mutex>();
    // Made in the group's turn: a context made beside others joins their objects.
    const GroupTurn turn(*device);
    EGLContext context = eglCreateContext(
        display, config ? config : EGL_NO_CONFIG_KHR,
        share ? static_cast<EGLContext>(share->context_) : EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return std::unexpected("no OpenGL 3.3 context");
    // Both are set before the scope below, which needs them to make the context current.
    device->display_ = display;
    device->context_ = context;
    CurrentScope scope(*device);
    if (!scope.ok())
        return std::unexpected(scope.error());
    GLint colour = 1, depth = 1;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &colour);
    glGetIntegerv(GL_MAX_DEPTH_TEXTURE_SAMPLES, &depth);
    // The lower of the two limits counts, since colour and depth are drawn at one sample count: 8
    // and 4 give 4. The result is at least 1.
    device->max_samples_ = std::max(1, std::min(colour, depth));
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    bool clip = major > 4 || (major == 4 && minor >= 5);
    // glClipControl is core from OpenGL 4.5 on; an earlier context has to list
    // GL_ARB_clip_control. A core profile gives its extension names one at a time, through
    // glGetStringi.
    if (!clip) {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count && !clip; ++i) {
            const auto* name =
                reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
            clip = name && std::strcmp(name, "GL_ARB_clip_control") == 0;
        }
    }
    // eglGetProcAddress may return a pointer for a function the driver lacks, so the pointer
    // counts only together with the version or extension test.
    device->clip_control_ = clip && eglGetProcAddress("glClipControl") != nullptr;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    device->software_ = renderer != nullptr && is_software_renderer(renderer);
    return device;
}

bool is_software_renderer(std::string_view renderer) {
    const std::string lower = base::ascii_lower(renderer);
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"}) {
        if (lower.find(name) != std::string::npos)
            return true;
    }
    return false;
}

Device::~Device() {
    if (context_) {
        // Destroying a context also drops the drawing code it built for the
        // group's programs.
        const GroupTurn turn(*this);
        // EGL puts off destroying a context for as long as it is current, so this thread lets go
        // of it first.
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
}

std::expected<void, std::string> Device::make_current() const {
    const GroupTurn turn(*this);
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE)
        return {};
    return std::unexpected(
        fmt::format("the OpenGL context cannot be made current ({})", egl_error()));
}

std::string egl_error() {
    static constexpr std::pair<EGLint, const char*> names[] = {
        {EGL_SUCCESS, "EGL_SUCCESS"},
        {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
        {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
        {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
        {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
        {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
        {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
        {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
        {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
        {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
        {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
        {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
        {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP"},
        {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW"},
        {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
    };
    // eglGetError also resets the code to EGL_SUCCESS, so a second call would lose the reason. It
    // has to run on the thread that failed, before another EGL call.
    const EGLint code = eglGetError();
    for (const auto& [known, name] : names) {
        if (known == code)
            return name;
    }
    return fmt::format("EGL error {:#x}", code);
}

void Device::release_current() const {
    // Letting a context go flushes what it was given.
    const GroupTurn turn(*this);
    if (is_current())
        release_calling_thread();
}

bool Device::is_current() const {
    return eglGetCurrentContext() == context_;
}

// The copied pointer keeps the mutex alive even when the device goes before the turn ends.
GroupTurn::GroupTurn(const Device& device) : group_(device.group_), lock_(*group_) {}

CurrentScope::CurrentScope(const Device& device) : turn_(device) {
    previous_ = eglGetCurrentContext();
    display_ = eglGetCurrentDisplay();
    draw_ = eglGetCurrentSurface(EGL_DRAW);
    read_ = eglGetCurrentSurface(EGL_READ);
    if (device.is_current())
        return;
    // A refusal is kept for ok() and error(). EGL then leaves the earlier context current, so the
    // destructor finds nothing to restore.
    if (auto made = device.make_current(); !made)
        error_ = std::move(made.error());
}

CurrentScope::~CurrentScope() {
    // Covers a device that was current already as well as a refused switch. turn_ is destroyed
    // after this body, so the restore below still runs in the group's turn.
    if (previous_ == eglGetCurrentContext())
        return;
    if (previous_ != EGL_NO_CONTEXT)
        eglMakeCurrent(display_, draw_, read_, previous_);
    else
        release_calling_thread();
}

}  // namespace quenlo::render
