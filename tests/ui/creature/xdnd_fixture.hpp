#pragma once
// Another program dragging something onto a window over XDND, on an X
// connection of its own: it offers types, gives each one's bytes when the
// drop asks for them (on a thread of its own, since the drop waits for them
// on the main thread) and hears whether the drop was taken. One that leaves
// at its drop, as a short-lived program does once its drag has returned,
// gives nothing more and closes its connection as the drop is sent.

#include <xcb/xcb.h>

#include <QPoint>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quenlo::test_support {

class XdndSource {
  public:
    // What the source gives for a type asked of it (on its own thread):
    // the bytes, or none to refuse.
    using Give = std::function<std::optional<std::string>(XdndSource&)>;
    struct Offer {
        std::string type;
        Give give;
    };
    // A type given as these bytes.
    [[nodiscard]] static Offer bytes(std::string type, std::string given);

    explicit XdndSource(std::vector<Offer> offers);
    ~XdndSource();
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;

    [[nodiscard]] bool ready() const { return window_ != 0; }

    // A property of the source's own window as text, and setting one (a
    // direct save's file name, the address the drop tells it).
    [[nodiscard]] std::string property(const char* name);
    void set_property(const char* name, const char* type, std::string_view value);

    // The topmost shown window that takes drops at a point of the screen
    // (Qt's global coordinates); 0 when there is none.
    [[nodiscard]] xcb_window_t target_at(QPoint at);

    enum class After : bool { Stays, Leaves };
    // Drags over `target` to the point (Qt's global coordinates), waits for
    // the target's answer and drops there when it takes the drag; no drop
    // when it refuses or never answers.
    void drop_on(xcb_window_t target, QPoint at, After after = After::Stays);
    // Whether the target said it takes the drag.
    [[nodiscard]] bool accepted() const { return accepted_; }
    // Waits up to `wait_ms` for the target to finish the drop: whether it
    // took it, none when it never said.
    [[nodiscard]] std::optional<bool> finished(int wait_ms);

  private:
    xcb_atom_t atom(const char* name);
    void send(xcb_window_t to, const char* type, const std::vector<std::uint32_t>& data);
    void answer();
    void stop();

    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
    std::vector<Offer> offers_;
    std::vector<xcb_atom_t> types_;
    std::thread thread_;
    std::atomic<bool> muted_{false};
    std::atomic<bool> answered_{false};  // the target answered the last position
    std::atomic<bool> accepted_{false};
    std::atomic<int> finished_{-1};  // -1 not yet, 0 refused, 1 taken
};

}  // namespace quenlo::test_support
