#pragma once
// One thread's own connection to the X display, with the few requests the
// X11 sources share: atoms by name, window properties, atom names. Only the
// platform's X11 sources include this; what they offer above it keeps xcb
// out of the other headers.

#include <xcb/xcb.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quenlo::platform::x {

// The bytes of one window property as the server holds it.
struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::uint8_t format = 0;  // 8, 16 or 32 bits per item
    std::string bytes;        // items of `format` bits, in this machine's order

    // The items of a 32-bit property.
    [[nodiscard]] std::vector<std::uint32_t> words() const;
};

class Display {
  public:
    // The display named by `name`, else by DISPLAY; an error when there is none.
    [[nodiscard]] static std::expected<Display, std::string> open(const char* name = nullptr);

    Display(Display&& other) noexcept;
    Display& operator=(Display&& other) noexcept;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    xcb_connection_t* xcb() const { return xcb_; }
    xcb_window_t root() const { return root_; }
    const xcb_screen_t& screen() const { return *screen_; }
    // Whether the connection broke (the server went away).
    [[nodiscard]] bool broken() const;

    // The atom of a name, made when missing; kept after the first ask.
    xcb_atom_t atom(std::string_view name);
    // The name of an atom; none when the server does not know it.
    [[nodiscard]] std::optional<std::string> name_of(xcb_atom_t atom);

    // A whole property (any type), up to `most` bytes; none when the window
    // has none or is gone.
    [[nodiscard]] std::optional<Property> property(xcb_window_t window, xcb_atom_t property,
                                                   std::uint32_t most = 1u << 16,
                                                   bool remove = false);

  private:
    Display() = default;
    xcb_connection_t* xcb_ = nullptr;
    xcb_window_t root_ = 0;
    const xcb_screen_t* screen_ = nullptr;
    std::unordered_map<std::string, xcb_atom_t> atoms_;
};

}  // namespace quenlo::platform::x
