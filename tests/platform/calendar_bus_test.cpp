// The Evolution Data Server store against a real EDS on a private bus, with
// items written through libecal as a calendar app would.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

#include "platform/calendar/eds.hpp"
#include "test_support/eds_session.hpp"
#include "test_support/eds_writer.hpp"
#include "test_support/silent_server.hpp"

namespace quenlo::platform::calendar {
namespace {

using test_support::local_date;
using test_support::utc_stamp;

// Local midnight `days` days from today (the zone is the session's).
std::int64_t midnight(int days) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_mday += days;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

std::string event(const std::string& uid, const std::string& title, const std::string& times,
                  const std::string& more = "") {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + title + "\r\n" + times + more +
           "END:VEVENT\r\n";
}

std::string timed(std::int64_t start, std::int64_t end) {
    return "DTSTART:" + utc_stamp(start) + "\r\nDTEND:" + utc_stamp(end) + "\r\n";
}

std::vector<Occurrence> with_title(const std::vector<Occurrence>& all, const std::string& title) {
    std::vector<Occurrence> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const Occurrence& o) { return o.title == title; });
    return out;
}

// Short waits for the calendars, so that those that do not answer are given up soon.
constexpr Waits short_waits{std::chrono::milliseconds(2'000), std::chrono::milliseconds(2'000),
                            std::chrono::milliseconds(500), std::chrono::milliseconds(2'000)};

// Waits on the store's own loop until `done` or `most` passed.
template <class F>
bool wait_for(Store& store, F done, std::chrono::seconds most = std::chrono::seconds(15)) {
    Bell bell;
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        store.wait(bell, std::chrono::milliseconds(100));
    return done();
}

// Reads until what was read holds for `done` (calendars still opening or
// slow to answer on a loaded computer are read again), at most 20 s.
template <class F>
std::optional<std::vector<Occurrence>> read_until(Store& store, F done) {
    Bell bell;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::optional<std::vector<Occurrence>> read;
    while (std::chrono::steady_clock::now() < deadline) {
        read = store.events(midnight(0), midnight(2));
        if (read && done(*read))
            return read;
        store.wait(bell, std::chrono::milliseconds(100));
    }
    return read;
}

// Writes this morning's stand-up into the local calendar.
void write_standup(test_support::EdsWriter& writer) {
    const std::int64_t today = midnight(0);
    writer.add(writer.calendar(),
               event("standup", "Standup", timed(today + 9 * 3600, today + 9 * 3600 + 900)));
}

bool named(const Store& store, const std::string& name) {
    const auto unanswered = store.unanswered();
    return std::find(unanswered.begin(), unanswered.end(), name) != unanswered.end();
}

TEST(EdsStore, ReadsTodaysEventsWithRepeatsZonesAndAllDay) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    const std::int64_t today = midnight(0);
    const std::int64_t tomorrow = midnight(1);
    ECalClient* calendar = writer.calendar();
    writer.add(calendar,
               event("standup", "Standup", timed(today + 9 * 3600, today + 9 * 3600 + 900)));
    writer.add(calendar, event("holiday", "Holiday",
                               "DTSTART;VALUE=DATE:" + local_date(today) +
                                   "\r\nDTEND;VALUE=DATE:" + local_date(tomorrow) + "\r\n"));
    // Every day at 07:30 local since three days ago.
    writer.add(calendar,
               event("run", "Run", timed(midnight(-3) + 7 * 3600 + 1800, midnight(-3) + 8 * 3600),
                     "RRULE:FREQ=DAILY\r\n"));
    // 10:00 in Tokyo (UTC+9, no daylight saving) on today's date.
    writer.add_zone(calendar, "Asia/Tokyo");
    const std::string date = local_date(today + 12 * 3600);
    writer.add(calendar, event("call", "Call with Tokyo",
                               "DTSTART;TZID=Asia/Tokyo:" + date +
                                   "T100000\r\nDTEND;TZID=Asia/Tokyo:" + date + "T110000\r\n"));
    writer.add(calendar, event("gone", "Called off", timed(today + 15 * 3600, today + 16 * 3600),
                               "STATUS:CANCELLED\r\n"));
    writer.add(calendar, event("later", "Next week", timed(midnight(7), midnight(7) + 3600)));

    auto store = open_eds(Entity::Events, {});
    EXPECT_EQ(store->status(), Status::Full);
    const auto read = store->events(today, midnight(2));
    ASSERT_TRUE(read.has_value());

    const auto standup = with_title(*read, "Standup");
    ASSERT_EQ(standup.size(), 1u);
    EXPECT_EQ(standup[0].id, "system-calendar/standup");
    EXPECT_EQ(standup[0].start, today + 9 * 3600);
    EXPECT_EQ(standup[0].end, today + 9 * 3600 + 900);
    EXPECT_FALSE(standup[0].all_day);
    EXPECT_FALSE(standup[0].declined);
    EXPECT_FALSE(standup[0].calendar.empty());

    const auto holiday = with_title(*read, "Holiday");
    ASSERT_EQ(holiday.size(), 1u);
    EXPECT_TRUE(holiday[0].all_day);
    EXPECT_EQ(holiday[0].start, today);
    EXPECT_EQ(holiday[0].end, tomorrow);

    const auto runs = with_title(*read, "Run");
    ASSERT_EQ(runs.size(), 2u);  // today's and tomorrow's
    EXPECT_EQ(runs[0].id, runs[1].id);
    std::vector<std::int64_t> starts{runs[0].start, runs[1].start};
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts,
              (std::vector<std::int64_t>{today + 7 * 3600 + 1800, tomorrow + 7 * 3600 + 1800}));

    std::tm noon{};
    const std::time_t at = static_cast<std::time_t>(today + 12 * 3600);
    localtime_r(&at, &noon);
    noon.tm_hour = 10;
    noon.tm_min = 0;
    noon.tm_sec = 0;
    const auto call = with_title(*read, "Call with Tokyo");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(call[0].start, static_cast<std::int64_t>(timegm(&noon)) - 9 * 3600);

    const auto gone = with_title(*read, "Called off");
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_TRUE(gone[0].declined);
    EXPECT_TRUE(with_title(*read, "Next week").empty());
}

