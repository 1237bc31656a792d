#pragma once
// The X11 pieces Qt does not offer: desktop hints (EWMH), the input shape
// that lets clicks pass through a window, and restacking. Each does nothing
// off X11 (the offscreen platform, Wayland without XWayland).

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWindow;

namespace quenlo::ui::x11 {

// Whether the application talks to an X server.
[[nodiscard]] bool available();

// Sticky on every workspace, no taskbar or pager entry, above the others:
// the _NET_WM_STATE and _NET_WM_DESKTOP hints, set on the unmapped window
// and asked of the window manager once it is mapped.
void dress(QWindow& window);

// Keeps the window above the others (_NET_WM_STATE_ABOVE), or lets it stack
// as a normal window, on the mapped or unmapped window.
void set_above(QWindow& window, bool above);

// A rectangle of the window, in its own device-independent pixels (top-left
// origin).
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// Limits where the window takes the pointer to these rectangles; empty:
// nowhere, every click reaches the window below. The drawn image is not
// clipped.
void set_input_region(QWindow& window, const std::vector<Box>& boxes);

// Whether the X server gives the keyboard to the window now; false off X11.
[[nodiscard]] bool has_keyboard(const QWindow& window);

// Whether another program is dragging something now: it owns the drag
// selection and the first mouse button is down.
[[nodiscard]] bool foreign_drag();

// The pointer's raw events (XInput 2.2 on the root windows), whichever window
// the pointer is over.
enum class PointerEvent : std::uint8_t { Moved, Pressed, Released };
// Starts hearing them, moves included: `listener` hears each event with its
// physical button (0 for a move), replacing an earlier listener. False where
// none can come (not on X11, no XInput 2.2, no libxcb-xinput).
[[nodiscard]] bool hear_pointer(std::function<void(PointerEvent, std::uint32_t button)> listener);
// Whether moves are heard; presses and releases always are.
void hear_motion(bool on);

// Whether a system tray (XEmbed) owns the first screen's tray selection.
[[nodiscard]] bool system_tray_owned();

// The pointer held at one pixel of the screen (X pixels, top-left origin):
// an active pointer grab confined to a one-pixel window there, so the mouse
// cannot move it. Dropping it lets the pointer go.
class Confinement {
  public:
    // None off X11 or when another program holds the pointer.
    [[nodiscard]] static std::unique_ptr<Confinement> at(int x, int y);
    ~Confinement();
    Confinement(const Confinement&) = delete;
    Confinement& operator=(const Confinement&) = delete;

    // Holds it at another pixel: the pointer goes along.
    void move(int x, int y);

  private:
    Confinement(std::uint32_t window, int x, int y) : window_(window), x_(x), y_(y) {}
    std::uint32_t window_;
    int x_;
    int y_;
};

// Puts the window above all its siblings.
void raise(QWindow& window);

// Modifier masks of key events: Alt is Mod1, Super Mod4.
namespace keymask {
inline constexpr std::uint16_t SHIFT = 0x01;
inline constexpr std::uint16_t CONTROL = 0x04;
inline constexpr std::uint16_t ALT = 0x08;
inline constexpr std::uint16_t SUPER = 0x40;
}  // namespace keymask

// A key grabbed on the root window: the whole desktop's presses of it come here.
struct Grab {
    std::uint8_t keycode = 0;
    std::uint16_t modifiers = 0;
    friend bool operator==(const Grab&, const Grab&) = default;
};
enum class GrabFailure : std::uint8_t {
    NoDisplay,  // not on X11
    NoKey,      // the keyboard has no key for the symbol
    Held,       // another program holds the combination (BadAccess)
};
// Grabs the key of the symbol with exactly these modifiers, also with Caps
// Lock and Num Lock on; when another program holds one of the variants, the
// others are given back and the answer is Held.
[[nodiscard]] std::expected<Grab, GrabFailure> grab_key(std::uint32_t keysym,
                                                        std::uint16_t modifiers);
void ungrab_key(const Grab& grab);
// Who hears the presses of grabbed keys: the keycode and the modifiers held
// (lock keys left out); a key's auto-repeat is not passed on. Replaces the
// earlier listener; an empty one stops listening.
void on_grabbed_key(std::function<void(std::uint8_t keycode, std::uint16_t modifiers)> listener);

// The window of the XDND drag under way (the owner of "XdndSelection"):
// one of its text properties, none when no drag runs, there is no X11 or
// the property is not there; and setting one, false when it cannot be.
[[nodiscard]] std::optional<std::string> drag_source_text(const char* property);
bool set_drag_source_text(const char* property, std::string_view text);

}  // namespace quenlo::ui::x11
