#include "base/dates.hpp"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cctype>
#include <map>
#include <memory>

namespace quenlo::dates {

namespace {

// The region of a POSIX locale name: "en_GB.UTF-8@euro" gives "GB"; none
// for "C", "POSIX" or a name without one.
std::string region_of(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    const auto underscore = name.find('_');
    if (underscore == std::string_view::npos)
        return {};
    const std::string_view region = name.substr(underscore + 1);
    const bool letters = region.size() == 2 &&
                         std::isupper(static_cast<unsigned char>(region[0])) &&
                         std::isupper(static_cast<unsigned char>(region[1]));
    const bool digits =
        region.size() == 3 && region.find_first_not_of("0123456789") == std::string_view::npos;
    return letters || digits ? std::string(region) : std::string();
}

// Whether a POSIX locale name is the C library's own locale: "C", "POSIX",
// "C.UTF-8".
bool is_plain_c(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    return name == "C" || name == "POSIX";
}

// The ICU skeleton of a form: the fields asked for, which ICU orders and
// punctuates for the locale ("j" is the locale's own hour).
const char* skeleton_of(Form form, bool whole_hour, bool twelve_hours) {
    switch (form) {
        case Form::Time:
            return whole_hour && twelve_hours ? "j" : "jmm";
        case Form::DayMonth:
            return "dMMM";
        case Form::DayMonthYear:
            return "yMMMd";
        case Form::Weekday:
            return "EEEE";
    }
    return "jmm";
}

// The formats of one locale, made once per thread: making one costs far
// more than using it, and ICU's formats are not to be shared by threads.
struct Formats {
    std::unique_ptr<icu::DateTimePatternGenerator> patterns;
    bool twelve_hours = false;
    std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>, std::less<>> by_skeleton;
};

Formats* formats_of(std::string_view locale) {
    thread_local std::map<std::string, Formats, std::less<>> known;
    if (const auto found = known.find(locale); found != known.end())
        return found->second.patterns ? &found->second : nullptr;
    Formats& made = known[std::string(locale)];
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where(std::string(locale).c_str());
    made.patterns.reset(icu::DateTimePatternGenerator::createInstance(where, status));
    if (U_FAILURE(status)) {
        made.patterns.reset();
        return nullptr;
    }
    const UDateFormatHourCycle cycle = made.patterns->getDefaultHourCycle(status);
    made.twelve_hours =
        U_SUCCESS(status) && (cycle == UDAT_HOUR_CYCLE_11 || cycle == UDAT_HOUR_CYCLE_12);
    return &made;
}

icu::SimpleDateFormat* format_of(Formats& formats, std::string_view locale, const char* skeleton) {
    if (const auto found = formats.by_skeleton.find(skeleton); found != formats.by_skeleton.end())
        return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern =
        formats.patterns->getBestPattern(icu::UnicodeString(skeleton), status);
    std::unique_ptr<icu::SimpleDateFormat> format;
    if (U_SUCCESS(status)) {
        format = std::make_unique<icu::SimpleDateFormat>(
            pattern, icu::Locale(std::string(locale).c_str()), status);
        if (U_FAILURE(status)) {
            format.reset();
        } else {
            // The time given is already local: written as it is.
            format->setTimeZone(*icu::TimeZone::getGMT());
        }
    }
    return formats.by_skeleton.emplace(skeleton, std::move(format)).first->second.get();
}

}  // namespace

std::string locale_for(i18n::Lang lang, const env::Environment& environment) {
    std::string region;
    bool plain_c = false;
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const auto value = environment(name);
        if (value && !value->empty()) {
            region = region_of(*value);
            plain_c = is_plain_c(*value);
            break;
        }
    }
    std::string locale(i18n::code(lang));
    if (!region.empty())
        locale += "_" + region;
    // The C library's C locales (Debian's C.UTF-8 too) write 24-hour times;
    // ICU's language alone would take the United States' 12-hour clock.
    if (plain_c)
        locale += "@hours=h23";
    return locale;
}

std::string written(const std::tm& local, Form form, std::string_view locale) {
    if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour < 0 || local.tm_hour > 23 || local.tm_min < 0 || local.tm_min > 59)
        return {};
    Formats* formats = formats_of(locale);
    if (formats == nullptr)
        return {};
    icu::SimpleDateFormat* format =
        format_of(*formats, locale, skeleton_of(form, local.tm_min == 0, formats->twelve_hours));
    if (format == nullptr)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    calendar.clear();
    calendar.set(local.tm_year + 1900, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min);
    const UDate when = calendar.getTime(status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString text;
    format->format(when, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string time_of_day(int hour, int minute, std::string_view locale) {
    std::tm local{};
    local.tm_year = 100;  // any day: only the clock is written
    local.tm_mday = 1;
    local.tm_hour = hour;
    local.tm_min = minute;
    return written(local, Form::Time, locale);
}

}  // namespace quenlo::dates