TEST(EdsStore, ListsOpenTasksAndCompletesThem) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    const std::int64_t today = midnight(0);
    ECalClient* tasks = writer.tasks();
    writer.add(tasks, "BEGIN:VTODO\r\nUID:bins\r\nSUMMARY:Bins out\r\nDUE:" +
                          utc_stamp(today + 18 * 3600) + "\r\nEND:VTODO\r\n");
    writer.add(tasks, "BEGIN:VTODO\r\nUID:call\r\nSUMMARY:Call mum\r\nDUE;VALUE=DATE:" +
                          local_date(today) + "\r\nEND:VTODO\r\n");
    writer.add(tasks, "BEGIN:VTODO\r\nUID:someday\r\nSUMMARY:Someday\r\nEND:VTODO\r\n");
    writer.add(tasks,
               "BEGIN:VTODO\r\nUID:done\r\nSUMMARY:Done already\r\nSTATUS:COMPLETED\r\n"
               "COMPLETED:20240101T000000Z\r\nPERCENT-COMPLETE:100\r\nEND:VTODO\r\n");

    auto store = open_eds(Entity::Tasks, {});
    auto read = store->tasks();
    ASSERT_TRUE(read.has_value());
    std::sort(read->begin(), read->end(), [](const Task& a, const Task& b) { return a.id < b.id; });
    EXPECT_EQ(*read, (std::vector<Task>{
                         {"system-task-list/bins", "Bins out", Due{today + 18 * 3600, true}},
                         {"system-task-list/call", "Call mum", Due{today, false}},
                         {"system-task-list/someday", "Someday", std::nullopt},
                     }));

    EXPECT_TRUE(store->complete("system-task-list/bins").has_value());
    EXPECT_EQ(writer.status_of("bins"), "COMPLETED");
    // A tick sent again is done already: it leaves the task as it is.
    const std::string completed = writer.object_of("bins");
    EXPECT_TRUE(store->complete("system-task-list/bins").has_value());
    EXPECT_EQ(writer.object_of("bins"), completed);
    const auto after = store->tasks();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->size(), 2u);

    const auto why = [&](std::string_view id) -> std::optional<Refusal> {
        const auto done = store->complete(id);
        return done ? std::nullopt : std::optional(done.error().why);
    };
    EXPECT_EQ(why("system-task-list/nothing"), Refusal::Gone);
    EXPECT_EQ(why("no-such-list/bins"), Refusal::Gone);
    EXPECT_EQ(why("system-calendar/bins"), Refusal::NotTask);
}

