#pragma once
// A window manager played by a test: it makes windows of this process,
// writes the EWMH properties on them and names one in the root window's
// _NET_ACTIVE_WINDOW, or none, as managers do when the last window closes.

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace quenlo::test_support {

class FakeManager {
  public:
    FakeManager() {
        xcb_ = xcb_connect(nullptr, nullptr);
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data;
    }
    ~FakeManager() {
        for (const xcb_window_t w : made_)
            xcb_destroy_window(xcb_, w);
        clear_active();
        xcb_disconnect(xcb_);
    }
    bool usable() const { return xcb_connection_has_error(xcb_) == 0 && screen_ != nullptr; }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            xcb_, xcb_intern_atom(xcb_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t out = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return out;
    }

    // A window of this process with a class and the states named.
    xcb_window_t window(const std::string& instance, const std::string& cls,
                        const std::vector<const char*>& states = {}, const char* type = nullptr) {
        const xcb_window_t w = xcb_generate_id(xcb_);
        xcb_create_window(xcb_, XCB_COPY_FROM_PARENT, w, screen_->root, 0, 0, 640, 480, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
        xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL,
                            32, 1, &pid);
        const std::string both = instance + '\0' + cls + '\0';
        xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(both.size()), both.data());
        std::vector<xcb_atom_t> atoms;
        for (const char* s : states)
            atoms.push_back(atom(s));
        xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
                            32, static_cast<std::uint32_t>(atoms.size()), atoms.data());
        if (type != nullptr) {
            const xcb_atom_t t = atom(type);
            xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, w, atom("_NET_WM_WINDOW_TYPE"),
                                XCB_ATOM_ATOM, 32, 1, &t);
        }
        made_.push_back(w);
        return w;
    }

    void activate(xcb_window_t w) {
        xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, screen_->root, atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &w);
        xcb_aux_sync();
    }
    // No window in front: the property says None.
    void activate_none() {
        const xcb_window_t none = XCB_WINDOW_NONE;
        xcb_change_property(xcb_, XCB_PROP_MODE_REPLACE, screen_->root, atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &none);
        xcb_aux_sync();
    }
    void clear_active() {
        xcb_delete_property(xcb_, screen_->root, atom("_NET_ACTIVE_WINDOW"));
        xcb_aux_sync();
    }

  private:
    // A round trip, so the server holds every change before the code reads.
    void xcb_aux_sync() {
        std::free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr));
    }

    xcb_connection_t* xcb_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    std::vector<xcb_window_t> made_;
};

}  // namespace quenlo::test_support
