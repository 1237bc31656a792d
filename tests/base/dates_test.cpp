// Dates and times in the user's locale, through ICU's own locale data (no
// system locale needs to be installed): the clock, the names and the order
// of day and month in American and British English and in French.
#include "base/dates.hpp"

#include <gtest/gtest.h>

namespace quenlo::dates {
namespace {

// ICU's English puts a narrow no-break space before AM and PM.
#define NNBSP "\u202f"

std::tm at(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    return local;
}

TEST(Dates, TheClockOfEachLocale) {
    struct Case {
        int hour, minute;
        const char* en_us;
        const char* en_gb;
        const char* fr_fr;
    };
    const Case cases[] = {
        {15, 30, "3:30" NNBSP "PM", "15:30", "15:30"},
        {9, 5, "9:05" NNBSP "AM", "09:05", "09:05"},
        {0, 0, "12" NNBSP "AM", "00:00", "00:00"},
        {12, 0, "12" NNBSP "PM", "12:00", "12:00"},
        {18, 0, "6" NNBSP "PM", "18:00", "18:00"},
        {23, 59, "11:59" NNBSP "PM", "23:59", "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        EXPECT_EQ(time_of_day(c.hour, c.minute, "en_US"), c.en_us);
        EXPECT_EQ(time_of_day(c.hour, c.minute, "en_GB"), c.en_gb);
        EXPECT_EQ(time_of_day(c.hour, c.minute, "fr_FR"), c.fr_fr);
    }
    // The language without a region, and a region's clock with the other
    // language's words.
    EXPECT_EQ(time_of_day(15, 30, "en"), "3:30" NNBSP "PM");
    EXPECT_EQ(time_of_day(15, 30, "fr"), "15:30");
    EXPECT_EQ(time_of_day(15, 30, "fr_CA"), "15 h 30");
    EXPECT_EQ(time_of_day(15, 30, "en_DE"), "15:30");
    EXPECT_EQ(time_of_day(24, 0, "en_US"), "");
    EXPECT_EQ(time_of_day(9, 60, "en_US"), "");
}

TEST(Dates, NamesAndTheOrderOfDayAndMonth) {
    const std::tm wednesday = at(2023, 11, 15, 8, 0);
    struct Case {
        const char* locale;
        const char* weekday;
        const char* day_month;
        const char* day_month_year;
    };
    const Case cases[] = {
        {"en_US", "Wednesday", "Nov 15", "Nov 15, 2023"},
        {"en_GB", "Wednesday", "15 Nov", "15 Nov 2023"},
        {"fr_FR", "mercredi", "15 nov.", "15 nov. 2023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(written(wednesday, Form::Weekday, c.locale), c.weekday);
        EXPECT_EQ(written(wednesday, Form::DayMonth, c.locale), c.day_month);
        EXPECT_EQ(written(wednesday, Form::DayMonthYear, c.locale), c.day_month_year);
    }
    EXPECT_EQ(written(at(2024, 2, 29, 0, 0), Form::Weekday, "en_GB"), "Thursday");
    EXPECT_EQ(written(at(2023, 13, 1, 0, 0), Form::DayMonth, "en_GB"), "");
}

TEST(Dates, TheLocaleIsTheTextsLanguageWithTheTimeLocalesRegion) {
    struct Case {
        std::map<std::string, std::string, std::less<>> variables;
        i18n::Lang lang;
        const char* locale;
    };
    const Case cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, i18n::Lang::En, "en_US"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}, i18n::Lang::En, "en_GB"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}, i18n::Lang::Fr, "fr_FR"},
        {{{"LC_ALL", ""}, {"LC_TIME", "fr_CA.UTF-8@euro"}}, i18n::Lang::Fr, "fr_CA"},
        // The texts in English (QUENLO_LANG), the clock of the place.
        {{{"LANG", "fr_FR.UTF-8"}}, i18n::Lang::En, "en_FR"},
        {{{"LANG", "es_419.UTF-8"}}, i18n::Lang::Fr, "fr_419"},
        // The C library's own locales write 24-hour times.
        {{{"LANG", "C.UTF-8"}}, i18n::Lang::En, "en@hours=h23"},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, i18n::Lang::En, "en@hours=h23"},
        {{{"LC_TIME", "POSIX"}}, i18n::Lang::Fr, "fr@hours=h23"},
        {{{"LANG", "de_de"}}, i18n::Lang::En, "en"},
        {{}, i18n::Lang::En, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(locale_for(c.lang, env::fixed(c.variables)), c.locale);
    }
    EXPECT_EQ(
        time_of_day(15, 30, locale_for(i18n::Lang::En, env::fixed({{"LANG", "en_GB.UTF-8"}}))),
        "15:30");
    const std::string c_clock = locale_for(i18n::Lang::En, env::fixed({{"LANG", "C.UTF-8"}}));
    EXPECT_EQ(time_of_day(15, 30, c_clock), "15:30");
    EXPECT_EQ(time_of_day(15, 0, c_clock), "15:00");
    EXPECT_EQ(time_of_day(9, 5, c_clock), "09:05");
}

}  // namespace
}  // namespace quenlo::dates
