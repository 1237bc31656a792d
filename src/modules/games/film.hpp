#pragma once
// Whether the app in front shows a film: one of its windows fills a screen
// and the display is kept awake on its behalf, or it is a video player.
// Full screen alone is never a film. Pure rules over what `screen` reads.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/games/front.hpp"

namespace quenlo::modules::games::film {

// One screen, in the root window's coordinates (top-left origin).
struct Display {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double top_inset = 0;  // a band at the top the system keeps for itself
};

// One window.
struct Area {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// One hold on the display or the system, as the desktop lists it.
struct Held {
    std::string kind;                     // "idle": it keeps the display from sleeping
    std::optional<int> on_behalf;         // the process of the window it was taken for
    int pid = 0;                          // the process that holds it; 0 when not told
    bool on = true;                       // it blocks (rather than delays)
    std::optional<std::string> app;       // the app id it was taken under
    std::optional<std::uint32_t> window;  // the window it was taken for, until told its process

    friend bool operator==(const Held&, const Held&) = default;
};

// The kinds of hold that keep the display awake.
inline constexpr std::string_view KEEPS_DISPLAY = "idle";

// Whether a window fills a display: its left, right and bottom edges within
// 1 pixel of the display's and its top at most 1 pixel off (or below the
// display's top inset, unless a desktop window lies on that display).
[[nodiscard]] bool full_screen(const Area& window, const std::vector<Display>& displays,
                               const std::vector<Area>& desktop);

// Whether the process `pid` belongs to the front app (it is the app's
// process or runs under it).
using Within = std::function<bool(int front_pid, int pid)>;

// Whether a hold that keeps the display awake was taken by or for the front
// app; the program's own holds never count.
[[nodiscard]] bool keeps_display_for(const std::vector<Held>& held, const front::Front& front,
                                     int own_pid, const Within& within);

// The video players known by id: the id, in any ASCII case, equal to one or
// going on after it with ".".
[[nodiscard]] bool known_player(std::string_view id);

// The apps seen keeping the display awake while full screen, oldest first.
class Films {
  public:
    static constexpr std::size_t MOST = 16;

    // Whether the app shows a film: full screen and kept awake (it is then
    // learned), or full screen as a known or listed video player that was
    // never seen holding such a hold (an app learned and not holding one
    // now shows none).
    [[nodiscard]] bool film(std::string_view id, bool player, bool full, std::optional<bool> kept);

    const std::deque<std::string>& learned() const { return learned_; }

  private:
    std::deque<std::string> learned_;
};

// The film check: whether the front app fills a screen and whether the
// display is kept awake for it ((false, none): not full screen).
using Check = std::function<std::pair<bool, std::optional<bool>>(const front::Front&)>;

}  // namespace quenlo::modules::games::film
