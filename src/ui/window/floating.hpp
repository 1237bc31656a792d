#pragma once
// Dressing the floating windows: frameless tool windows above the others
// that take no focus, on every workspace, with no taskbar or pager entry.

#include <cstdint>

class QWidget;

namespace quenlo::ui::privacy {
// Windows are to be kept out of screen captures (X11 cannot honour it; the
// setting is kept for the desktops that can). Main thread only.
inline thread_local bool HIDDEN = false;
}  // namespace quenlo::ui::privacy

namespace quenlo::ui::floating {

enum class Kind : std::uint8_t {
    Creature = 0,  // the creature's panels and the speech bubble
    Menu = 1,      // the creature's menu
    Other = 2,     // the pocket, the detail window, the report sheet
};

// Stacking levels: a raised creature window is restacked above the others.
inline constexpr int LEVEL = 25;
inline constexpr int RAISED_LEVEL = 26;
inline constexpr int MENU_LEVEL = 101;

// Sets the window flags and attributes of the kind; call before the window
// is first shown. The desktop hints follow once the native window exists.
void dress(QWidget& window, Kind kind);

}  // namespace quenlo::ui::floating
