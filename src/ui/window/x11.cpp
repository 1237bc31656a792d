#include "ui/window/x11.hpp"

#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quenlo::ui::x11 {
namespace {

// The xcb calls are looked up in the libraries Qt's X11 platform has already
// loaded, so the program links no X11 library of its own and runs on
// platforms without one.
struct Xcb {
#define QUENLO_XCB(name) decltype(&::name) name = nullptr;
    QUENLO_XCB(xcb_intern_atom)
    QUENLO_XCB(xcb_intern_atom_reply)
    QUENLO_XCB(xcb_get_setup)
    QUENLO_XCB(xcb_setup_roots_iterator)
    QUENLO_XCB(xcb_get_window_attributes)
    QUENLO_XCB(xcb_get_window_attributes_reply)
    QUENLO_XCB(xcb_get_property)
    QUENLO_XCB(xcb_get_property_reply)
    QUENLO_XCB(xcb_get_property_value)
    QUENLO_XCB(xcb_get_property_value_length)
    QUENLO_XCB(xcb_change_property)
    QUENLO_XCB(xcb_send_event)
    QUENLO_XCB(xcb_configure_window)
    QUENLO_XCB(xcb_flush)
    QUENLO_XCB(xcb_shape_rectangles)
    QUENLO_XCB(xcb_get_selection_owner)
    QUENLO_XCB(xcb_get_selection_owner_reply)
    QUENLO_XCB(xcb_query_pointer)
    QUENLO_XCB(xcb_query_pointer_reply)
#undef QUENLO_XCB
    bool complete = false;
};

const Xcb& xcb() {
    static const Xcb table = [] {
        Xcb t;
        void* core = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        void* shape = dlopen("libxcb-shape.so.0", RTLD_NOW | RTLD_LOCAL);
        if (core == nullptr || shape == nullptr) {
            return t;
        }
        const auto find = [](void* library, auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
            return slot != nullptr;
        };
        t.complete =
            find(core, t.xcb_intern_atom, "xcb_intern_atom") &&
            find(core, t.xcb_intern_atom_reply, "xcb_intern_atom_reply") &&
            find(core, t.xcb_get_setup, "xcb_get_setup") &&
            find(core, t.xcb_setup_roots_iterator, "xcb_setup_roots_iterator") &&
            find(core, t.xcb_get_window_attributes, "xcb_get_window_attributes") &&
            find(core, t.xcb_get_window_attributes_reply, "xcb_get_window_attributes_reply") &&
            find(core, t.xcb_get_property, "xcb_get_property") &&
            find(core, t.xcb_get_property_reply, "xcb_get_property_reply") &&
            find(core, t.xcb_get_property_value, "xcb_get_property_value") &&
            find(core, t.xcb_get_property_value_length, "xcb_get_property_value_length") &&
            find(core, t.xcb_change_property, "xcb_change_property") &&
            find(core, t.xcb_send_event, "xcb_send_event") &&
            find(core, t.xcb_configure_window, "xcb_configure_window") &&
            find(core, t.xcb_flush, "xcb_flush") &&
            find(shape, t.xcb_shape_rectangles, "xcb_shape_rectangles") &&
            find(core, t.xcb_get_selection_owner, "xcb_get_selection_owner") &&
            find(core, t.xcb_get_selection_owner_reply, "xcb_get_selection_owner_reply") &&
            find(core, t.xcb_query_pointer, "xcb_query_pointer") &&
            find(core, t.xcb_query_pointer_reply, "xcb_query_pointer_reply");
        return t;
    }();
    return table;
}

xcb_connection_t* connection() {
    auto* app = qGuiApp;
    if (app == nullptr) {
        return nullptr;
    }
    auto* native = app->nativeInterface<QNativeInterface::QX11Application>();
    return native != nullptr && xcb().complete ? native->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie =
        xcb().xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb().xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
}

xcb_window_t root_of(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb().xcb_get_setup(c);
    const xcb_screen_iterator_t it = xcb().xcb_setup_roots_iterator(setup);
    return it.rem > 0 ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool mapped(xcb_connection_t* c, xcb_window_t window) {
    auto* reply = xcb().xcb_get_window_attributes_reply(
        c, xcb().xcb_get_window_attributes(c, window), nullptr);
    if (reply == nullptr) {
        return false;
    }
    const bool viewable = reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return viewable;
}

// Adds atoms to the window's _NET_WM_STATE list, keeping those there.
void add_states(xcb_connection_t* c, xcb_window_t window, xcb_atom_t net_state,
                const std::vector<xcb_atom_t>& states) {
    std::vector<xcb_atom_t> list;
    auto* reply = xcb().xcb_get_property_reply(
        c, xcb().xcb_get_property(c, 0, window, net_state, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply != nullptr) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb().xcb_get_property_value(reply));
        list.assign(held, held + xcb().xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    for (xcb_atom_t state : states) {
        if (std::find(list.begin(), list.end(), state) == list.end()) {
            list.push_back(state);
        }
    }
    xcb().xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, net_state, XCB_ATOM_ATOM, 32,
                              static_cast<std::uint32_t>(list.size()), list.data());
}

void send_to_root(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                  std::array<std::uint32_t, 5> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (std::size_t i = 0; i < data.size(); ++i) {
        event.data.data32[i] = data[i];
    }
    xcb().xcb_send_event(c, 0, root_of(c),
                         XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                         reinterpret_cast<const char*>(&event));
}

}  // namespace

bool available() {
    return connection() != nullptr;
}

void dress(QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t net_state = atom(c, "_NET_WM_STATE");
    const std::vector<xcb_atom_t> states = {
        atom(c, "_NET_WM_STATE_STICKY"), atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
        atom(c, "_NET_WM_STATE_SKIP_PAGER"), atom(c, "_NET_WM_STATE_ABOVE")};
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    const std::uint32_t all_desktops = 0xFFFFFFFF;
    if (mapped(c, id)) {
        // _NET_WM_STATE_ADD, two states a message, source: an application.
        send_to_root(c, id, net_state, {1, states[0], states[1], 1, 0});
        send_to_root(c, id, net_state, {1, states[2], states[3], 1, 0});
        send_to_root(c, id, desktop, {all_desktops, 1, 0, 0, 0});
    } else {
        add_states(c, id, net_state, states);
        xcb().xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                                  &all_desktops);
    }
    xcb().xcb_flush(c);
}

