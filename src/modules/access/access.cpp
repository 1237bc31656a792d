/*
 * Puts a permission's state into words and controls for the settings, and finds that state out on
 * this desktop. The text functions are handed the state and never look it up, so a caller first
 * gets an Access and then passes it on. Text keys are built from the permission's word, which ties
 * that word to the string tables. System holds the one piece of state here, the calendar service's
 * last answer and when it was asked for. Looking up a state and opening a place both test safe
 * boot before they touch the desktop.
 */
#include "modules/access/access.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <system_error>

#include "base/safe_boot.hpp"
#include "module/talk/chars.hpp"
#include "platform/calendar/service.hpp"
#include "platform/settings_app.hpp"

namespace quenlo::modules::access {

namespace {

// Calendars with "name" gives "core.access.calendars.name"; "place" is the other ending in use. A
// permission needs a text under both.
std::string key_of(Permission permission, std::string_view what) {
    return "core.access." + std::string(word(permission)) + "." + std::string(what);
}

// The module that shows these controls gets the keys back in its input and matches them by these
// same words, so a change here must be made there too.
constexpr module::ControlKey allow_key{"allow_access", 0};
constexpr module::ControlKey open_key{"open_privacy", 0};

// The settings page reads this byte of every permission section.
constexpr std::uint8_t permission_order = 2;

}  // namespace

std::string_view word(Permission permission) {
    switch (permission) {
        case Permission::Calendars:
            return "calendars";
        case Permission::Reminders:
            return "reminders";
        case Permission::Pasteboard:
            return "pasteboard";
        case Permission::FullDisk:
            return "full_disk";
        case Permission::Automation:
            return "automation";
    }
    // Reached for a number outside the enumerators, which a cast can produce; the switch has no
    // default, so compilers can warn when a new permission lacks its case.
    return "calendars";
}

std::string capitalized(std::string_view text) {
    if (text.empty())
        return {};
    // The end offset marks how many bytes the first character takes, so a multi-byte character
    // reaches ICU whole and the rest is appended untouched.
    const auto first = module::talk::chars::at(text, 0);
    std::string upper;
    // The root locale keeps the result the same for every user: under Turkish rules "i" would
    // become a dotted capital. One character may grow, as "ß" becomes "SS", hence a separate
    // string rather than a change in place.
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(first.end)))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(upper);
    upper.append(text.substr(first.end));
    return upper;
}

std::string state_about(const i18n::Tr& tr, Permission permission, Access access) {
    const std::string place(tr.get(key_of(permission, "place")));
    switch (access) {
        case Access::Granted:
            return tr.with("core.access.about.granted");
        case Access::NotYet:
            // For the pasteboard NotYet is a lasting condition, being asked at each paste, so it
            // has a text of its own that names the place.
            return permission == Permission::Pasteboard
                       ? tr.with("core.access.about.asks_each_time", {{"place", place}})
                       : tr.with("core.access.about.not_yet");
        case Access::Denied:
            return tr.with("core.access.about.denied", {{"place", place}});
        case Access::Unavailable:
            break;
    }
    return tr.with("core.access.about.unavailable");
}

bool can_open(Permission permission) {
    return permission != Permission::Pasteboard && permission != Permission::Automation;
}

std::vector<module::ui::Control> controls(const i18n::Tr& tr, Permission permission, Access access,
                                          bool unopened) {
    // Calendars and reminders are the permissions that can be asked for; another one in NotYet
    // gets the open button or the plain line.
    const bool ask = access == Access::NotYet &&
                     (permission == Permission::Calendars || permission == Permission::Reminders);
    if (!ask && !can_open(permission)) {
        return {module::ui::control::Line{tr.with(key_of(permission, "name")),
                                          state_about(tr, permission, access),
                                          access == Access::Granted ? 0u : 2u}};
    }
    return {module::ui::control::Button{
        tr.with(key_of(permission, "name")),
        tr.with(ask ? "core.access.allow" : "core.access.open"),
        unopened && !ask ? tr.with("core.access.unopened") : state_about(tr, permission, access),
        ask ? allow_key : open_key,
    }};
}

module::ui::Section section(const i18n::Tr& tr, Permission permission, std::optional<Access> access,
                            std::string_view service, module::ui::Link link) {
    // These starting values hold for Denied, and for NotYet on anything but the pasteboard; the
    // branches below replace them for the other cases.
    std::string_view state = "core.access.line.waiting";
    std::uint8_t tone = 2;
    // Tested first because the later branches read the value inside the optional.
    if (!access) {
        state = "core.access.line.unused";
        tone = 1;
    } else if (*access == Access::Granted) {
        state = "core.access.line.granted";
        tone = 0;
    } else if (*access == Access::NotYet && permission == Permission::Pasteboard) {
        state = "core.access.line.each_time";
        tone = 0;
    } else if (*access == Access::Unavailable) {
        // Nobody can give it here: no permission is awaited.
        state = "core.access.line.unavailable";
    }
    const std::string name = tr.with(key_of(permission, "name"));
    module::ui::Section out;
    out.title = name;
    out.controls.push_back(module::ui::control::Link{
        name,
        tr.with("core.access.line", {{"service", service}, {"state", tr.get(state)}}),
        link,
        tone,
    });
    out.order = permission_order;
    out.page = module::ui::Page::Permissions;
    return out;
}

bool open(Permission permission) {
    // True here means there is no failure to report: a caller that turns false into the "unopened"
    // text stays silent in safe boot.
    if (safe_boot::enabled())
        return true;
    if (permission == Permission::Calendars || permission == Permission::Reminders)
        return platform::settings_app::open_online_accounts();
    if (permission == Permission::FullDisk)
        return platform::settings_app::open_notifications();
    return true;
}

Access pasteboard() {
    if (safe_boot::enabled())
        return Access::NotYet;
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    return display != nullptr && display[0] != '\0' ? Access::Granted : Access::Unavailable;
}

Access System::access(Permission permission) {
    if (safe_boot::enabled())
        return Access::Unavailable;
    switch (permission) {
        case Permission::Pasteboard:
            return pasteboard();
        case Permission::Calendars:
        case Permission::Reminders:
            // Quiet mode is tested first, so the bus is not asked at all then. Calendars and
            // reminders share one answer, and a look at either refreshes it for both.
            return !safe_boot::quiet() && calendars_answer() ? Access::Granted
                                                             : Access::Unavailable;
        case Permission::FullDisk:
        case Permission::Automation:
            break;
    }
    return Access::Unavailable;
}

void System::ask(Permission permission) {
    if (permission == Permission::Calendars || permission == Permission::Reminders)
        asked_bus_.reset();  // the next look asks the bus again
}

bool System::calendars_answer() {
    // The welcome looks every second; the bus is asked again every few.
    constexpr auto again = std::chrono::seconds(5);
    // The steady clock keeps a change of the system time from stretching or cutting the wait. With
    // a question at 10 s, looks at 11 to 14 s get the kept answer and one at 15 s asks again.
    const auto now = std::chrono::steady_clock::now();
    if (!asked_bus_ || now - *asked_bus_ >= again) {
        answers_ = platform::calendar::service_answers();
        asked_bus_ = now;
    }
    return answers_;
}

// The gate has no way to report a failed opening, so the result is dropped on purpose.
void System::open(Permission permission) {
    (void)access::open(permission);
}

}  // namespace quenlo::modules::access
