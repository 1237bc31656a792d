#pragma once
// A second X client for tests on a real display: it grabs keys as another
// program would, and presses keys and buttons through the XTEST extension
// as a user would.

#include <QPoint>
#include <QRect>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace quenlo::test_support {

class OtherClient {
  public:
    OtherClient();  // connects to $DISPLAY
    ~OtherClient();
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    [[nodiscard]] bool ready() const { return connection_ != nullptr; }
    // Grabs the key of the symbol on the root window with exactly these
    // modifiers; false when another client holds it.
    bool grab(std::uint32_t keysym, std::uint16_t modifiers);
    void ungrab(std::uint32_t keysym, std::uint16_t modifiers);
    // Each of these returns once the server has handled what it sent (the
    // program it went to may still have to answer it).
    // Presses the keys of the symbols in order, holds them down `held_ms`,
    // then releases them in reverse.
    void type(const std::vector<std::uint32_t>& keysyms, int held_ms = 0);
    // A click of the button (1 left, 3 right) at a point of Qt's global coordinates.
    void click(QPoint at, std::uint8_t button);
    void move(QPoint at);
    // Puts the pointer there as a program would, which sends no raw motion.
    void warp(QPoint at);
    // Holds a button down, or lets it go, where the pointer is.
    void press(std::uint8_t button);
    void release(std::uint8_t button);
    // A window of this program's own over the rectangle (Qt's global
    // coordinates), above the others, listening for presses; one at a time.
    // Returns once it is exposed.
    void open_window(QRect at);
    // How many presses its window has been given so far.
    [[nodiscard]] int presses_seen();
    // Whether the process has made a window of its own (mapped or not): a
    // top-level window whose _NET_WM_PID names it.
    [[nodiscard]] bool has_window_of(std::int64_t pid);

  private:
    // Waits for the server to handle every request sent so far.
    void sync();
    [[nodiscard]] std::uint8_t keycode(std::uint32_t keysym) const;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    int presses_ = 0;
    // When each key was last let go.
    std::array<std::chrono::steady_clock::time_point, 256> released_{};
};

// Key symbols the tests press.
inline constexpr std::uint32_t XK_SPACE = 0x20;
inline constexpr std::uint32_t XK_CONTROL_L = 0xffe3;
inline constexpr std::uint32_t XK_ALT_L = 0xffe9;
inline constexpr std::uint32_t XK_SHIFT_L = 0xffe1;
inline constexpr std::uint32_t XK_ESCAPE = 0xff1b;
inline constexpr std::uint32_t XK_DOWN = 0xff54;
inline constexpr std::uint32_t XK_RETURN = 0xff0d;

}  // namespace quenlo::test_support
