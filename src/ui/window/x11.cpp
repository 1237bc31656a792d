/*
 * Speaks to the X server over Qt's own connection: window states, stacking and input shape, the
 * keyboard focus, drags, a confined pointer and global key grabs. Requests are either flushed at
 * the end of a call or waited for through their reply. Events come back through two native event
 * filters, held in statics, which pass them to the listener set last and keep them from Qt.
 * Without an X11 connection a call does nothing or gives its failing answer, except raising, which
 * falls back on Qt. hear_pointer sets up the pointer events before hear_motion can thin them out.
 */
#include "ui/window/x11.hpp"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ui/window/cursor.hpp"

namespace quenlo::ui::x11 {
namespace {

// The connection belongs to Qt and must not be closed here. It is null before the application
// exists and when Qt runs on another platform, such as Wayland, so callers test it first.
xcb_connection_t* connection() {
    auto* app = qGuiApp;
    if (app == nullptr) {
        return nullptr;
    }
    auto* native = app->nativeInterface<QNativeInterface::QX11Application>();
    return native != nullptr ? native->connection() : nullptr;
}

// Creates the atom when the server does not know it yet (the 0 is only_if_exists). Each call waits
// for the server, so code that runs often should keep the result.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
}

// The root of the first screen; none when the setup lists no screen.
xcb_window_t root_of(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem > 0 ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Decides how a state is changed: a mapped window's through a message to the window manager, an
// unmapped one's in the property itself. A window mapped under an unmapped parent counts as mapped
// too, and one the server does not know counts as unmapped.
bool mapped(xcb_connection_t* c, xcb_window_t window) {
    auto* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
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
    // The property is written back whole, so what it holds is read first; otherwise states set by
    // Qt would be lost. The read takes up to 64 units of four bytes, which is 64 atoms.
    std::vector<xcb_atom_t> list;
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, net_state, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply != nullptr) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four: 12 bytes are three atoms.
        list.assign(held, held + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    for (xcb_atom_t state : states) {
        if (std::find(list.begin(), list.end(), state) == list.end()) {
            list.push_back(state);
        }
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, net_state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(list.size()), list.data());
}

// Asks the window manager for a change to a mapped window. The message names the window but goes
// to the root, with the two substructure masks, because that is where a window manager listens for
// such requests.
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
    // Only queued here; the caller flushes once after its last message.
    xcb_send_event(c, 0, root_of(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// The keycodes whose key carries the symbol, lowest first.
std::vector<xcb_keycode_t> keycodes_of(xcb_connection_t* c, std::uint32_t keysym) {
    // Empty when no key of the current layout carries the symbol, or when the key table cannot be
    // had; grab_key reports both as NoKey.
    std::vector<xcb_keycode_t> found;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    if (symbols == nullptr) {
        return found;
    }
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
        // The array has no length: a zero keycode (XCB_NO_SYMBOL) ends it.
        for (const xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code) {
            found.push_back(*code);
        }
        std::free(codes);
    }
    xcb_key_symbols_free(symbols);
    // Listed column by column: a key carrying the symbol twice comes twice.
    std::sort(found.begin(), found.end());
    // std::unique drops only neighbours that are equal, so the sort has to come before it.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// The modifier mask Num Lock sets (Mod2 on almost every keyboard).
std::uint16_t num_lock_mask(xcb_connection_t* c) {
    constexpr std::uint32_t NUM_LOCK = 0xff7f;
    const std::vector<xcb_keycode_t> num = keycodes_of(c, NUM_LOCK);
    auto* reply = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    // Stays the answer when the server does not reply or when no modifier holds a Num Lock key.
    std::uint16_t mask = XCB_MOD_MASK_2;
    if (reply == nullptr) {
        return mask;
    }
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    const int per = reply->keycodes_per_modifier;
    // The table has eight rows (Shift, Lock, Control, Mod1 to Mod5) of `per` keycodes each. With
    // per = 2, codes[8] and codes[9] belong to row 4, and a Num Lock key there gives 1 << 4 = 16,
    // the mask of Mod2.
    for (int m = 0; m < 8; ++m) {
        for (int i = 0; i < per; ++i) {
            const xcb_keycode_t code = codes[m * per + i];
            // Zero fills the unused places of a row and is no key.
            if (code != 0 && std::find(num.begin(), num.end(), code) != num.end()) {
                mask = static_cast<std::uint16_t>(1u << m);
            }
        }
    }
    std::free(reply);
    return mask;
}

// The four lock variants of a modifier set.
std::array<std::uint16_t, 4> variants(std::uint16_t modifiers, std::uint16_t num_lock) {
    // A grab matches the modifier state exactly, so with Caps Lock or Num Lock on a single grab
    // would miss the press. Modifiers 4 with Num Lock on 16 give 4, 6, 20 and 22, Caps Lock being
    // 2.
    const auto lock = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK);
    return {modifiers, static_cast<std::uint16_t>(modifiers | lock),
            static_cast<std::uint16_t>(modifiers | num_lock),
            static_cast<std::uint16_t>(modifiers | lock | num_lock)};
}

// Passes the presses of grabbed keys on; Qt hands every X event to native
// filters before its own handling, also those of the root window.
class KeyFilter final : public QAbstractNativeEventFilter {
  public:
    // True keeps the event from Qt, false lets it go on. Without a listener everything goes on.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !listener) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events another client sent; without it the rest is the event's
        // type.
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) {
            return false;
        }
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        // A grab made on the root reports its events with the root as the event window.
        if (key->event != key->root) {
            return false;  // a key of one of the program's own windows
        }
        if (kind == XCB_KEY_RELEASE) {
            // Kept for the test of the next press. A held key sends a release at 5000 and a press
            // at 5000, which is dropped; pressing it anew at 5200 differs from the 5000 kept and
            // reaches the listener.
            released[key->detail] = key->time;
            return true;
        }
        // X repeats a held key as a release and a press of the same time.
        if (released[key->detail] == key->time) {
            return true;
        }
        // Caps Lock, Num Lock and the mouse buttons also show in the state. Masked out, they leave
        // the listener the same modifiers whichever lock variant of the grab matched.
        constexpr std::uint16_t held =
            keymask::SHIFT | keymask::CONTROL | keymask::ALT | keymask::SUPER;
        // A copy is run, so the listener may set another one, or none, during its own call.
        const auto run = listener;
        run(key->detail, static_cast<std::uint16_t>(key->state & held));
        return true;
    }
    std::function<void(std::uint8_t, std::uint16_t)> listener;
    // The time of the last release by keycode, zero before the first one. A keycode is one byte,
    // so 256 places hold them all.
    std::array<xcb_timestamp_t, 256> released{};
};

// The one filter, installed once the application exists.
KeyFilter& key_filter() {
    // Never deleted, so a reference to it stays good through the end of the program.
    static KeyFilter* filter = new KeyFilter;
    static bool installed = false;
    // Tried again at each call until there is an application. A listener may therefore be set
    // earlier: it is kept in the filter and heard once a later call installs it.
    if (!installed) {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->installNativeEventFilter(filter);
            installed = true;
        }
    }
    return *filter;
}

