// The agenda's card, its large card's list, its panel (the day view), its
// glance and its readings.
#include <algorithm>
#include <ctime>

#include "base/dates.hpp"
#include "modules/agenda/agenda.hpp"
#include "modules/agenda/clock.hpp"
#include "modules/agenda/words.hpp"

namespace quenlo::modules::agenda {

namespace ui = module::ui;

namespace {

// The gauge's scale: four hours.
constexpr double gauge_span_secs = 14'400;
// An event this close is urgent.
constexpr std::uint64_t urgent_secs = 300;

// The place of a moment on the gauge as a share of its span, from 0 to 1. An hour ahead gives
// 3,600 / 14,400 = 0.25, and four hours or more give 1.
float gauge_fraction(std::uint64_t moment, std::uint64_t now) {
    // Both values are unsigned, so a moment already past must leave here: the subtraction below
    // would wrap to a huge number and fill the gauge.
    if (moment <= now)
        return 0;
    return static_cast<float>(std::min(1.0, static_cast<double>(moment - now) / gauge_span_secs));
}

std::string minutes_text(std::uint16_t minutes, const i18n::Tr& tr) {
    return tr.with("agenda.minutes", {{"m", std::to_string(minutes)}});
}

// The events held of [from, to), not declined.
std::size_t held_in(const Events& events, std::uint64_t from, std::uint64_t to) {
    // An event belongs to the span its start falls in. One that began before `from` is not
    // counted, even if it is still running, while one starting exactly at `to` belongs to the next
    // span.
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(),
        [&](const Event& e) { return !e.declined && e.start >= from && e.start < to; }));
}

// The events of [from, to) that the read had no room for.
std::size_t left_out_in(const EventList& list, std::uint64_t from, std::uint64_t to) {
    // The list keeps only the start of each event it had no room for, so these can be counted by
    // day but not named, and a declined one cannot be told apart here.
    return static_cast<std::size_t>(
        std::count_if(list.left_out.begin(), list.left_out.end(),
                      [&](std::uint64_t start) { return start >= from && start < to; }));
}

// The line naming the calendars that did not answer; none when all did.
std::optional<std::string> unread_line(const std::vector<std::string>& unread, const i18n::Tr& tr) {
    if (unread.empty())
        return std::nullopt;
    // Only the first calendar is named and the rest are counted: with three unread, the text gets
    // the first name and n = 2. Two unread have a text of their own that needs no number.
    const std::string first = kit::shorten(unread.front(), 24);
    if (unread.size() == 1)
        return tr.with("agenda.unread", {{"calendar", first}});
    if (unread.size() == 2)
        return tr.with("agenda.unread_one_more", {{"calendar", first}});
    return tr.with("agenda.unread_more",
                   {{"calendar", first}, {"n", std::to_string(unread.size() - 1)}});
}

// The card's second line when no timed event is left today; `tomorrow_left_out`
// counts tomorrow's events the read had no room for.
std::string day_done_note(const next::DayDone& done, std::size_t tomorrow_left_out,
                          const i18n::Tr& tr) {
    // The cases go from the most to the least telling: an all-day event still on today, then
    // tomorrow's event, then how many of tomorrow's were left out.
    if (!done.all_day.empty()) {
        const std::string first = title(done.all_day.front().title, tr);
        const std::size_t count = done.all_day.size();
        if (count == 1)
            return tr.with("agenda.all_day", {{"title", first}});
        if (count == 2)
            return tr.with("agenda.all_day_one_more", {{"title", first}});
        return tr.with("agenda.all_day_more", {{"title", first}, {"n", std::to_string(count - 1)}});
    }
    if (done.tomorrow) {
        return tr.with("agenda.tomorrow", {{"time", clock_of(done.tomorrow->start, tr)},
                                           {"title", title(done.tomorrow->title, tr)}});
    }
    // Tomorrow may be called free only after this check: with events left out of the read, an
    // empty tomorrow says nothing about the day itself.
    if (tomorrow_left_out > 0)
        return tr.with("agenda.tomorrow_left_out", {{"n", std::to_string(tomorrow_left_out)}});
    return tr.with("agenda.tomorrow_free");
}