TEST(EdsStore, ReportsChangesMadeByOthers) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    std::atomic<int> changes{0};
    auto store = open_eds(Entity::Events, [&] { ++changes; });
    ASSERT_TRUE(store->events(midnight(0), midnight(2)).has_value());  // opens the calendars
    // What the calendars held when the view started is no change.
    wait_for(
        *store, [] { return false; }, std::chrono::seconds(1));
    EXPECT_EQ(changes.load(), 0);

    writer.add(writer.calendar(),
               event("new", "New", timed(midnight(0) + 3600, midnight(0) + 7200)));
    EXPECT_TRUE(wait_for(*store, [&] { return changes.load() > 0; }));
    const auto read = store->events(midnight(0), midnight(2));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(with_title(*read, "New").size(), 1u);

    const int before = changes.load();
    writer.remove(writer.calendar(), "new");
    EXPECT_TRUE(wait_for(*store, [&] { return changes.load() > before; }));
}

// A subscribed calendar whose server takes the connection and never
// answers keeps opening for minutes: the read goes on without it, names it,
// and reads the other calendars again at once when they change.
TEST(EdsStore, ACalendarThatDoesNotOpenIsNamedAndTheOthersAreRead) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    test_support::SilentServer silent;
    writer.add_web_calendar("room-calendar", "Room 4", silent.address("/room4.ics"));
    const std::int64_t today = midnight(0);
    write_standup(writer);
    std::atomic<int> changes{0};
    auto store = open_eds(
        Entity::Events, [&] { ++changes; }, short_waits);
    const auto first = read_until(*store, [&](const std::vector<Occurrence>& read) {
        return !with_title(read, "Standup").empty() &&
               store->unanswered() == std::vector<std::string>{"Room 4"};
    });
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(with_title(*first, "Standup").size(), 1u);
    EXPECT_EQ(store->unanswered(), std::vector<std::string>{"Room 4"});

    // Another calendar changes while the room's is still opening.
    writer.add(writer.calendar(),
               event("review", "Review", timed(today + 14 * 3600, today + 15 * 3600)));
    EXPECT_TRUE(wait_for(*store, [&] { return changes.load() > 0; }));
    const auto second = read_until(*store, [](const std::vector<Occurrence>& read) {
        return !with_title(read, "Review").empty();
    });
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(with_title(*second, "Review").size(), 1u);
    EXPECT_TRUE(named(*store, "Room 4"));
}

// Calendars open already that stop answering: the read ends all the same,
// names them, and gives what they last answered for those days.
TEST(EdsStore, CalendarsThatStopAnsweringAreNamedAndTheirLastAnswerKept) {
    test_support::EdsSession session;
    test_support::EdsWriter writer;
    const std::int64_t today = midnight(0);
    write_standup(writer);
    std::atomic<int> changes{0};
    auto store = open_eds(
        Entity::Events, [&] { ++changes; }, short_waits);
    ASSERT_TRUE(read_until(*store, [&](const std::vector<Occurrence>& read) {
        return !with_title(read, "Standup").empty() && store->unanswered().empty();
    }));
    // Its changes are followed (what it holds is then all asked for) before it hangs.
    writer.add(writer.calendar(),
               event("review", "Review", timed(today + 14 * 3600, today + 15 * 3600)));
    ASSERT_TRUE(wait_for(*store, [&] { return changes.load() > 0; }));

    session.hang_factory();
    const auto read = store->events(today, midnight(2));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(with_title(*read, "Standup").size(), 1u);
    EXPECT_TRUE(named(*store, "Personal"));
    // Asked again while it still hangs: the same.
    const auto again = store->events(today, midnight(2));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(with_title(*again, "Standup").size(), 1u);
    EXPECT_TRUE(named(*store, "Personal"));
    // Marking a task done while its list hangs says so.
    auto tasks = open_eds(Entity::Tasks, {}, short_waits);
    const auto done = tasks->complete("system-task-list/bins");
    ASSERT_FALSE(done.has_value());
    EXPECT_EQ(done.error().why, Refusal::Unopened);
}

