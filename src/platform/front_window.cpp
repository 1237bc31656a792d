/*
 * Asks the X server about windows and turns the replies into plain values. The public functions
 * first fetch the calling thread's connection and give an empty result when there is none; the
 * helpers take that connection by reference and treat a property that is missing as no answer. A
 * window id is only a number, so a window may close between two requests about it, and a failed
 * reply is an ordinary case here.
 */
#include "platform/front_window.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/x_display.hpp"

namespace quenlo::platform::front_window {

namespace {

// The calling thread's own connection; null without an X display.
x::Display* display() {
    // One connection for each thread. The pointer given out must stay on this thread and not be
    // kept over a later call, which may replace the connection. A failed open leaves this empty,
    // so the next call tries again.
    thread_local std::optional<x::Display> held;
    if (held && held->broken())
        held.reset();
    if (!held) {
        auto opened = x::Display::open();
        if (!opened)
            return nullptr;
        held = std::move(*opened);
    }
    return &*held;
}

std::optional<std::uint32_t> window_property(x::Display& d, xcb_window_t window,
                                             std::string_view name) {
    const auto property = d.property(window, d.atom(name), 4);
    if (!property || property->type != XCB_ATOM_WINDOW)
        return std::nullopt;
    const auto words = property->words();
    // A zero id stands for no window, which is what _NET_ACTIVE_WINDOW holds when nothing has the
    // focus.
    if (words.empty() || words[0] == 0)
        return std::nullopt;
    return words[0];
}

std::optional<std::string> text_property(x::Display& d, xcb_window_t window,
                                         std::string_view name) {
    const auto property = d.property(window, d.atom(name), 4096);
    // Format 8 means a string of bytes. The type is not compared, so STRING and UTF8_STRING are
    // both taken.
    if (!property || property->format != 8 || property->bytes.empty())
        return std::nullopt;
    std::string text = property->bytes;
    // Some programs count the closing NUL as part of the text. A value made of NULs alone ends up
    // empty and counts as missing.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<int> pid_property(x::Display& d, xcb_window_t window) {
    const auto property = d.property(window, d.atom("_NET_WM_PID"), 4);
    if (!property || property->type != XCB_ATOM_CARDINAL)
        return std::nullopt;
    const auto words = property->words();
    // Zero names no process, and a value above 0x7fffffff would not fit the int it is cast to.
    if (words.empty() || words[0] == 0 || words[0] > 0x7fffffffu)
        return std::nullopt;
    return static_cast<int>(words[0]);
}

std::vector<xcb_atom_t> atoms_property(x::Display& d, xcb_window_t window, std::string_view name) {
    std::vector<xcb_atom_t> out;
    // A missing property gives an empty list, so holds() answers false for it without a case of
    // its own.
    if (const auto property = d.property(window, d.atom(name)); property)
        for (const std::uint32_t word : property->words())
            out.push_back(word);
    return out;
}

bool holds(const std::vector<xcb_atom_t>& atoms, xcb_atom_t atom) {
    return atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

Window describe(x::Display& d, xcb_window_t id) {
    Window window;
    window.id = id;
    window.pid = pid_property(d, id);
    if (const auto property = d.property(id, XCB_ATOM_WM_CLASS, 1024);
        property && property->format == 8) {
        const std::string& bytes = property->bytes;
        // WM_CLASS is two texts, each closed by a NUL: "term\0Term\0" has its first NUL at 4,
        // which gives the instance "term" and the class "Term". Without a NUL the whole value
        // becomes the instance and the class stays empty.
        const auto end = bytes.find('\0');
        window.instance = bytes.substr(0, end);
        if (end != std::string::npos) {
            const auto rest = bytes.substr(end + 1);
            window.wm_class = rest.substr(0, rest.find('\0'));
        }
    }
    for (const std::string_view name : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"}) {
        if (auto id_text = text_property(d, id, name))
            window.app_ids.push_back(std::move(*id_text));
    }
    const auto state = atoms_property(d, id, "_NET_WM_STATE");
    window.full_screen = holds(state, d.atom("_NET_WM_STATE_FULLSCREEN"));
    const auto types = atoms_property(d, id, "_NET_WM_WINDOW_TYPE");
    // A window may list several types in order of preference; one match anywhere in the list is
    // enough.
    for (const std::string_view type :
         {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK",
          "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_SPLASH",
          "_NET_WM_WINDOW_TYPE_TOOLTIP"}) {
        if (holds(types, d.atom(type)))
            window.surface = true;
    }
    return window;
}

std::optional<Frame> frame_of(x::Display& d, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(d.xcb(), xcb_get_geometry(d.xcb(), window), nullptr);
    if (geometry == nullptr)
        return std::nullopt;
    const Frame size{0, 0, static_cast<double>(geometry->width),
                     static_cast<double>(geometry->height)};
    std::free(geometry);
    // The geometry's own x and y are relative to the parent, which is often a frame of the window
    // manager, so the window's corner (0, 0) is translated to the root instead.
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        d.xcb(), xcb_translate_coordinates(d.xcb(), window, d.root(), 0, 0), nullptr);
    if (at == nullptr)
        return std::nullopt;
    Frame frame = size;
    frame.x = at->dst_x;
    frame.y = at->dst_y;
    std::free(at);
    return frame;
}

}  // namespace

std::optional<Window> active() {
    x::Display* d = display();
    if (d == nullptr)
        return std::nullopt;
    const auto id = window_property(*d, d->root(), "_NET_ACTIVE_WINDOW");
    if (!id)
        return std::nullopt;
    return describe(*d, *id);
}

std::vector<std::pair<Window, Frame>> windows_of(int pid) {
    std::vector<std::pair<Window, Frame>> out;
    x::Display* d = display();
    if (d == nullptr)
        return out;
    const auto list = d->property(d->root(), d->atom("_NET_CLIENT_LIST"), 1u << 16);
    if (!list || list->type != XCB_ATOM_WINDOW)
        return out;
    const xcb_atom_t hidden = d->atom("_NET_WM_STATE_HIDDEN");
    for (const std::uint32_t id : list->words()) {
        // A window without a readable pid never equals `pid` and is passed over. The pid is
        // compared first, which spares the state request for other programs' windows.
        if (pid_property(*d, id) != pid || holds(atoms_property(*d, id, "_NET_WM_STATE"), hidden))
            continue;
        // A window that closed since the list was read has no frame and is left out.
        if (auto frame = frame_of(*d, id))
            out.emplace_back(describe(*d, id), *frame);
    }
    return out;
}

std::optional<Frame> root() {
    x::Display* d = display();
    if (d == nullptr)
        return std::nullopt;
    return Frame{0, 0, static_cast<double>(d->screen().width_in_pixels),
                 static_cast<double>(d->screen().height_in_pixels)};
}

std::optional<int> pid_of(std::uint32_t window) {
    x::Display* d = display();
    if (d == nullptr || window == 0)
        return std::nullopt;
    return pid_property(*d, window);
}

}  // namespace quenlo::platform::front_window