// The pointer's raw events on the root windows, passed on and kept from Qt,
// which does not ask for them.
class PointerFilter final : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !listener) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // XInput events have no type number of their own: they come as generic events and are told
        // apart by the extension's opcode and event_type.
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC) {
            return false;
        }
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (generic->extension != opcode) {
            return false;
        }
        // Read only for presses and releases, where detail is the number of the button.
        const auto button = [event] {
            return reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event)->detail;
        };
        // Copied for the same reason as in KeyFilter: the call may replace the listener.
        const auto run = listener;
        switch (generic->event_type) {
            case XCB_INPUT_RAW_MOTION:
                run(PointerEvent::Moved, 0);
                return true;
            case XCB_INPUT_RAW_BUTTON_PRESS:
                run(PointerEvent::Pressed, button());
                return true;
            case XCB_INPUT_RAW_BUTTON_RELEASE:
                run(PointerEvent::Released, button());
                return true;
            // Other XInput events are Qt's own and must reach it.
            default:
                return false;
        }
    }
    std::function<void(PointerEvent, std::uint32_t)> listener;
    // Given by the server at run time; start_hearing sets it before the filter is installed.
    std::uint8_t opcode = 0;
};

// Raw events are sent to the root window of the screen the pointer is on.
std::vector<xcb_window_t> roots_of(xcb_connection_t* c) {
    std::vector<xcb_window_t> roots;
    // The iterator counts down the screens left in rem, so a setup without screens gives an empty
    // list.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it)) {
        roots.push_back(it.data->root);
    }
    return roots;
}

