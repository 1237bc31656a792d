/*
 * Acts as a second X program beside the one under test, over its own xcb connection. It fakes
 * keys, buttons and motion through the XTEST extension, warps the pointer, grabs keys, and can
 * open a window that counts the presses it gets. The input methods end in sync(), so when they
 * return the server has handled the request, though the program under test may not yet have read
 * its events. Everything but construction and destruction needs a working connection.
 */
#include "x11_fixture.hpp"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "test_support/wait_until.hpp"

namespace quenlo::test_support {

// xcb_connect gives back an object even when it fails, and that object must still be released.
// Only a connection without an error is kept in connection_.
OtherClient::OtherClient() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
}

OtherClient::~OtherClient() {
    if (connection_ != nullptr && window_ != 0) {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

// The server's reply is a flat table with keysyms_per_keycode entries for each keycode, starting
// at the lowest. With 7 entries per keycode and a lowest keycode of 8, index 15 is in row 2, so
// keycode 10. A match in any column counts, so a shifted symbol gives its key but not the Shift it
// needs. The result is 0 when no key carries the symbol.
std::uint8_t OtherClient::keycode(std::uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_keycode_t first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    auto* reply = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr);
    std::uint8_t found = 0;
    if (reply != nullptr) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        for (int k = 0; k < count && found == 0; ++k) {
            for (int i = 0; i < reply->keysyms_per_keycode; ++i) {
                if (syms[k * reply->keysyms_per_keycode + i] == keysym) {
                    found = static_cast<std::uint8_t>(first + k);
                    break;
                }
            }
        }
        std::free(reply);
    }
    return found;
}

namespace {
xcb_window_t root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}
}  // namespace

// The checked request waits for the server's verdict. No error means the grab is held; an error,
// such as another client already holding the same key and modifiers, gives false.
bool OtherClient::grab(std::uint32_t keysym, std::uint16_t modifiers) {
    const auto cookie =
        xcb_grab_key_checked(connection_, 1, root(connection_), modifiers, keycode(keysym),
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
    std::free(error);
    return error == nullptr;
}

void OtherClient::ungrab(std::uint32_t keysym, std::uint16_t modifiers) {
    xcb_ungrab_key(connection_, keycode(keysym), root(connection_), modifiers);
    xcb_flush(connection_);
}

// The focus itself is of no interest. The server handles a connection's requests in order, so once
// this reply is here, all earlier requests have been handled.
void OtherClient::sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Keys go down in the order given and come up in reverse, so modifiers belong first: Control then
// C presses Control, C and releases C, Control. Separate presses of one key need separate calls.
void OtherClient::type(const std::vector<std::uint32_t>& keysyms, int held_ms) {
    for (std::uint32_t sym : keysyms) {
        const std::uint8_t code = keycode(sym);
        // X tells a held key's repeats by a release and a press of one time
        // (in milliseconds): a key pressed again waits for the server's
        // clock to move on, as any hand's would.
        const auto again = released_[code] + std::chrono::milliseconds(2);
        if (const auto now = std::chrono::steady_clock::now(); now < again) {
            std::this_thread::sleep_for(again - now);
        }
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // The presses must have reached the server before the hold is timed, or it would come out
    // shorter than held_ms.
    sync();
    if (held_ms > 0) {
        QTest::qWait(held_ms);  // a hold is a time by its nature
    }
    for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it) {
        const std::uint8_t code = keycode(*it);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        released_[code] = std::chrono::steady_clock::now();
    }
    sync();
}

// The detail value 0 makes the coordinates absolute on the root window rather than relative to the
// pointer.
void OtherClient::move(QPoint at) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(connection_),
                        static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0);
    sync();
}

// Moves the pointer by a core request instead of faked device input, so readers that rely on raw
// motion events are not told of it.
void OtherClient::warp(QPoint at) {
    xcb_warp_pointer(connection_, XCB_NONE, root(connection_), 0, 0, 0, 0,
                     static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()));
    sync();
}

void OtherClient::press(std::uint8_t button) {
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void OtherClient::release(std::uint8_t button) {
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    sync();
}

void OtherClient::click(QPoint at, std::uint8_t button) {
    move(at);
    press(button);
    release(button);
}

void OtherClient::open_window(QRect at) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    // The values must stand in the order of their mask bits, lowest first: background, override
    // redirect, event mask. Override redirect keeps a window manager from placing or framing the
    // window, so it opens exactly at the given rectangle.
    const std::uint32_t values[] = {screen->white_pixel, 1,
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root,
                      static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                      static_cast<std::uint16_t>(at.width()),
                      static_cast<std::uint16_t>(at.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
    // It stands above the others once its first exposure comes.
    bool exposed = false;
    (void)QTest::qWaitFor(
        [&] {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                // The top bit only marks events sent by another client and is masked off before
                // comparing types.
                const std::uint8_t type = event->response_type & 0x7F;
                exposed = exposed || type == XCB_EXPOSE;
                // This loop takes events off the queue for good, so presses met while waiting for
                // the exposure are counted here or presses_seen() would miss them.
                presses_ += type == XCB_BUTTON_PRESS ? 1 : 0;
                std::free(event);
            }
            return exposed;
        },
        PATIENCE_MS);
}

// The count is a running total and is not reset by reading. Only events that have already arrived
// are taken; it does not wait for more.
int OtherClient::presses_seen() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_BUTTON_PRESS) {
            ++presses_;
        }
        std::free(event);
    }
    return presses_;
}

// Looks for the process id in the _NET_WM_PID property of the root's direct children; windows
// nested deeper are not searched.
bool OtherClient::has_window_of(std::int64_t pid) {
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* interned = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
    if (interned == nullptr) {
        return false;
    }
    const xcb_atom_t pid_atom = interned->atom;
    std::free(interned);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr);
    if (tree == nullptr) {
        return false;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    // All the requests go out before the first reply is read, so many windows cost about one round
    // trip instead of one each.
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        asked.push_back(
            xcb_get_property(connection_, 0, children[i], pid_atom, XCB_ATOM_CARDINAL, 0, 1));
    }
    // The children pointer leads into this reply, so it can be freed only after the last request
    // is built.
    std::free(tree);
    bool found = false;
    // The loop runs on after a match because each cookie has a reply that must be collected and
    // freed.
    for (const xcb_get_property_cookie_t& cookie : asked) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        // A window closed in the meantime gives no reply, and one without the property gives
        // length 0. Only a value of exactly 4 bytes is read as an id.
        if (reply != nullptr && xcb_get_property_value_length(reply) == 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(reply)) == pid) {
            found = true;
        }
        std::free(reply);
    }
    return found;
}

}  // namespace quenlo::test_support
