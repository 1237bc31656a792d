#pragma once
// How the agenda's views write an event: its title in a card (24
// characters) or a list (60), with its calendar, and its times.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/i18n.hpp"
#include "modules/agenda/event.hpp"

namespace quenlo::modules::agenda {

// The title cut to 24 characters, or "agenda.untitled" when it is empty.
std::string title(std::string_view text, const i18n::Tr& tr);

// The title cut to 60 characters, or "agenda.untitled": the panel's and the
// rows' form.
std::string long_title(std::string_view text, const i18n::Tr& tr);

// "agenda.and_calendar" of `text` and the event's calendar cut to 24
// characters; `text` alone when the event has no calendar.
std::string with_calendar(std::string text, const Event& event, const i18n::Tr& tr);

// The local clock time of a moment in the agenda's words.
std::string clock_of(std::uint64_t moment, const i18n::Tr& tr);

}  // namespace quenlo::modules::agenda