// The raw events asked of every root for the master pointer (Qt's own
// choices on the roots are for all devices, which this leaves alone).
struct RawMask {
    // The request is a header followed directly by its mask words, here one. The bits must
    // therefore stay the next member: the server is sent &head and reads on into them.
    xcb_input_event_mask_t head{XCB_INPUT_DEVICE_ALL_MASTER, 1};
    std::uint32_t bits = 0;
};

// Buttons are asked for in both cases, because a new selection replaces the earlier one for the
// same device: leaving them out when motion goes off would end the presses too.
RawMask raw_mask(bool motion) {
    RawMask mask;
    mask.bits =
        XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (motion) {
        mask.bits |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    }
    return mask;
}

// XInput 2.2 or later: raw events come during other programs' grabs too.
bool xinput_2_2(xcb_connection_t* c) {
    // xcb keeps this reply for the connection, so it is not freed, unlike the version reply below.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (extension == nullptr || extension->present == 0) {
        return false;
    }
    // Never below what Qt announced on the same connection, which the server refuses.
    auto* version =
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 4), nullptr);
    if (version == nullptr) {
        return false;
    }
    // 2.1 fails; 2.2, 2.4 and 3.0 pass.
    const bool recent =
        version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 2);
    std::free(version);
    return recent;
}

// Gives true only when the server takes the selection on every root. The filter is installed last,
// so it never runs without its opcode.
bool start_hearing(PointerFilter& filter) {
    xcb_connection_t* c = connection();
    if (c == nullptr || !xinput_2_2(c)) {
        return false;
    }
    const RawMask mask = raw_mask(true);
    bool selected = true;
    for (xcb_window_t root : roots_of(c)) {
        // Waits for the server's verdict; null means the request was accepted.
        if (xcb_generic_error_t* error =
                xcb_request_check(c, xcb_input_xi_select_events_checked(c, root, 1, &mask.head))) {
            selected = false;
            std::free(error);
        }
    }
    if (!selected) {
        return false;
    }
    filter.opcode = xcb_get_extension_data(c, &xcb_input_id)->major_opcode;
    // An application surely exists here, since connection() gives null without one.
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    return true;
}

}  // namespace

bool available() {
    return connection() != nullptr;
}

// Puts the window on all desktops, above others, and out of the taskbar and pager.
void dress(QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    // winId() creates the native window when there is none yet, so this works before the first
    // show.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t net_state = atom(c, "_NET_WM_STATE");
    // The order counts: the messages below send the list in pairs by index.
    const std::vector<xcb_atom_t> states = {
        atom(c, "_NET_WM_STATE_STICKY"), atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
        atom(c, "_NET_WM_STATE_SKIP_PAGER"), atom(c, "_NET_WM_STATE_ABOVE")};
    const xcb_atom_t desktop = atom(c, "_NET_WM_DESKTOP");
    // The value the window manager specification reserves for every desktop at once.
    const std::uint32_t all_desktops = 0xFFFFFFFF;
    if (mapped(c, id)) {
        // _NET_WM_STATE_ADD, two states a message, source: an application.
        send_to_root(c, id, net_state, {1, states[0], states[1], 1, 0});
        send_to_root(c, id, net_state, {1, states[2], states[3], 1, 0});
        send_to_root(c, id, desktop, {all_desktops, 1, 0, 0, 0});
    } else {
        // Nothing manages the window yet; the window manager reads both properties when the window
        // is mapped.
        add_states(c, id, net_state, states);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &all_desktops);
    }
    xcb_flush(c);
}

