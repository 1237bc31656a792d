// A permission step's page: why the card needs it, its state in one
// sentence, and the one button that can change it here. On this desktop
// calendars and reminders are granted when the calendar service answers and
// unavailable when none does; the clipboard needs nobody's leave. A button
// to open the settings shows only where the desktop has such a place.

#include "app/welcome/screen.hpp"
#include "ui/design/icons.hpp"

namespace quenlo::app::welcome {

namespace {

namespace page = ui::welcome::screen::page;
using modules::access::Access;
using plan::Need;
using ui::design::icons::Icon;

// Translation keys for one need, not finished text; need_page passes them through `tr`. `place` is
// the exception in use: its text is put inside the denied sentence instead of standing alone.
struct Texts {
    std::string_view title;
    std::string_view why;
    std::string_view place;
    std::string_view granted;
    std::string_view unavailable;
    Icon badge;
};

Texts texts_of(Need need) {
    switch (need) {
        case Need::Calendars:
            return {"welcome.calendars.title",
                    "welcome.calendars.why",
                    "core.access.calendars.place",
                    "welcome.state.granted.calendars",
                    "welcome.state.unavailable.calendars",
                    Icon::Calendar};
        case Need::Reminders:
            return {"welcome.reminders.title",
                    "welcome.reminders.why",
                    "core.access.reminders.place",
                    "welcome.state.granted.reminders",
                    "welcome.state.unavailable.reminders",
                    Icon::Todos};
        // Leaves the switch for the return below, which also covers a value outside the enum, so
        // the function has a result on every path.
        case Need::Clipboard:
            break;
    }
    return {"welcome.clipboard.title",
            "welcome.clipboard.why",
            "core.access.pasteboard.place",
            "welcome.state.clipboard_allowed",
            "welcome.state.unavailable.clipboard",
            Icon::Attach};
}

}  // namespace

// Calendars and reminders follow the access state alone, while the clipboard also depends on
// whether its module is on, hence two separate branches. A field that a state doesn't set keeps
// the default of page::Need.
page::Need need_page(const Welcome& welcome, Need need, const i18n::Tr& tr, const Facts& facts) {
    const Texts t = texts_of(need);
    const modules::access::Permission permission = permission_of(need);
    const Access state = welcome.answer(need);
    page::Need out;
    out.title = tr.with(t.title);
    out.body = tr.with(t.why);
    out.badge = static_cast<std::uint8_t>(t.badge);
    std::optional<std::string> open;
    if (modules::access::can_open(permission)) {
        open = tr.with("core.access.open");
    }
    // Built before the branches because both of them have a denied state with this same sentence.
    const std::string denied = tr.with("welcome.state.denied", {{"place", tr.get(t.place)}});
    using ui::welcome::screen::page::tone_bad;
    using ui::welcome::screen::page::tone_good;
    using ui::welcome::screen::page::tone_neutral;

    if (need != Need::Clipboard) {
        switch (state) {
            case Access::NotYet:
                // NotYet covers both a request already made and one still to make; was_asked tells
                // them apart. Only the status text and the asking mark differ, the allow text is
                // set in both.
                out.asking = welcome.was_asked(need);
                out.status = tr.with(out.asking ? "welcome.state.asking" : "welcome.state.not_yet");
                out.allow = tr.with("welcome.allow");
                out.tone = tone_neutral;
                break;
            case Access::Granted:
                out.status = tr.with(t.granted);
                out.tone = tone_good;
                break;
            case Access::Denied:
                out.status = denied;
                out.open = open;
                out.tone = tone_bad;
                break;
            // Neither `allow` nor `open` is set, as in the granted state: the page has no action
            // that would change this.
            case Access::Unavailable:
                out.status = tr.with(t.unavailable);
                out.tone = tone_bad;
                break;
        }
        return out;
    }
    // Denied is tested before the module's switch: with access denied and the clipboard off, the
    // page reports the denial and doesn't offer to turn the module on.
    if (state == Access::Denied) {
        out.status = denied;
        out.open = open;
        out.tone = tone_bad;
    } else if (!facts.on("clipboard")) {
        // Comes before the granted test, so a clipboard with access granted but its module off
        // still reads as off and offers the switch.
        out.status = tr.with("welcome.state.clipboard_off");
        out.allow = tr.with("welcome.turn_on");
        out.tone = tone_neutral;
    } else if (state == Access::Granted) {
        out.status = tr.with("welcome.state.clipboard_allowed");
        out.tone = tone_good;
    } else if (state == Access::Unavailable) {
        out.status = tr.with(t.unavailable);
        out.tone = tone_bad;
    } else {
        // NotYet ends here: with the module on, the clipboard counts as good without an asking
        // state, and was_asked isn't consulted.
        out.status = tr.with("welcome.state.clipboard_on");
        out.open = open;
        out.tone = tone_good;
    }
    return out;
}

}  // namespace quenlo::app::welcome
