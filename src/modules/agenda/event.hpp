#pragma once
// One calendar event as the agenda keeps it: one occurrence, as the calendar
// bridge reads it for today and tomorrow.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/calendar/store.hpp"

namespace quenlo::modules::agenda {

struct Event {
    // The store's identifier of the event, "@", and its start in decimal
    // seconds, so the occurrences of a repeating event differ.
    std::string id;
    std::string title;                              // empty when it has none
    std::string calendar;                           // the calendar's name; empty when it has none
    std::uint64_t start = 0;                        // Unix seconds; 0 before 1970
    std::uint64_t end = 0;                          // never earlier than `start`
    std::optional<platform::calendar::Rgb> colour;  // the calendar's colour
    bool all_day = false;
    bool declined = false;  // cancelled, or declined by the user

    friend bool operator==(const Event&, const Event&) = default;
};

using Events = std::vector<Event>;

// What one read of the calendars gives the agenda.
struct EventList {
    Events events;  // by start
    // The starts of the events still to come that the read had no room for:
    // the latest to start, after every one held.
    std::vector<std::uint64_t> left_out;
    // The calendars, by name, that did not answer this time; what they
    // answered last, when it was for the same days, is among `events`.
    std::vector<std::string> unread;

    friend bool operator==(const EventList&, const EventList&) = default;
};

}  // namespace quenlo::modules::agenda
