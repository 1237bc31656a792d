#pragma once
// Dates and times written for the user's locale, through ICU: the clock of
// the locale ("3:30 PM" in the United States, "15:30" in Britain and France,
// "15 h 30" in Quebec), its names of weekdays and months, its order of day
// and month. The local time itself comes from the C library (the time zone
// the system is set to); ICU only writes it.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "base/env.hpp"
#include "base/i18n.hpp"

namespace quenlo::dates {

// The locale dates and times are written in, as an ICU locale id: the
// texts' language with the region of the user's time locale, the first set
// of LC_ALL, LC_TIME and LANG ("en_GB.UTF-8" gives "GB"): "en_GB", "fr_CA",
// "fr_US"; the language alone ("en", "fr") when there is no region, with the
// 24-hour clock for the C library's own locales ("C", "C.UTF-8", "POSIX"),
// which write times so: "en@hours=h23".
[[nodiscard]] std::string locale_for(i18n::Lang lang,
                                     const env::Environment& environment = env::process());

// What of a local time is written.
enum class Form : std::uint8_t {
    Time,          // hour and minutes, "3:30 PM", "15:30"; a whole hour on a 12-hour clock "3 PM"
    DayMonth,      // "Nov 15" (en_US), "15 Nov" (en_GB), "15 nov." (fr)
    DayMonthYear,  // "Nov 15, 2023", "15 Nov 2023", "15 nov. 2023"
    Weekday,       // "Wednesday", "mercredi"
};

// A broken-down local time (std::tm's fields: tm_year, tm_mon, tm_mday,
// tm_hour, tm_min) written in `locale`. Fields out of range give "".
[[nodiscard]] std::string written(const std::tm& local, Form form, std::string_view locale);

// The time of day `hour`:`minute` (0 to 23, 0 to 59) in `locale`'s clock.
[[nodiscard]] std::string time_of_day(int hour, int minute, std::string_view locale);

}  // namespace quenlo::dates
