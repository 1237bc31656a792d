#pragma once
// Gives a core's parts the stand-in windows and services, all recording in
// one journal.

#include <memory>

#include "app/core.hpp"
#include "app/standins/standins.hpp"

namespace quenlo::app::standins {

// The stand-ins made, for a test to look at and steer.
struct Made {
    Stage* stage = nullptr;
    std::array<Window*, ui::creature_window::role_count> panels{};  // by role
    Window& panel(ui::creature_window::Role role) const {
        return *panels[static_cast<std::size_t>(role)];
    }
    std::shared_ptr<Menu> menu;
    std::shared_ptr<Detail> detail;
    std::shared_ptr<Pocket> pocket;
    Bubble* bubble = nullptr;
    Status* status = nullptr;
    std::shared_ptr<Hotkeys> hotkeys;
    MainMenu main_menu;
};

// Sets every window and service maker of `parts`; `made` (optional) learns
// what was made. The pointers stay valid while the core lives.
void attach(core::Parts& parts, Log log, std::shared_ptr<Made> made = nullptr);

}  // namespace quenlo::app::standins
