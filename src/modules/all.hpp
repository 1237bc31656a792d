#pragma once
// The module registry: the 25 modules of the system in their fixed order.
// The list index is the module's position everywhere the core keeps
// per-module data, and the order is the order in which modules are started,
// polled, asked for cards and menus, offered a drop and listed in the
// settings.
//
// Building a module makes its record and nothing more: no thread starts, no
// file is read. Each module is handed the pieces of the outside world it will
// use (clocks, thresholds, services) and uses them from `start` on.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "base/env.hpp"
#include "module/module.hpp"

namespace quenlo::modules {

inline constexpr std::size_t module_count = 25;

// The module ids, in registry order.
inline constexpr std::array<std::string_view, module_count> ids{
    "creature",  "agenda",  "agents",  "apps",     "battery",    "brain",    "calls",
    "clipboard", "disk",    "focus",   "games",    "keep_awake", "licences", "login",
    "music",     "network", "note",    "presence", "reminders",  "report",   "shelf",
    "system",    "timer",   "updates", "watches",
};

// The default length of a timer run.
inline constexpr std::chrono::minutes timer_length{25};

// Every module, switched on or not, in registry order. Called once per
// process, before any module's `start`; never fails.
std::vector<std::unique_ptr<module::Module>> all(
    const env::Environment& environment = env::process());

}  // namespace quenlo::modules