void set_input_region(QWindow& window, const std::vector<Box>& boxes) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const double scale = window.devicePixelRatio() > 0 ? window.devicePixelRatio() : 1.0;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(boxes.size());
    for (const Box& box : boxes) {
        if (box.width <= 0 || box.height <= 0) {
            continue;
        }
        const auto x0 = static_cast<long>(std::floor(box.x * scale));
        const auto y0 = static_cast<long>(std::floor(box.y * scale));
        const auto x1 = static_cast<long>(std::ceil((box.x + box.width) * scale));
        const auto y1 = static_cast<long>(std::ceil((box.y + box.height) * scale));
        rects.push_back({static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0),
                         static_cast<std::uint16_t>(x1 - x0), static_cast<std::uint16_t>(y1 - y0)});
    }
    xcb().xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                               static_cast<xcb_window_t>(window.winId()), 0, 0,
                               static_cast<std::uint32_t>(rects.size()), rects.data());
    xcb().xcb_flush(c);
}

bool foreign_drag() {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return false;
    }
    static const xcb_atom_t selection = atom(c, "XdndSelection");
    auto* owner = xcb().xcb_get_selection_owner_reply(
        c, xcb().xcb_get_selection_owner(c, selection), nullptr);
    if (owner == nullptr) {
        return false;
    }
    const xcb_window_t by = owner->owner;
    std::free(owner);
    if (by == XCB_WINDOW_NONE) {
        return false;
    }
    // A drag of this program's own (the creature's pull) is not foreign.
    for (const QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() != nullptr && static_cast<xcb_window_t>(window->winId()) == by) {
            return false;
        }
    }
    auto* pointer =
        xcb().xcb_query_pointer_reply(c, xcb().xcb_query_pointer(c, root_of(c)), nullptr);
    if (pointer == nullptr) {
        return false;
    }
    const bool pressed = (pointer->mask & XCB_BUTTON_MASK_1) != 0;
    std::free(pointer);
    return pressed;
}

void raise(QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        window.raise();
        return;
    }
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb().xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()),
                               XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb().xcb_flush(c);
}

}  // namespace quenlo::ui::x11
