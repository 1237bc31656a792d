#pragma once
// The permissions the modules' settings show: their states, the controls a
// module puts in its own section for one, and the section each gets on the
// Permissions page. Not a module: functions the modules' settings use.
//
// On Linux no desktop asks the user for these: calendars and reminders count
// as granted when the calendar service answers and unavailable when none
// does, and "open" leads to where calendars and task lists are set up.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/ui.hpp"

namespace quenlo::modules::access {

enum class Permission : std::uint8_t {
    Calendars = 0,
    Reminders = 1,
    Pasteboard = 2,  // pasting from other apps
    FullDisk = 3,
    Automation = 4,  // asking the music player
};

// The word in the permission's text keys: "calendars", "reminders",
// "pasteboard", "full_disk", "automation".
std::string_view word(Permission permission);

// The state of a permission. Callers without a state yet pass none.
enum class Access : std::uint8_t {
    NotYet = 0,  // not answered yet (for the pasteboard: asked each time)
    Granted = 1,
    Denied = 2,
    Unavailable = 3,  // this copy may not ask, or the state cannot be read
};

// The text with its first character upper-cased (full Unicode upper-casing,
// which may give more than one character) and the rest unchanged.
std::string capitalized(std::string_view text);

// What a state means for the user, with where to change it.
std::string state_about(const i18n::Tr& tr, Permission permission, Access access);

// The controls a module puts in its own section for the permission: one
// button titled with the permission's name, explained by `state_about`:
// "core.access.allow" pressing ("allow_access", 0) for calendars or
// reminders not answered yet, else "core.access.open" pressing
// ("open_privacy", 0). The module answers both keys itself.
std::vector<module::ui::Control> controls(const i18n::Tr& tr, Permission permission, Access access);

// The permission's section on the Permissions page: one permission-state
// control (the permission's name, "core.access.line" with {service} and
// {state}, the link to the module, and its tone: 0 settled, 1 not asked,
// 2 needs the user).
module::ui::Section section(const i18n::Tr& tr, Permission permission, std::optional<Access> access,
                            std::string_view service, module::ui::Link link);

// Opens the place where the user grants the permission; nothing in safe
// boot. Main thread.
void open(Permission permission);

}  // namespace quenlo::modules::access