// The time a row of the large card tells.
std::string row_time(const Event& event, std::uint64_t now, const i18n::Tr& tr) {
    if (event.all_day)
        return tr.with("agenda.row_all_day");
    // A row for an event that has begun tells when it ends. One starting exactly at `now` still
    // tells its start.
    if (event.start < now)
        return tr.with("agenda.row_until", {{"time", clock_of(event.end, tr)}});
    return clock_of(event.start, tr);
}

// `number` becomes the item of the row's key, so rows of one card need different numbers;
// day_blocks deals them out over both days.
ui::Row row_of(const Event& event, std::uint32_t number, std::uint64_t now, const i18n::Tr& tr) {
    return ui::Row{long_title(event.title, tr),
                   {},
                   with_calendar(row_time(event, now, tr), event, tr),
                   module::ControlKey{"event", number}};
}

ui::Block more_hint(std::size_t left_out, const i18n::Tr& tr) {
    return ui::block::Hint{tr.with("agenda.panel_more", {{"n", std::to_string(left_out)}})};
}

// The panel's date line: "agenda.panel_date" with the weekday in the
// texts' locale and the day of the month, an empty day when the local date
// cannot be had.
std::string date_line(std::uint64_t now, const i18n::Tr& tr) {
    const auto time = static_cast<std::time_t>(now);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return tr.with("agenda.panel_date", {{"weekday", ""}, {"day", ""}});
    const std::string weekday = dates::written(local, dates::Form::Weekday, tr.locale);
    return tr.with("agenda.panel_date",
                   {{"weekday", weekday}, {"day", std::to_string(local.tm_mday)}});
}

}  // namespace

std::vector<ui::Card> Agenda::cards(const i18n::Tr& tr) const {
    if (!upkeep_.on)
        return {};
    return {card(tr)};
}

// Builds the card for the second of the last working poll, not for the clock at the time of the
// call, so that the card, the panel and the glance of one poll agree. The state next_of gives
// decides the value, the note and the gauge; unread calendars and the access state then overrule
// parts of that.
ui::Card Agenda::card(const i18n::Tr& tr) const {
    // Below this return the list is read without a check, so it has to cover each state in which
    // no list is held.
    if (auto waiting = waiting_card(tr, "agenda", upkeep_.access, upkeep_.list.has_value()))
        return *waiting;
    ui::Card card;
    card.title = tr.with("agenda.title");
    card.key = module::ControlKey{"agenda", 0};
    const std::uint64_t now = upkeep_.second;
    const std::uint64_t end = day_end(now);
    const Next next = next_of(upkeep_.list->events, now, end);
    // The span from the event's start (or now) to its end on a four-hour scale.
    const auto gauge = [&](std::uint64_t from, const Event& event) {
        // Both ends are measured from now: an event from one to two hours ahead fills 0.25 to 0.5,
        // and one under way starts at 0. Taking the later of end and `from` keeps the range from
        // running backwards when an event ends before it starts.
        card.gauge = ui::gauge::Range{gauge_fraction(from, now),
                                      gauge_fraction(std::max(event.end, from), now)};
    };
    if (const auto* soon = std::get_if<next::Soon>(&next)) {
        const std::string name = title(soon->event.title, tr);
        // Under a full minute there is no number worth giving, so the text says the event starts
        // now instead of in 0 minutes.
        card.value = soon->minutes >= 1
                         ? tr.with("agenda.starts_in",
                                   {{"title", name}, {"time", minutes_text(soon->minutes, tr)}})
                         : tr.with("agenda.starts_now", {{"title", name}});
        card.note = with_calendar(clock_of(soon->event.start, tr), soon->event, tr);
        // This needs a start that is not before `now`, since the difference is unsigned and would
        // wrap. Exactly 300 seconds still counts as urgent; 301 does not. The glance uses the same
        // limit for its priority.
        if (soon->event.start - now <= urgent_secs) {
            card.urgent = true;
            card.urgency = 2;
        }
        gauge(soon->event.start, soon->event);
    } else if (const auto* under_way = std::get_if<next::Now>(&next)) {
        card.value = tr.with("agenda.until", {{"title", title(under_way->event.title, tr)},
                                              {"time", clock_of(under_way->event.end, tr)}});
        // Without a calendar the note is left as the card came, so no empty text is set.
        if (!under_way->event.calendar.empty())
            card.note = under_way->event.calendar;
        gauge(now, under_way->event);
    } else if (const auto* free = std::get_if<next::FreeUntil>(&next)) {
        card.value = tr.with("agenda.free_until", {{"time", clock_of(free->event.start, tr)}});
        card.note = with_calendar(title(free->event.title, tr), free->event, tr);
        gauge(free->event.start, free->event);
    } else {
        card.value = tr.with("agenda.day_done");
        // `end` closes today and opens tomorrow, so the count covers the starts from today's end
        // up to the end of the day after.
        card.note = day_done_note(std::get<next::DayDone>(next),
                                  left_out_in(*upkeep_.list, end, next_day_end(end)), tr);
    }
    // What the card says beyond the coming start may be wrong without a
    // calendar that did not answer: it says which one in place of its detail.
    if (auto unread = unread_line(upkeep_.list->unread, tr);
        unread && !std::holds_alternative<next::Soon>(next)) {
        card.note = std::move(unread);
    }
    // A list can be held before the bridge has said anything of access. The card is then shown in
    // words alone, without a gauge.
    if (upkeep_.access != access::Access::Granted)
        card.gauge.reset();
    return card;
}