// Whether a client has seen its backend leave the bus: a call through it
// then fails on the spot, without a word from the bus.
bool saw_backend_leave(ECalClient* client) {
    GError* error = nullptr;
    ICalComponent* found = nullptr;
    const bool got = e_cal_client_get_object_sync(client, "bins", nullptr, &found, nullptr, &error);
    if (found)
        g_object_unref(found);
    const bool on_the_spot = !got && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FAILED);
    g_clear_error(&error);
    return on_the_spot;
}

// The calendar service leaves before a task is marked done: however the
// change meets its absence, it is said as the service not answering, never
// as the list refusing the change or not opening.
TEST(EdsStore, MarkingATaskDoneOnceTheServiceLeftSaysItDoesNotAnswer) {
    enum class Meets : std::uint8_t {
        ClientTold,  // through a client that has already seen the service go
        AtOnce,      // through the open client, asked as soon as it went
        Unopened,    // the list was never opened
    };
    const struct {
        const char* name;
        Meets meets;
    } cases[] = {
        {"its client told already", Meets::ClientTold},
        {"asked at once", Meets::AtOnce},
        {"its list never opened", Meets::Unopened},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        test_support::EdsSession session;
        {
            test_support::EdsWriter writer;
            writer.add(writer.tasks(),
                       "BEGIN:VTODO\r\nUID:bins\r\nSUMMARY:Bins out\r\nEND:VTODO\r\n");
        }
        auto store = open_eds(Entity::Tasks, {});
        if (one.meets != Meets::Unopened) {
            // Read until the list is open and answers.
            ASSERT_TRUE(wait_for(*store, [&] {
                const auto read = store->tasks();
                return read && read->size() == 1;
            }));
        }
        // Clients hear of the service's end in the order they were opened:
        // once a client opened after the store's has heard, the store's
        // client has too, while the store itself has not run since.
        std::optional<test_support::EdsWriter> later;
        if (one.meets == Meets::ClientTold)
            later.emplace();
        session.end_factory();
        if (one.meets == Meets::ClientTold) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!saw_backend_leave(later->tasks()) &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(saw_backend_leave(later->tasks()));
        }

        const auto done = store->complete("system-task-list/bins");
        ASSERT_FALSE(done.has_value());
        EXPECT_EQ(done.error().why, Refusal::NoService) << done.error().detail;
    }
}

TEST(EdsStore, WithoutACalendarServiceItIsUnavailable) {
    test_support::EdsSession session("Asia/Kolkata", false);
    auto store = open_eds(Entity::Events, {});
    EXPECT_EQ(store->status(), Status::Unavailable);
    EXPECT_FALSE(store->events(0, 86'400).has_value());
    EXPECT_FALSE(store->tasks().has_value());
    EXPECT_FALSE(store->complete("system-task-list/x").has_value());
}

TEST(EdsStore, ABellEndsTheWaitAtOnce) {
    test_support::EdsSession session("Asia/Kolkata", false);
    auto store = open_eds(Entity::Events, {});
    Bell bell;
    std::thread ringer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        bell.ring();
    });
    const auto started = std::chrono::steady_clock::now();
    store->wait(bell, std::chrono::seconds(30));
    ringer.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_TRUE(bell.rung());
}

}  // namespace
}  // namespace quenlo::platform::calendar
