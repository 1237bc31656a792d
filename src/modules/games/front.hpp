#pragma once
// Which app is in front, and whether it counts as a game by itself: its
// desktop entry lists it among games, or it lives in a Steam library folder.
// Read from the window manager's active window (`platform::front_window`),
// its process and the desktop's entries, which stand for the app's identity
// on Linux. Each thread keeps the record of the last process it read, so a
// read while the same process stays in front costs two X round trips. The
// apps and clipboard modules read the front app here too.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_entries.hpp"
#include "platform/front_window.hpp"

namespace quenlo::modules::games::front {

// Why an app counts as a game by itself.
enum class Why : std::uint8_t {
    Says,   // its desktop entry lists it in "Game", or it asked GameMode for its settings
    Steam,  // it lies under a Steam library's "/steamapps/common/" folder
};

struct Front {
    std::string id;    // its desktop id without ".desktop"; else its program's name
    std::string name;  // the name its entry gives, else its window class; may be empty
    std::optional<std::string> path;  // its program (the process's executable)
    int pid = 0;                      // 0 when the window names no process
    bool has_bundle_id = false;       // `id` is a desktop id
    std::optional<Why> why;
    bool player = false;  // its entry lists it as a video player ("Video" and "Player")

    friend bool operator==(const Front&, const Front&) = default;
};

// What the desktop tells of the front window and its process.
struct Facts {
    platform::front_window::Window window;
    std::optional<std::string> executable;  // the target of /proc/<pid>/exe
    std::optional<std::string> group_app;   // the app id of the process's control group
};

// The entry an app's facts point to: the toolkit's app ids, then the app id
// of the control group, then the window class, then the program's name.
[[nodiscard]] const platform::desktop_entries::Entry* entry_of(
    const Facts& facts, const platform::desktop_entries::Index& index);

// The record of the facts; none when they name neither an entry, nor a
// program, nor a window class.
[[nodiscard]] std::optional<Front> classify(const Facts& facts,
                                            const platform::desktop_entries::Index& index);

// Whether a program's path lies in a Steam library (ASCII case ignored).
[[nodiscard]] bool in_steam(std::string_view path);

// The app in front now; none without a window manager that tells it, for a
// surface of the desktop itself, or when nothing names the app. Any thread:
// each keeps its own connection, entries and last record.
[[nodiscard]] std::optional<Front> read();

// The id of the app in front (its desktop id, else its program's name);
// none when no app is in front. Any thread.
[[nodiscard]] std::optional<std::string> frontmost();

// Whether the id is one of the desktop's own surfaces that come to the front
// without the user switching apps (exact).
[[nodiscard]] bool passing(std::string_view id);

// How the modules read the front app (none in safe boot): the newest
// reading, which the source keeps, so that a steady front costs no copy.
using Source = std::function<const std::optional<Front>&()>;

}  // namespace quenlo::modules::games::front