// The large card shows the day's rows when a list may be read, and otherwise the panel's blocks,
// which then say what is being waited for. The key is not looked at, as the agenda has a single
// card.
std::vector<ui::Block> Agenda::card_more(const module::ControlKey&, const i18n::Tr& tr) const {
    if (!upkeep_.on)
        return {};
    ui::Panel blocks;
    // The list is tested first because day_blocks reads it unchecked. An access state not yet
    // known does not hold the list back; only a known state other than Granted does.
    if (upkeep_.list && (!upkeep_.access || upkeep_.access == access::Access::Granted)) {
        blocks.blocks = day_blocks(tr);
    } else if (auto shown = panel(tr)) {
        blocks = std::move(*shown);
    }
    const auto shown_cards = cards(tr);
    return module::more_from_panel(std::move(blocks), shown_cards);
}

// Lists today and tomorrow in at most five rows between them, each day followed by a count of what
// it does not show. A list must be held when this is called.
std::vector<ui::Block> Agenda::day_blocks(const i18n::Tr& tr) const {
    const std::uint64_t now = upkeep_.second;
    const EventList& list = *upkeep_.list;
    const std::uint64_t end = day_end(now);
    const std::uint64_t tomorrow_end = next_day_end(end);
    const Days days = days_of(list.events, now, end);
    // Today may take all five rows only when tomorrow is empty; otherwise it stops at four, which
    // keeps a row for tomorrow. Seven events today and three tomorrow give 4 and 1 rows; two today
    // and six tomorrow give 2 and 3. As today never takes more than five, the subtraction below
    // cannot wrap.
    const std::size_t today_rows =
        std::min<std::size_t>(days.today.size(), days.tomorrow.empty() ? 5 : 4);
    const std::size_t tomorrow_rows = std::min(days.tomorrow.size(), 5 - today_rows);
    // Where the read had no room for some of a day's events, every event of
    // that day not shown is told.
    const std::size_t today_left_out = left_out_in(list, 0, end);
    const std::size_t tomorrow_left_out = left_out_in(list, end, tomorrow_end);
    // The events held for tomorrow but missing from `days.tomorrow`, plus those never held. With 6
    // held, 4 of them in `days.tomorrow` and 3 left out, that is 6 - 4 + 3 = 5. The subtraction is
    // unsigned and relies on `days.tomorrow` having no event that held_in does not count. When
    // nothing was left out it stays 0, whatever the two counts are.
    const std::size_t tomorrow_unlisted =
        tomorrow_left_out > 0
            ? held_in(list.events, end, tomorrow_end) - days.tomorrow.size() + tomorrow_left_out
            : 0;
    std::vector<ui::Block> blocks;
    if (auto unread = unread_line(list.unread, tr))
        blocks.push_back(ui::block::Hint{std::move(*unread)});
    // One day's heading, shown rows and the line for those left out.
    const auto day = [&](std::string_view heading, const Events& events, std::size_t shown,
                         std::uint32_t first_number, std::string_view empty, std::size_t unlisted) {
        blocks.push_back(ui::block::Heading{tr.with(heading)});
        // A day without events is called done or free only if none of it was left out; otherwise
        // the count stands in for that text.
        if (events.empty()) {
            blocks.push_back(unlisted > 0 ? more_hint(unlisted, tr)
                                          : ui::Block{ui::block::Hint{tr.with(empty)}});
            return;
        }
        ui::block::Rows rows;
        // `shown` must not exceed the number of events. It is at least 1 here, because either day
        // gets a row as soon as it has an event.
        for (std::size_t i = 0; i < shown; ++i) {
            rows.rows.push_back(
                row_of(events[i], first_number + static_cast<std::uint32_t>(i), now, tr));
        }
        blocks.push_back(std::move(rows));
        // One line covers both kinds of missing events: 7 events with 4 shown and 2 unlisted give
        // 7 - 4 + 2 = 5.
        if (events.size() - shown + unlisted > 0)
            blocks.push_back(more_hint(events.size() - shown + unlisted, tr));
    };
    // Today is numbered from 0. With seven events today and four shown, the rows are 0 to 3 and
    // tomorrow's first is 7, so an event's number does not depend on how many rows fit.
    day("agenda.panel_today", days.today, today_rows, 0, "agenda.day_done", today_left_out);
    // Tomorrow's rows are numbered on after all of today's, shown or not.
    day("agenda.panel_tomorrow", days.tomorrow, tomorrow_rows,
        static_cast<std::uint32_t>(days.today.size()), "agenda.panel_free", tomorrow_unlisted);
    return blocks;
}

