#pragma once
// iCalendar forms of moments, for the items tests put in a calendar.

#include <cstdint>
#include <ctime>
#include <string>

namespace quenlo::test_support {

// iCalendar forms of moments: "20250101T043000Z" (UTC) and "20250101" (the
// local date).
inline std::string ical_time(std::int64_t unix, bool utc) {
    const auto time = static_cast<std::time_t>(unix);
    std::tm broken{};
    if (utc) {
        gmtime_r(&time, &broken);
    } else {
        localtime_r(&time, &broken);
    }
    char text[32];
    std::strftime(text, sizeof text, utc ? "%Y%m%dT%H%M%SZ" : "%Y%m%d", &broken);
    return text;
}
inline std::string utc_stamp(std::int64_t unix) {
    return ical_time(unix, true);
}
inline std::string local_date(std::int64_t unix) {
    return ical_time(unix, false);
}

}  // namespace quenlo::test_support
