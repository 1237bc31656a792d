#pragma once
// The permissions the modules' settings show: their states, the controls a
// module puts in its own section for one, and the section each gets on the
// Permissions page. Not a module: functions the modules' settings use.
//
// On Linux no desktop asks the user for these: calendars and reminders count
// as granted when the calendar service answers and unavailable when none
// does; the clipboard is granted wherever an X display can be read; the
// "full disk" permission stands for the desktop's Do Not Disturb, which the
// Focus module reads, and the automation permission for asking a music player
// its tempo, which needs nobody's leave. "open" leads to where calendars and
// task lists are set up, or to the notification settings.

#include <chrono>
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

// Whether this desktop has a place where the user grants the permission, for
// `open` to lead to: calendars, reminders and Do Not Disturb have one; the
// clipboard and the music player need nobody's leave.
bool can_open(Permission permission);

// The controls a module puts in its own section for the permission: one
// button titled with the permission's name, explained by `state_about`:
// "core.access.allow" pressing ("allow_access", 0) for calendars or
// reminders not answered yet, else "core.access.open" pressing
// ("open_privacy", 0). The module answers both keys itself. A permission
// with no place to open gives a line with the explanation instead, so that
// no button does nothing. `unopened`: the last press of "open_privacy"
// opened nothing, which the open button says instead of the explanation.
std::vector<module::ui::Control> controls(const i18n::Tr& tr, Permission permission, Access access,
                                          bool unopened);

// The permission's section on the Permissions page: one permission-state
// control (the permission's name, "core.access.line" with {service} and
// {state}, the link to the module, and its tone: 0 settled, 1 not asked,
// 2 needs the user). A permission this desktop cannot give says so rather
// than waiting for one.
module::ui::Section section(const i18n::Tr& tr, Permission permission, std::optional<Access> access,
                            std::string_view service, module::ui::Link link);

// Opens the place where the user grants the permission; nothing in safe
// boot, nor for a permission without a place. False when the place could
// not be opened ("core.access.unopened" says so). Main thread.
[[nodiscard]] bool open(Permission permission);

// Pasting from other apps: 0 in safe boot; granted where an X display is
// named (any X client may read the clipboard), unavailable otherwise.
Access pasteboard();

// What the welcome asks of the permissions, without touching the desktop
// itself.
class Gate {
  public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    virtual ~Gate() = default;

    // The permission's state.
    virtual Access access(Permission permission) = 0;
    // Asks the desktop for the permission; the answer is read with `access`
    // later.
    virtual void ask(Permission permission) = 0;
    // Opens the place where the user grants it.
    virtual void open(Permission permission) = 0;
};

// The gate of this desktop. `access`: unavailable in safe boot and for Do
// Not Disturb and the music player (nothing to grant); the clipboard's
// `pasteboard`; calendars and reminders unavailable in quiet mode or while
// no calendar service answers on the session bus (asked again at most every
// few seconds, and at every `ask`), else granted. `ask` has nothing to ask:
// no Linux desktop asks the user for these. `open`: `access::open`.
class System final : public Gate {
  public:
    Access access(Permission permission) override;
    void ask(Permission permission) override;
    void open(Permission permission) override;

  private:
    bool calendars_answer();

    std::optional<std::chrono::steady_clock::time_point> asked_bus_;
    bool answers_ = false;
};

}  // namespace quenlo::modules::access
