/*
 * Wraps one xcb connection that a Display owns alone: opening connects and finds the screen,
 * moving hands the connection on, and the destructor closes it. Each request waits for its reply,
 * copies what it needs out of it and frees it, so no caller holds xcb memory from a reply. Atoms
 * are remembered per Display.
 */
#include "platform/x_display.hpp"

#include <cstdlib>
#include <cstring>

namespace quenlo::platform::x {

std::vector<std::uint32_t> Property::words() const {
    std::vector<std::uint32_t> out;
    if (format != 32)
        return out;
    // Whole items only: 10 bytes give 2 words and the last 2 bytes are dropped.
    out.resize(bytes.size() / 4);
    // An empty property has no storage to copy from or to.
    if (!out.empty())
        std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

std::expected<Display, std::string> Display::open(const char* name) {
    if (name == nullptr)
        name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return std::unexpected(std::string("no X display"));
    Display display;
    int screen_number = 0;
    // xcb_connect returns an object even on failure, and it must be disconnected too. Since
    // `display` already owns it, the error returns below close it through the destructor.
    display.xcb_ = xcb_connect(name, &screen_number);
    if (xcb_connection_has_error(display.xcb_) != 0)
        return std::unexpected(std::string("the X display cannot be reached"));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display.xcb_));
    // The setup lists screens in order, so the default screen's number is the count of steps to
    // take. Running out of screens leaves rem at 0, which the check below catches.
    for (int i = 0; i < screen_number && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::unexpected(std::string("the X display has no such screen"));
    // Points into the setup data held by the connection, so it is valid only until the disconnect;
    // a move keeps it valid because the connection itself stays the same.
    display.screen_ = screens.data;
    display.root_ = screens.data->root;
    return display;
}

Display::Display(Display&& other) noexcept
    : xcb_(other.xcb_),
      root_(other.root_),
      screen_(other.screen_),
      atoms_(std::move(other.atoms_)) {
    // Leaves the source without a connection, so that only one destructor disconnects.
    other.xcb_ = nullptr;
}

Display& Display::operator=(Display&& other) noexcept {
    if (this != &other) {
        // The old connection has to be closed before its pointer is overwritten.
        if (xcb_ != nullptr)
            xcb_disconnect(xcb_);
        xcb_ = other.xcb_;
        root_ = other.root_;
        screen_ = other.screen_;
        atoms_ = std::move(other.atoms_);
        other.xcb_ = nullptr;
    }
    return *this;
}

Display::~Display() {
    if (xcb_ != nullptr)
        xcb_disconnect(xcb_);
}

bool Display::broken() const {
    return xcb_ == nullptr || xcb_connection_has_error(xcb_) != 0;
}

xcb_atom_t Display::atom(std::string_view name) {
    const std::string key(name);
    if (const auto found = atoms_.find(key); found != atoms_.end())
        return found->second;
    // The 0 means "not only if it exists", so the server creates a missing atom.
    const auto cookie =
        xcb_intern_atom(xcb_, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(xcb_, cookie, nullptr);
    // A failed request is not cached, so the next ask goes to the server again.
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    atoms_.emplace(key, atom);
    return atom;
}

std::optional<std::string> Display::name_of(xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(xcb_, xcb_get_atom_name(xcb_, atom), nullptr);
    if (reply == nullptr)
        return std::nullopt;
    std::string name(xcb_get_atom_name_name(reply),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
    std::free(reply);
    return name;
}

std::optional<Property> Display::property(xcb_window_t window, xcb_atom_t property,
                                          std::uint32_t most, bool remove) {
    if (window == 0 || property == XCB_ATOM_NONE)
        return std::nullopt;
    // The length is counted in 4-byte units, rounded up: `most` of 10 asks for 3 units, or 12
    // bytes. With `remove`, the server deletes the property only when this reply reaches its end.
    const auto cookie = xcb_get_property(xcb_, remove ? 1 : 0, window, property,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, (most + 3) / 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb_, cookie, nullptr);
    if (reply == nullptr)
        return std::nullopt;
    std::optional<Property> out;
    // A reply of type None means the window lacks the property; one that exists but is empty still
    // gives a Property, with no bytes.
    if (reply->type != XCB_ATOM_NONE) {
        const auto* value = static_cast<const char*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        out = Property{reply->type, reply->format, std::string(value, value + std::max(length, 0))};
    }
    std::free(reply);
    return out;
}

}  // namespace quenlo::platform::x
