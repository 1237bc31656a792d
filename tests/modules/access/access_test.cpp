// The permission controls and sections the modules' settings show.
#include "modules/access/access.hpp"

#include <gtest/gtest.h>

#include "base/i18n/core.hpp"
#include "base/safe_boot.hpp"
#include "platform/calendar/service.hpp"

namespace quenlo::modules::access {
namespace {

namespace ui = module::ui;

// Only the core table is loaded here, which is enough because every text these tests look up has a
// key under core.access.
i18n::Tr texts() {
    return i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS});
}

// The first character is a UTF-8 sequence, not a byte: "é" takes two bytes and must change as one.
// Upper case can also give more characters than it was given, as "ß" becomes "SS", so the result
// cannot be written over the first character in place. Empty text, or text that starts with a
// digit, comes back unchanged.
TEST(Access, CapitalizesTheFirstCharacterOnly) {
    EXPECT_EQ(capitalized("your calendar"), "Your calendar");
    EXPECT_EQ(capitalized("écoute"), "Écoute");
    EXPECT_EQ(capitalized("ßtraße"), "SStraße");
    EXPECT_EQ(capitalized(""), "");
    EXPECT_EQ(capitalized("1 thing"), "1 thing");
}

// The access state picks the one button. NotYet gives allow_access, since the question can still
// be put; the other states give open_privacy, since by then only the desktop's settings can change
// the answer.
TEST(Access, ControlsAllowWhatWasNotAnsweredElseOpenTheSettings) {
    const i18n::Tr tr = texts();
    struct Case {
        Permission permission;
        Access access;
        std::string_view key;
        std::string about;
    };
    // The denied text has a gap for the place where the permission is changed, so its row fills it
    // with the calendars' own place text. The other rows need no arguments.
    const Case cases[] = {
        {Permission::Calendars, Access::NotYet, "allow_access",
         tr.with("core.access.about.not_yet")},
        {Permission::Reminders, Access::Granted, "open_privacy",
         tr.with("core.access.about.granted")},
        {Permission::Calendars, Access::Denied, "open_privacy",
         tr.with("core.access.about.denied", {{"place", tr.get("core.access.calendars.place")}})},
        {Permission::FullDisk, Access::Unavailable, "open_privacy",
         tr.with("core.access.about.unavailable")},
        {Permission::Reminders, Access::Unavailable, "open_privacy",
         tr.with("core.access.about.unavailable")},
    };
    for (const Case& c : cases) {
        // The rows share their assertions, so the trace names the permission and the number of the
        // state to tell which row failed.
        SCOPED_TRACE(std::string(word(c.permission)) + " " +
                     std::to_string(static_cast<int>(c.access)));
        const auto controls = access::controls(tr, c.permission, c.access, false);
        ASSERT_EQ(controls.size(), 1u);
        const auto& button = std::get<ui::control::Button>(controls[0]);
        EXPECT_EQ(button.label,
                  tr.with("core.access." + std::string(word(c.permission)) + ".name"));
        EXPECT_EQ(button.key, (module::ControlKey{c.key, 0}));
        EXPECT_EQ(button.about, c.about);
        // An opening that opened nothing is said instead, where a button opens.
        const auto after = access::controls(tr, c.permission, c.access, true);
        // Passing true replaces the text only on open_privacy rows. The NotYet row keeps its own,
        // because its button asks for access and opens no settings.
        EXPECT_EQ(std::get<ui::control::Button>(after[0]).about,
                  c.key == "open_privacy" ? tr.with("core.access.unopened") : c.about);
    }
}

// Where can_open is false, controls gives a Line to read instead of a Button to press. The true
// passed for a failed opening then has no effect: the line still tells the access state. The tone
// follows that state, 0 for Granted and 2 for Unavailable.
TEST(Access, APermissionWithNowhereToOpenIsALineNotAButton) {
    const i18n::Tr tr = texts();
    for (const Permission permission : {Permission::Pasteboard, Permission::Automation}) {
        EXPECT_FALSE(can_open(permission));
        const auto controls = access::controls(tr, permission, Access::Granted, true);
        ASSERT_EQ(controls.size(), 1u);
        const auto& line = std::get<ui::control::Line>(controls[0]);
        EXPECT_EQ(line.value, tr.with("core.access.about.granted"));
        EXPECT_EQ(line.tone, 0u);
        EXPECT_EQ(std::get<ui::control::Line>(
                      access::controls(tr, permission, Access::Unavailable, false)[0])
                      .tone,
                  2u);
    }
    EXPECT_TRUE(can_open(Permission::Calendars));
    EXPECT_TRUE(can_open(Permission::FullDisk));
}

// Calendar access depends on the machine that runs the test, so the expected value is worked out
// from the same two conditions: the calendar service answers and safe boot is not quiet. With a
// service that answers during a quiet boot, for example, the state is Unavailable. Reminders
// follow the calendars' answer.
TEST(Access, TheGateOfThisDesktopAsksNothingAndGrantsOnlyWhatItCanRead) {
    System gate;
    EXPECT_EQ(gate.access(Permission::FullDisk), Access::Unavailable);
    EXPECT_EQ(gate.access(Permission::Automation), Access::Unavailable);
    EXPECT_EQ(gate.access(Permission::Pasteboard), pasteboard());
    const Access calendars = gate.access(Permission::Calendars);
    EXPECT_EQ(calendars, platform::calendar::service_answers() && !safe_boot::quiet()
                             ? Access::Granted
                             : Access::Unavailable);
    EXPECT_EQ(gate.access(Permission::Reminders), calendars);
    for (int i = 0; i < 6; ++i)
        gate.ask(Permission::Calendars);  // nothing to ask: the state stays
    EXPECT_EQ(gate.access(Permission::Calendars), calendars);
}

// The state chooses both the sentence and the tone: 0 when nothing is needed, 1 when the
// permission is not in use (no access value at all), 2 when something stands in the way. The
// permission matters too: NotYet is tone 0 for the pasteboard, which is told as asked each time,
// but tone 2 for calendars.
TEST(Access, SectionsTellTheStateWithATone) {
    const i18n::Tr tr = texts();
    struct Case {
        Permission permission;
        std::optional<Access> access;
        std::string_view state;
        std::uint8_t tone;
    };
    const Case cases[] = {
        {Permission::Calendars, Access::Granted, "core.access.line.granted", 0},
        {Permission::Pasteboard, Access::NotYet, "core.access.line.each_time", 0},
        {Permission::Calendars, std::nullopt, "core.access.line.unused", 1},
        {Permission::Calendars, Access::NotYet, "core.access.line.waiting", 2},
        {Permission::Reminders, Access::Denied, "core.access.line.waiting", 2},
        {Permission::Reminders, Access::Unavailable, "core.access.line.unavailable", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const ui::Section section =
            access::section(tr, c.permission, c.access, "Agenda", ui::link::Service{"agenda"});
        EXPECT_EQ(section.page, ui::Page::Permissions);
        EXPECT_EQ(section.order, 2);
        ASSERT_EQ(section.controls.size(), 1u);
        // The section holds a single link back to the service that uses the permission. Its label
        // repeats the section's title, and its style carries the tone.
        const auto& line = std::get<ui::control::Link>(section.controls[0]);
        EXPECT_EQ(line.label, section.title);
        EXPECT_EQ(line.about,
                  tr.with("core.access.line", {{"service", "Agenda"}, {"state", tr.get(c.state)}}));
        EXPECT_EQ(line.style, c.tone);
        EXPECT_EQ(line.link, (ui::Link{ui::link::Service{"agenda"}}));
    }
}

}  // namespace
}  // namespace quenlo::modules::access
