#pragma once
// Which of a module's presentations changed, and the windows a module may ask
// the app to open. The numbers are what the core keys its change marks and
// sheet requests by.

#include <cstddef>
#include <cstdint>

namespace quenlo::module {

// Passed to `Host::changed`.
enum class Part : std::uint8_t {
    Settings = 0,  // its settings sections: the settings page re-renders
    Menu = 1,      // its creature-menu items: the menus are rebuilt
    Cards = 2,     // its cards and panel: the pocket re-renders
    Glance = 3,    // its glance: the glance teller asks for it again
    Talk = 4,      // its conversation: the app asks for the conversations again
};

inline constexpr std::size_t part_count = 5;

// Passed to `Host::show`.
enum class Sheet : std::uint8_t {
    Report = 0,  // the problem-report sheet
    Move = 1,    // the offer to move the app where installed programs live
};

}  // namespace quenlo::module
