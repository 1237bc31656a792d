// What comes next, today and tomorrow, the day timeline's window and the
// readings' events, on a pinned clock.
#include "modules/agenda/days.hpp"

#include <gtest/gtest.h>

#include "modules/agenda/day_fixture.hpp"

namespace quenlo::modules::agenda {
namespace {

using day_testing::at;

// Both texts after the id stay empty and the optional field unset. The values go in by position,
// so they must follow the order of Event's fields.
Event event(std::string id, std::uint64_t start, std::uint64_t end, bool all_day = false,
            bool declined = false) {
    return Event{std::move(id), "", "", start, end, std::nullopt, all_day, declined};
}

// Turns the variant into one short line, so a case can state its result as text. Three kinds are
// tried first; the std::get for DayDone throws if another kind is added without a branch here.
std::string what(const Next& next) {
    if (const auto* soon = std::get_if<next::Soon>(&next))
        return "soon " + soon->event.id + " " + std::to_string(soon->minutes);
    if (const auto* now = std::get_if<next::Now>(&next))
        return "now " + now->event.id;
    if (const auto* free = std::get_if<next::FreeUntil>(&next))
        return "free " + free->event.id;
    const auto& done = std::get<next::DayDone>(next);
    std::string out = "done";
    for (const Event& e : done.all_day)
        out += " " + e.id;
    if (done.tomorrow)
        out += " then " + done.tomorrow->id;
    return out;
}

TEST(Next, TellsWhatComesNextToday) {
    const std::uint64_t now = at(9);
    const std::uint64_t end = day_end(now);
    // An ASSERT, since the cases below are judged against this end: it decides whether an event is
    // today's or tomorrow's.
    ASSERT_EQ(end, at(0, 0, 1));
    struct Case {
        const char* name;
        Events events;
        const char* next;
    };
    // The order of choice is an event starting within 60 minutes, then one under way, then a later
    // one today, then the done day. A start 45 s away gives 1 minute, not 0, and a start at this
    // very second counts as soon, not as under way.
    const Case cases[] = {
        {"in exactly 60 minutes", {event("a", at(10), at(11))}, "soon a 60"},
        {"in 61 minutes", {event("a", at(10, 1), at(11))}, "free a"},
        {"45 s away", {event("a", now + 45, at(10))}, "soon a 1"},
        {"this very second", {event("a", now, at(10))}, "soon a 0"},
        {"two under way: the one ending first",
         {event("long", at(8), at(12)), event("short", at(8, 30), at(9, 30))},
         "now short"},
        {"within the hour beats under way",
         {event("long", at(8), at(12)), event("next", at(9, 40), at(10))},
         "soon next 40"},
        {"declined and cancelled never count",
         {event("no", at(9, 10), at(10), false, true), event("yes", at(11), at(12))},
         "free yes"},
        {"all-day only when the day is done",
         {event("holiday", at(0), at(0, 0, 1), true), event("early", at(7), at(8))},
         "done holiday"},
        {"tomorrow's first timed event",
         {event("t2", at(11, 0, 1), at(12, 0, 1)), event("t1", at(8, 0, 1), at(9, 0, 1)),
          event("t0", at(7, 0, 1), at(8, 0, 1), true)},
         "done then t1"},
        {"the day after tomorrow is not tomorrow",
         {event("far", at(8, 0, 2), at(9, 0, 2))},
         "done"},
        {"nothing", {}, "done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(what(next_of(c.events, now, end)), c.next);
    }
}

TEST(Days, KeepsTodaysRemainingAndTomorrowsFirstThree) {
    const std::uint64_t now = at(9);
    // Given out of order, so the results show the sorting by start: holiday from 0:00, going from
    // 8:00, later from 15:00. Of tomorrow's four, t4 at 16:00 is the one past the limit of three.
    const Events events{
        event("over", at(7), at(8)),
        event("later", at(15), at(16)),
        event("going", at(8), at(10)),
        event("declined", at(11), at(12), false, true),
        event("holiday", at(0), at(0, 0, 1), true),
        event("t4", at(16, 0, 1), at(17, 0, 1)),
        event("t1", at(8, 0, 1), at(9, 0, 1)),
        event("t3", at(12, 0, 1), at(13, 0, 1)),
        event("t2", at(10, 0, 1), at(11, 0, 1)),
    };
    const Days days = days_of(events, now, day_end(now));
    std::vector<std::string> today;
    for (const Event& e : days.today)
        today.push_back(e.id);
    std::vector<std::string> tomorrow;
    for (const Event& e : days.tomorrow)
        tomorrow.push_back(e.id);
    EXPECT_EQ(today, (std::vector<std::string>{"holiday", "going", "later"}));
    EXPECT_EQ(tomorrow, (std::vector<std::string>{"t1", "t2", "t3"}));
}

// Tomorrow runs from midnight to midnight, however long the clocks make it:
// Paris gains an hour on 27 October 2024 and loses one on 31 March 2024.
TEST(Days, TomorrowRunsMidnightToMidnightWhenTheClocksChange) {
    const auto paris = [](int month, int day, int hour, int minute) {
        return day_testing::in_2024(month, day, hour, minute);
    };
    struct Case {
        const char* name;
        std::uint64_t now;
        Event late;     // the last minutes of tomorrow, or just past them
        bool tomorrow;  // whether it is tomorrow's
    };
    // Both cases fail if tomorrow is taken as 24 hours from its midnight. From 0:00 on 27 October
    // they reach only 23:00 local time, which would lose the event at 23:30; from 0:00 on 31 March
    // they reach 1:00 on 1 April, which would take in the one at 0:30.
    const Case cases[] = {
        {"the evening of a 25-hour day", paris(10, 26, 12, 0),
         event("late", paris(10, 27, 23, 30), paris(10, 27, 23, 45)), true},
        {"just past a 23-hour day", paris(3, 30, 12, 0),
         event("late", paris(4, 1, 0, 30), paris(4, 1, 0, 45)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t end = day_end(c.now);
        const Days days = days_of(Events{c.late}, c.now, end);
        EXPECT_EQ(days.tomorrow.size(), c.tomorrow ? 1u : 0u);
        // Nothing is left of today in either case, so DayDone is the expected kind. next_of has to
        // agree with days_of on where tomorrow ends.
        const auto done = std::get<next::DayDone>(next_of(Events{c.late}, c.now, end));
        EXPECT_EQ(done.tomorrow.has_value(), c.tomorrow);
    }
}

TEST(Window, SpansFiveToTenHoursAroundNowAndTheEvents) {
    struct Case {
        const char* name;
        std::uint32_t now;
        // Minutes since midnight, paired by index: starts[i] and ends[i] belong to one event.
        std::vector<std::uint32_t> starts, ends;
        Window window;
    };
    // At 9:00 the one event needs little room, so the window is filled up to five hours, 540 to
    // 840. Events from 420 to 1200 would need 13 hours, so it is cut at ten and ends at 1020. At
    // 1400 five hours would run past midnight, so it moves back to 1140 to 1440.
    const Case cases[] = {
        {"one event 9:10 to 9:40 at 9:00", 540, {550}, {580}, {540, 840}},
        {"events from 7:00 to 20:00", 600, {420, 900}, {480, 1200}, {420, 1020}},
        {"late in the evening", 1400, {1380}, {1440}, {1140, 1440}},
        {"just after midnight", 5, {0}, {30}, {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window_of(c.now, c.starts, c.ends), c.window);
    }
}

TEST(Coming, KeepsTimedEventsStartedLessThanAMinuteAgo) {
    const std::uint64_t now = at(9);
    // Events a and b share their start and end, and b is given first, so a coming out ahead shows
    // that ties are settled by the id.
    const Events events{
        event("b", at(10), at(11)),
        event("started_61s", now - 61, at(10)),
        event("started_30s", now - 30, at(10)),
        event("a", at(10), at(11)),
        event("all_day", at(0), at(0, 0, 1), true),
        event("declined", at(12), at(13), false, true),
    };
    std::vector<std::string> ids;
    for (const Event& e : coming(events, now, 5))
        ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"started_30s", "a", "b"}));
    EXPECT_EQ(coming(events, now, 1).size(), 1u);
}

TEST(DayBounds, FollowTheLocalDayAcrossDaylightSavingTime) {
    // Paris moves its clocks forward on 31 March 2024: that day has 23 hours.
    const std::uint64_t morning = at(9, 0, 18);
    EXPECT_EQ(day_start(morning), at(0, 0, 18));
    EXPECT_EQ(day_end(morning) - day_start(morning), 23u * 3600);
    // The result is held within the day, 0 to 1440: 9:30 gives 9 * 60 + 30 = 570, yesterday's 8:00
    // gives 0 and tomorrow's 1:00 gives 1440.
    EXPECT_EQ(minute_of(at(9, 30), day_start(at(9))), 570u);
    EXPECT_EQ(minute_of(at(8, 0, -1), day_start(at(9))), 0u);
    EXPECT_EQ(minute_of(at(1, 0, 1), day_start(at(9))), 1440u);
}

}  // namespace
}  // namespace quenlo::modules::agenda