// Changes the one state and leaves the others. A mapped window asks the window manager; for an
// unmapped one the property is edited, which it reads at mapping.
void set_above(QWindow& window, bool above) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t net_state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t state = atom(c, "_NET_WM_STATE_ABOVE");
    if (mapped(c, id)) {
        // _NET_WM_STATE_ADD or _REMOVE, one state, source: an application.
        send_to_root(c, id, net_state, {above ? 1u : 0u, state, 0, 1, 0});
    } else if (above) {
        add_states(c, id, net_state, {state});
    } else {
        // add_states can only add, so the list is read, stripped of the one atom and written back,
        // even when that leaves it empty.
        std::vector<xcb_atom_t> list;
        auto* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, net_state, XCB_ATOM_ATOM, 0, 64), nullptr);
        if (reply != nullptr) {
            const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            list.assign(held, held + xcb_get_property_value_length(reply) / 4);
            std::free(reply);
        }
        std::erase(list, state);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, net_state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(list.size()), list.data());
    }
    xcb_flush(c);
}

// Asks the server, not Qt, whose view of the focus can differ during a keyboard grab. Only the
// window's own id counts: focus on a child window, on none or following the pointer gives false.
bool has_keyboard(const QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return false;
    }
    auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (reply == nullptr) {
        return false;
    }
    const bool held = reply->focus == static_cast<xcb_window_t>(window.winId());
    std::free(reply);
    return held;
}

// Limits where the window takes the pointer; elsewhere clicks fall through to what lies below. An
// empty list, or one with only empty boxes, lets all of them through.
void set_input_region(QWindow& window, const std::vector<Box>& boxes) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    // Boxes come in Qt's logical points, the server counts in pixels.
    const double scale = window.devicePixelRatio() > 0 ? window.devicePixelRatio() : 1.0;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(boxes.size());
    for (const Box& box : boxes) {
        if (box.width <= 0 || box.height <= 0) {
            continue;
        }
        // Edges are rounded outward, so no part of a box is lost. At scale 1.5 a box at x = 1, 3
        // wide, spans 1.5 to 6 and becomes x0 = 1, x1 = 6, a width of 5. Rounding the width by
        // itself could miss the far edge.
        const auto x0 = static_cast<long>(std::floor(box.x * scale));
        const auto y0 = static_cast<long>(std::floor(box.y * scale));
        const auto x1 = static_cast<long>(std::ceil((box.x + box.width) * scale));
        const auto y1 = static_cast<long>(std::ceil((box.y + box.height) * scale));
        rects.push_back({static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0),
                         static_cast<std::uint16_t>(x1 - x0), static_cast<std::uint16_t>(y1 - y0)});
    }
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         static_cast<xcb_window_t>(window.winId()), 0, 0,
                         static_cast<std::uint32_t>(rects.size()), rects.data());
    xcb_flush(c);
}

// A running tray holds this selection, so no owner means that icons have nowhere to go on the
// first screen.
bool system_tray_owned() {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return false;
    }
    auto* owner = xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, atom(c, "_NET_SYSTEM_TRAY_S0")), nullptr);
    if (owner == nullptr) {
        return false;
    }
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

// Asks in order of cost: the known button state, then the pointer, then the drag selection. The
// button matters because a program may still own the selection after its drag has ended.
bool foreign_drag() {
    if (cursor::buttons_up()) {
        return false;  // the pointer's events say no button is down: nothing to ask
    }
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return false;
    }
    auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, root_of(c)), nullptr);
    if (pointer == nullptr) {
        return false;
    }
    constexpr std::uint16_t any_button = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                         XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
    // Only the first button counts as dragging, while the cursor module is told whether any of the
    // five is down.
    const bool pressed = (pointer->mask & XCB_BUTTON_MASK_1) != 0;
    cursor::saw_buttons((pointer->mask & any_button) != 0);
    std::free(pointer);
    if (!pressed) {
        return false;
    }
    // Asked once: an atom keeps its value as long as the server runs.
    static const xcb_atom_t selection = atom(c, "XdndSelection");
    auto* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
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
        // The handle is tested first because winId() would create a native window for one that has
        // none.
        if (window->handle() != nullptr && static_cast<xcb_window_t>(window->winId()) == by) {
            return false;
        }
    }
    return true;
}