std::optional<ui::Panel> Agenda::panel(const i18n::Tr& tr) const {
    if (!upkeep_.on)
        return std::nullopt;
    ui::Panel panel;
    panel.title = tr.with("agenda.title");
    panel.width = 360.0;
    auto waiting = waiting_blocks(tr, "agenda", upkeep_.access, upkeep_.list.has_value());
    // day_view reads the list unchecked, so it may run only when waiting_blocks has nothing to
    // show in its place.
    panel.blocks = waiting ? std::move(*waiting) : day_view(tr);
    return panel;
}

// Builds the panel in a fixed order: unread calendars, today's timeline, today's all-day events,
// tomorrow's lines. Unlike day_blocks it sets no limit on rows, so only events past the timeline
// or left out of the read are given as counts. A list must be held.
std::vector<ui::Block> Agenda::day_view(const i18n::Tr& tr) const {
    const std::uint64_t now = upkeep_.second;
    const std::uint64_t start = day_start(now);
    // A local day is not always of one length, as where the clocks change, so the next midnight is
    // asked for. Only when it cannot be had, or is not above 0 and so unfit for the unsigned type,
    // is a fixed day length added to the start.
    const auto end_at = local_midnight(now, 1);
    const std::uint64_t end =
        end_at && *end_at > 0 ? static_cast<std::uint64_t>(*end_at) : start + day_secs;
    const EventList& list = *upkeep_.list;
    const Days days = days_of(list.events, now, end);
    const std::uint64_t tomorrow_end = next_day_end(end);
    // Counting from 0 and not from today's start puts a left-out event that began on an earlier
    // day with today's.
    const std::size_t today_left_out = left_out_in(list, 0, end);
    const std::size_t tomorrow_left_out = left_out_in(list, end, tomorrow_end);
    Events timed;
    Events all_day;
    for (const Event& event : days.today)
        (event.all_day ? all_day : timed).push_back(event);

    std::vector<ui::Block> blocks;
    if (auto unread = unread_line(list.unread, tr))
        blocks.push_back(ui::block::Hint{std::move(*unread)});
    if (!timed.empty()) {
        std::vector<std::uint32_t> starts;
        std::vector<std::uint32_t> ends;
        for (const Event& event : timed) {
            // An event running since yesterday is drawn from the top of the day, at minute 0.
            // `starts` and `ends` keep the order of `timed`, and the loop below reads all three by
            // one index.
            starts.push_back(minute_of(std::max(event.start, start), start));
            ends.push_back(minute_of(event.end, start));
        }
        const std::uint32_t now_minute = minute_of(now, start);
        const Window window = window_of(now_minute, starts, ends);
        ui::Day day;
        day.title = tr.with("agenda.panel_today");
        day.caption = date_line(now, tr);
        // Both ends of the window get a label: a window from minute 480 to 1,080 gives hours 8 to
        // 18, eleven lines.
        for (std::uint32_t hour = window.from / 60; hour <= window.to / 60; ++hour)
            day.lines.push_back(clock_of(start + std::uint64_t{hour} * 3'600, tr));
        // The timeline spans ten hours at most: what starts past its end is
        // still today's, and said so below it.
        std::size_t later = 0;
        for (std::size_t i = 0; i < timed.size(); ++i) {
            // A start exactly at the window's end is already outside it, so the event is counted
            // for the hint below and not drawn.
            if (starts[i] >= window.to) {
                ++later;
                continue;
            }
            const Event& event = timed[i];
            const std::string name = long_title(event.title, tr);
            // The times told are the event's own, not the ones cut to the day, so an event begun
            // yesterday still tells its true start.
            std::string spoken = tr.with("agenda.panel_span", {{"title", name},
                                                               {"start", clock_of(event.start, tr)},
                                                               {"end", clock_of(event.end, tr)}});
            std::optional<std::string> calendar;
            if (!event.calendar.empty()) {
                calendar = kit::shorten(event.calendar, 24);
                spoken += ", " + *calendar;
            }
            // A block is at least 15 minutes long, so that a short event can still be seen: one
            // from minute 600 to 605 is drawn to 615. The same rule covers an end that lies before
            // the start.
            day.events.push_back(ui::DayEvent{name, std::move(spoken), std::move(calendar),
                                              event.colour, starts[i],
                                              std::max(ends[i], starts[i] + 15)});
        }
        day.from = window.from;
        day.to = window.to;
        day.now = now_minute;
        blocks.push_back(ui::block::Day{std::move(day)});
        if (later > 0)
            blocks.push_back(
                ui::block::Hint{tr.with("agenda.panel_later", {{"n", std::to_string(later)}})});
        if (today_left_out > 0)
            blocks.push_back(more_hint(today_left_out, tr));
    } else {
        // No timed event means no timeline, even if all-day events follow below; the heading takes
        // the place of the timeline's title.
        blocks.push_back(ui::block::Heading{tr.with("agenda.panel_today")});
        blocks.push_back(today_left_out > 0
                             ? more_hint(today_left_out, tr)
                             : ui::Block{ui::block::Hint{tr.with("agenda.day_done")}});
    }
    if (!all_day.empty()) {
        std::string titles;
        for (const Event& event : all_day) {
            if (!titles.empty())
                titles += ", ";
            titles += long_title(event.title, tr);
        }
        blocks.push_back(ui::block::Text{tr.with(
            "agenda.panel_all_day", {{"when", tr.get("agenda.row_all_day")}, {"titles", titles}})});
    }
    blocks.push_back(ui::block::Heading{tr.with("agenda.panel_tomorrow")});
    // Where the read had no room for some of tomorrow's events, every one of
    // them not listed is told.
    const std::size_t tomorrow_unlisted =
        tomorrow_left_out > 0
            ? held_in(list.events, end, tomorrow_end) - days.tomorrow.size() + tomorrow_left_out
            : 0;
    if (days.tomorrow.empty()) {
        blocks.push_back(tomorrow_unlisted > 0
                             ? more_hint(tomorrow_unlisted, tr)
                             : ui::Block{ui::block::Hint{tr.with("agenda.panel_free")}});
    } else {
        std::string lines;
        for (const Event& event : days.tomorrow) {
            if (!lines.empty())
                lines += '\n';
            // Tomorrow's events are written one to a line by their start, so an all-day event
            // needs words where the clock time would stand.
            const std::string time =
                event.all_day ? tr.with("agenda.row_all_day") : clock_of(event.start, tr);
            lines += tr.with("agenda.panel_line",
                             {{"time", time}, {"title", long_title(event.title, tr)}});
        }
        blocks.push_back(ui::block::Text{std::move(lines)});
        if (tomorrow_unlisted > 0)
            blocks.push_back(more_hint(tomorrow_unlisted, tr));
    }
    return blocks;
}

// Stricter than the card: the glance needs access known to be Granted, so a list that came before
// any word on access gives none.
std::optional<ui::Glance> Agenda::glance(const i18n::Tr& tr) const {
    if (!upkeep_.on || upkeep_.access != access::Access::Granted || !upkeep_.list)
        return std::nullopt;
    const std::uint64_t now = upkeep_.second;
    const Next next = next_of(upkeep_.list->events, now, day_end(now));
    ui::Glance glance;
    glance.key = "agenda";
    glance.icon = 2;
    if (const auto* soon = std::get_if<next::Soon>(&next)) {
        const std::string name = title(soon->event.title, tr);
        if (soon->minutes >= 1) {
            glance.figure = minutes_text(soon->minutes, tr);
            glance.sentence =
                tr.with("agenda.glance_in", {{"title", name}, {"time", glance.figure}});
        } else {
            // With less than a minute to go, the figure is the clock time of the start, since a
            // count of minutes would read 0.
            glance.figure = clock_of(soon->event.start, tr);
            glance.sentence = tr.with("agenda.glance_now", {{"title", name}});
        }
        // Fits the 64-bit start into the item's 32 bits. A start below 4,294,967,295 is kept as it
        // is, so another start gives another item, while two events with the same start share one.
        glance.item = static_cast<std::uint32_t>(soon->event.start % 4'294'967'295u);
        glance.priority = soon->event.start - now <= urgent_secs ? 2 : 1;
        // The stage moves later than the priority: with 240 seconds and 4 minutes to go the
        // priority is already 2 and the stage still 0, and below 2 minutes the stage becomes 1.
        glance.stage = soon->minutes < 2 ? 1 : 0;
        return glance;
    }
    // An event under way or a free stretch sets only the figure and the sentence; item, priority
    // and stage stay at their defaults.
    if (const auto* under_way = std::get_if<next::Now>(&next)) {
        glance.figure = clock_of(under_way->event.end, tr);
        glance.sentence = tr.with("agenda.until", {{"title", title(under_way->event.title, tr)},
                                                   {"time", glance.figure}});
        return glance;
    }
    if (const auto* free = std::get_if<next::FreeUntil>(&next)) {
        glance.figure = clock_of(free->event.start, tr);
        glance.sentence = tr.with("agenda.free_until", {{"time", glance.figure}});
        return glance;
    }
    // Once the day is done there is no glance; the card alone speaks of tomorrow.
    return std::nullopt;
}

// Access needs no test here, because Upkeep drops the list when access becomes anything but
// Granted. Titles go out as they were read, neither shortened nor replaced when empty.
std::vector<module::watch::Reading> Agenda::readings() const {
    if (!upkeep_.on || !upkeep_.list)
        return {};
    constexpr std::size_t most = 5;
    std::vector<module::watch::Reading> readings;
    for (const Event& event : coming(upkeep_.list->events, upkeep_.second, most))
        readings.push_back(module::watch::reading::Meeting{event.id, event.title, event.start});
    return readings;
}

// Given whether or not the module is on. The key is the one `card` sets, so an entry and its card
// can be matched.
std::vector<module::pocket::CardInfo> Agenda::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{tr.with("agenda.title"), tr.with("agenda.card_about"),
                                     "agenda", 0, module::pocket::Size{2, 1}}};
}

}  // namespace quenlo::modules::agenda
