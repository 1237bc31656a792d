/*
 * Turns one store read into the agenda's list: it asks for two local days, converts each
 * occurrence, cuts a list longer than `most_events` by what can still be shown, then puts the rest
 * in time order. The cut sorts by another rule than the final order, so the last sort must come
 * after it.
 */
#include "modules/agenda/read.hpp"

#include <algorithm>
#include <string>
#include <tuple>

#include "base/daytime.hpp"
#include "modules/agenda/days.hpp"

namespace quenlo::modules::agenda::read {

Event event_of(const platform::calendar::Occurrence& occurrence) {
    Event event;
    event.start = occurrence.start < 0 ? 0 : static_cast<std::uint64_t>(occurrence.start);
    event.end = occurrence.end < 0 ? 0 : static_cast<std::uint64_t>(occurrence.end);
    // An end before the start is raised to it: 500 to 300 becomes 500 to 500. The id below uses
    // the start already clamped to 0.
    event.end = std::max(event.end, event.start);
    event.id = occurrence.id + "@" + std::to_string(event.start);
    event.title = occurrence.title;
    event.calendar = occurrence.calendar;
    event.colour = occurrence.colour;
    event.all_day = occurrence.all_day;
    event.declined = occurrence.declined;
    return event;
}

std::optional<EventList> events_at(platform::calendar::Store& store, std::uint64_t now) {
    const auto from = local_midnight(now, 0);
    const auto to = local_midnight(now, 2);
    if (!from || !to)
        return std::nullopt;
    auto occurrences = store.events(*from, *to);
    if (!occurrences)
        return std::nullopt;
    EventList list;
    list.unread = store.unanswered();
    Events& events = list.events;
    events.reserve(occurrences->size());
    for (const auto& occurrence : *occurrences)
        events.push_back(event_of(occurrence));
    // What a view can still show: not declined, and not over.
    const auto showable = [now](const Event& event) {
        // The second test keeps an event of no length that starts exactly at `now`, since its end
        // is not later than `now`.
        return !event.declined && (event.end > now || event.start >= now);
    };
    if (events.size() > most_events) {
        std::stable_sort(events.begin(), events.end(), [&](const Event& a, const Event& b) {
            const bool a_shown = showable(a);
            if (a_shown != showable(b))
                return a_shown;
            if (a_shown)
                return std::tie(a.start, a.end) < std::tie(b.start, b.end);
            return a.end > b.end;
        });
        // With 203 events of which 201 are showable, index 200 gives its start to `left_out`,
        // while 201 and 202 go unrecorded. This must run before the resize drops them.
        for (std::size_t i = most_events; i < events.size(); ++i) {
            if (showable(events[i]))
                list.left_out.push_back(events[i].start);
        }
        events.resize(most_events);
    }
    // The store gives its own order (by calendar, then as it keeps them).
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.start, a.end) < std::tie(b.start, b.end);
    });
    return list;
}

std::optional<EventList> events(platform::calendar::Store& store) {
    return events_at(store, daytime::now_secs());
}

}  // namespace quenlo::modules::agenda::read