// Each call replaces the listener; an empty one lets the events go on to Qt. On false the listener
// is dropped and nothing will be heard.
bool hear_pointer(std::function<void(PointerEvent, std::uint32_t)> listener) {
    static auto* filter = new PointerFilter;  // lives as long as the application's filters
    // Decided by the first call and kept, so that call must come when the application and its
    // connection exist.
    static const bool hearing = start_hearing(*filter);
    if (hearing) {
        filter->listener = std::move(listener);
    }
    return hearing;
}

// Switches only the motion events; presses and releases go on. It does not look for XInput itself,
// so hear_pointer must have given true before.
void hear_motion(bool on) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const RawMask mask = raw_mask(on);
    for (xcb_window_t root : roots_of(c)) {
        xcb_input_xi_select_events(c, root, 1, &mask.head);
    }
    xcb_flush(c);
}

void raise(QWindow& window) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        window.raise();
        return;
    }
    // Puts the window on top of its siblings without asking for the keyboard.
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()), XCB_CONFIG_WINDOW_STACK_MODE,
                         &above);
    xcb_flush(c);
}

// --- the pointer held still ----------------------------------------------

std::unique_ptr<Confinement> Confinement::at(int x, int y) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return nullptr;
    }
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t override_redirect = 1;
    // One pixel large and input-only, the window shows nothing on screen. Override-redirect keeps
    // the window manager from framing or placing it, so it sits exactly at x, y.
    xcb_create_window(c, 0, window, root_of(c), static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &override_redirect);
    // Has to come before the grab: the server refuses to confine the pointer to a window that is
    // not viewable.
    xcb_map_window(c, window);
    // Confined to the window, the pointer is brought into it and the mouse
    // cannot take it out; its presses come to the window meanwhile.
    auto* reply = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, window, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, window,
                         XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    // No reply and a refusing status both mean no hold, and the caller gets null.
    const bool held = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (!held) {
        // Another program holds the pointer (a menu, a drag): no hold.
        xcb_destroy_window(c, window);
        xcb_flush(c);
        return nullptr;
    }
    return std::unique_ptr<Confinement>(new Confinement(window, x, y));
}

// The hold lasts as long as this object. Without a connection there is no grab left to give back.
Confinement::~Confinement() {
    if (xcb_connection_t* c = connection()) {
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
        xcb_destroy_window(c, window_);
        // A round trip: the pointer is free once this returns, before the
        // next move of the mouse (which another client may send).
        std::free(xcb_query_pointer_reply(c, xcb_query_pointer(c, root_of(c)), nullptr));
    }
}

void Confinement::move(int x, int y) {
    // x_ and y_ are the place last sent, so a repeated position costs no request.
    if (x == x_ && y == y_) {
        return;
    }
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    // The server keeps a confined pointer inside its window as it moves.
    const std::array<std::uint32_t, 2> place{static_cast<std::uint32_t>(x),
                                             static_cast<std::uint32_t>(y)};
    // The values must follow the order of the mask bits, x before y. Negative positions survive
    // the unsigned cast, since the server reads the low 16 bits as signed.
    xcb_configure_window(c, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
    xcb_flush(c);
    x_ = x;
    y_ = y;
}

}  // namespace quenlo::ui::x11

