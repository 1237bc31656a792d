#pragma once
// The agenda's read function, run by its bridge on the reader thread: the
// events of today and tomorrow.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "modules/agenda/event.hpp"
#include "platform/calendar/store.hpp"

namespace quenlo::modules::agenda::read {

// The most events taken from one read.
inline constexpr std::size_t most_events = 200;

// One occurrence as an `Event`.
Event event_of(const platform::calendar::Occurrence& occurrence);

// The events from local midnight today to local midnight two days later,
// with `now` the current Unix second, by start then end (the store's order
// among equals). Of more than 200, those under way or to come are kept
// first, earliest first; declined events and those already over make room
// first, the longest over first. None when the local time cannot be worked
// out or the store does not answer.
std::optional<EventList> events_at(platform::calendar::Store& store, std::uint64_t now);

// `events_at` now.
std::optional<EventList> events(platform::calendar::Store& store);

}  // namespace quenlo::modules::agenda::read
