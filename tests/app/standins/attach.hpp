#pragma once
// Makers of the stand-in windows and services for a core's parts, all
// recording in one journal: one maker per stand-in, so the program's wiring
// swaps each for the real one on its own, and `attach` giving tests all of
// them at once.

#include <array>
#include <memory>

#include "app/parts.hpp"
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
    WelcomePage* welcome = nullptr;  // the detail window's
    // What every welcome's gate answers, by permission.
    std::shared_ptr<Answers> access = std::make_shared<Answers>();
    std::shared_ptr<Pocket> pocket;
    Bubble* bubble = nullptr;
    Status* status = nullptr;
    Sheet* sheet = nullptr;  // the newest report sheet
    std::shared_ptr<Hotkeys> hotkeys;
    MainMenu main_menu;
};

// Each maker records what it makes in `made`; the pointers stay valid while
// the core lives.
using Shared = std::shared_ptr<Made>;
[[nodiscard]] decltype(core::Parts::stage) stage_maker(Log log, Shared made);
[[nodiscard]] decltype(core::Parts::window) window_maker(Log log, Shared made);
[[nodiscard]] decltype(core::Parts::menu) menu_maker(Log log, Shared made);
// The detail window's welcome page records in `page_log` (none: in `log`).
[[nodiscard]] decltype(core::Parts::detail) detail_maker(Log log, Shared made,
                                                         Log page_log = nullptr);
[[nodiscard]] decltype(core::Parts::gate) gate_maker(Log log, Shared made);
[[nodiscard]] decltype(core::Parts::pocket) pocket_maker(Log log, Shared made);
[[nodiscard]] decltype(core::Parts::bubble) bubble_maker(Log log, Shared made);
[[nodiscard]] decltype(core::Parts::status_item) status_maker(Log log, Shared made);
[[nodiscard]] ui::report_sheet::Maker report_sheet_maker(Log log, Shared made);
[[nodiscard]] ui::main_menu::Install main_menu(Log log, Shared made);
[[nodiscard]] std::shared_ptr<ui::hotkey::Hotkeys> hotkeys(Log log, Shared made);

// Sets every window and service maker of `parts` to a stand-in; `made`
// (optional) learns what was made.
void attach(core::Parts& parts, Log log, Shared made = nullptr);

}  // namespace quenlo::app::standins