namespace quenlo::ui::x11 {

// Grabs the key in all four lock variants or not at all, so a shortcut never works only while Caps
// Lock is off. The Grab returned is what ungrab_key needs to give it back.
std::expected<Grab, GrabFailure> grab_key(std::uint32_t keysym, std::uint16_t modifiers) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return std::unexpected(GrabFailure::NoDisplay);
    }
    const std::vector<xcb_keycode_t> codes = keycodes_of(c, keysym);
    if (codes.empty()) {
        return std::unexpected(GrabFailure::NoKey);
    }
    // Makes sure the filter is installed before the first press can arrive.
    key_filter();
    // Only the lowest keycode is grabbed when several keys carry the symbol.
    const Grab grab{codes.front(), modifiers};
    const xcb_window_t root = root_of(c);
    const auto masks = variants(modifiers, num_lock_mask(c));
    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint16_t mask : masks) {
        // All four requests go out before any answer is awaited, so they share a round trip.
        cookies.push_back(xcb_grab_key_checked(c, 1, root, mask, grab.keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    bool held = false;
    for (const xcb_void_cookie_t& cookie : cookies) {
        // Every answer is read, also after a first refusal, so that each error is freed.
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            held = true;
            std::free(error);
        }
    }
    if (held) {
        // Giving back a variant another program holds changes nothing of its grab.
        ungrab_key(grab);
        return std::unexpected(GrabFailure::Held);
    }
    return grab;
}

void ungrab_key(const Grab& grab) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return;
    }
    const xcb_window_t root = root_of(c);
    // Waiting for the server's answer means the key is free for another
    // program (or a new binding) the moment this returns.
    std::vector<xcb_void_cookie_t> cookies;
    // The same four variants grab_key took; one left out would stay grabbed.
    for (std::uint16_t mask : variants(grab.modifiers, num_lock_mask(c))) {
        cookies.push_back(xcb_ungrab_key_checked(c, grab.keycode, root, mask));
    }
    for (const xcb_void_cookie_t& cookie : cookies) {
        // Null on success, which free accepts. An error is dropped, as there is nothing left to
        // undo.
        std::free(xcb_request_check(c, cookie));
    }
}

// May be called before or after grab_key. Until a listener is set, the grabbed presses go on to
// Qt.
void on_grabbed_key(std::function<void(std::uint8_t, std::uint16_t)> listener) {
    key_filter().listener = std::move(listener);
}

namespace {

// The longest drag property read, bytes.
constexpr std::uint32_t longest_drag_text = 4096;

// The window that holds the drag selection, in this program or another; none when nobody does.
xcb_window_t drag_source(xcb_connection_t* c) {
    const xcb_atom_t selection = atom(c, "XdndSelection");
    auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    if (reply == nullptr) {
        return XCB_WINDOW_NONE;
    }
    const xcb_window_t owner = reply->owner;
    std::free(reply);
    return owner;
}

}  // namespace

// Reads a property from the window of the drag's source. An absent property gives none, an empty
// one an empty string.
std::optional<std::string> drag_source_text(const char* property) {
    xcb_connection_t* c = connection();
    if (c == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t source = drag_source(c);
    if (source == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    // The length is counted in units of four bytes: 4096 / 4 = 1024. Longer text is cut at 4096
    // bytes.
    auto* reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, source, atom(c, property), XCB_GET_PROPERTY_TYPE_ANY, 0,
                         longest_drag_text / 4),
        nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    // Only bytes are text; a property of 16 or 32 bit items, such as a list of atoms, gives none.
    if (reply->type != XCB_ATOM_NONE && reply->format == 8) {
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
        text = std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return text;
}

// Has the same limit as the reading side, so what is written here can be read back whole: 4096
// bytes pass, 4097 are refused.
bool set_drag_source_text(const char* property, std::string_view text) {
    xcb_connection_t* c = connection();
    if (c == nullptr || text.size() > longest_drag_text) {
        return false;
    }
    const xcb_window_t source = drag_source(c);
    if (source == XCB_WINDOW_NONE) {
        return false;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, source, atom(c, property), atom(c, "text/plain"),
                        8, static_cast<std::uint32_t>(text.size()), text.data());
    xcb_flush(c);
    // Says that the request was sent; the server's verdict is not awaited.
    return true;
}

}  // namespace quenlo::ui::x11
