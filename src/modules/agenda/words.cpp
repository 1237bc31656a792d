/*
 * Turns an event's raw text and moments into the words the views show. Both title forms share one
 * helper and differ only in length.
 */
#include "modules/agenda/words.hpp"

#include "modules/agenda/clock.hpp"
#include "modules/agenda/strings.hpp"

namespace quenlo::modules::agenda {

namespace {

// Emptiness is tested after the cut, so a text that kit::shorten reduces to nothing is also called
// untitled.
std::string titled(std::string_view text, std::size_t most, const i18n::Tr& tr) {
    std::string shown = kit::shorten(text, most);
    return shown.empty() ? tr.with("agenda.untitled") : shown;
}

}  // namespace

std::string title(std::string_view text, const i18n::Tr& tr) {
    return titled(text, 24, tr);
}

std::string long_title(std::string_view text, const i18n::Tr& tr) {
    return titled(text, 60, tr);
}

std::string with_calendar(std::string text, const Event& event, const i18n::Tr& tr) {
    if (event.calendar.empty())
        return text;
    // The calendar is cut by itself, so a long name never shortens `text`.
    const std::string calendar = kit::shorten(event.calendar, 24);
    return tr.with("agenda.and_calendar", {{"text", text}, {"calendar", calendar}});
}

std::string clock_of(std::uint64_t moment, const i18n::Tr& tr) {
    return kit::clock(static_cast<std::int64_t>(moment), tr);
}

}  // namespace quenlo::modules::agenda
