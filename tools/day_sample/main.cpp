// quenlo-day-sample
//
// Writes a sample day through libecal, as a calendar app would, into the
// local calendar ("system-calendar") and task list ("system-task-list") of
// the session's Evolution Data Server: a meeting soon, one later today, one
// that is over, an all-day event, a reminder due soon, one overdue and one
// without a date. It only writes into the throwaway session that
// scripts/calendar-session starts (QUENLO_CALENDAR_SESSION names its folder
// and HOME must lie inside it), never into someone's own calendars.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

#include "test_support/eds_writer.hpp"

namespace {

namespace ts = quenlo::test_support;

constexpr std::int64_t MINUTE = 60;
constexpr std::int64_t DAY = 86'400;

std::string event(const char* uid, const char* title, std::int64_t start, std::int64_t end) {
    return std::string("BEGIN:VEVENT\r\nUID:") + uid + "\r\nSUMMARY:" + title +
           "\r\nDTSTART:" + ts::utc_stamp(start) + "\r\nDTEND:" + ts::utc_stamp(end) +
           "\r\nEND:VEVENT\r\n";
}

std::string all_day(const char* uid, const char* title, std::int64_t today) {
    return std::string("BEGIN:VEVENT\r\nUID:") + uid + "\r\nSUMMARY:" + title +
           "\r\nDTSTART;VALUE=DATE:" + ts::local_date(today) +
           "\r\nDTEND;VALUE=DATE:" + ts::local_date(today + DAY) + "\r\nEND:VEVENT\r\n";
}

std::string task(const char* uid, const char* title, const std::int64_t* due) {
    std::string text = std::string("BEGIN:VTODO\r\nUID:") + uid + "\r\nSUMMARY:" + title + "\r\n";
    if (due != nullptr)
        text += "DUE:" + ts::utc_stamp(*due) + "\r\n";
    return text + "END:VTODO\r\n";
}

// Whether this process runs inside a session that scripts/calendar-session made.
bool in_throwaway_session() {
    const char* session = std::getenv("QUENLO_CALENDAR_SESSION");
    const char* home = std::getenv("HOME");
    if (session == nullptr || home == nullptr || session[0] != '/')
        return false;
    std::error_code error;
    const auto root = std::filesystem::canonical(session, error);
    if (error)
        return false;
    const auto inside = std::filesystem::weakly_canonical(home, error);
    if (error)
        return false;
    const auto [end, ignored] =
        std::mismatch(root.begin(), root.end(), inside.begin(), inside.end());
    return end == root.end();
}

}  // namespace

int main() {
    if (!in_throwaway_session()) {
        std::fprintf(stderr,
                     "quenlo-day-sample: run it inside scripts/calendar-session; it never writes "
                     "into your own calendars\n");
        return 2;
    }
    const std::int64_t now = std::time(nullptr);
    try {
        ts::EdsWriter writer;
        writer.add(writer.calendar(),
                   event("sample-review", "Design review", now + 25 * MINUTE, now + 70 * MINUTE));
        writer.add(writer.calendar(),
                   event("sample-call", "Call with Sam", now + 180 * MINUTE, now + 210 * MINUTE));
        writer.add(writer.calendar(),
                   event("sample-standup", "Standup", now - 120 * MINUTE, now - 105 * MINUTE));
        writer.add(writer.calendar(), all_day("sample-offsite", "Team offsite", now));
        const std::int64_t soon = now + 90 * MINUTE;
        const std::int64_t overdue = now - 60 * MINUTE;
        writer.add(writer.tasks(), task("sample-plants", "Water the plants", &soon));
        writer.add(writer.tasks(), task("sample-bank", "Call the bank", &overdue));
        writer.add(writer.tasks(), task("sample-someday", "Learn the ukulele", nullptr));
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "quenlo-day-sample: %s\n", failed.what());
        return 1;
    }
    std::puts("quenlo-day-sample: four events and three reminders written");
    return 0;
}
