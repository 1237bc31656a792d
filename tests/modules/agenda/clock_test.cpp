// Clock texts and short titles.
#include "modules/agenda/clock.hpp"

#include <gtest/gtest.h>

#include "modules/agenda/day_fixture.hpp"

namespace quenlo::modules::agenda::kit {
namespace {

using day_testing::at;

// The clock of the texts' locale, whatever the language: a moment's local
// time in American and British English and in French.
TEST(Clock, WritesTimesInTheLocalesClock) {
    // A desk is given its language when it is built, while its locale is set anew for every case,
    // so one desk serves both English locales and the second the French one.
    day_testing::Desk desk("agenda");
    day_testing::Desk french("agenda", i18n::Lang::Fr);
    struct Case {
        int hour, minute;
        const char* en_us;
        const char* en_gb;
        const char* fr_fr;
    };
    // The American texts put a narrow no-break space (U+202F) before AM and PM and leave out the
    // minutes on the hour: 18:00 gives 6, that space, then PM. A plain space in its place would
    // break the comparison.
    const Case cases[] = {
        {9, 5, "9:05\u202fAM", "09:05", "09:05"},    {12, 0, "12\u202fPM", "12:00", "12:00"},
        {0, 30, "12:30\u202fAM", "00:30", "00:30"},  {18, 0, "6\u202fPM", "18:00", "18:00"},
        {19, 3, "7:03\u202fPM", "19:03", "19:03"},   {0, 0, "12\u202fAM", "00:00", "00:00"},
        {11, 59, "11:59\u202fAM", "11:59", "11:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const auto moment = static_cast<std::int64_t>(at(c.hour, c.minute));
        desk.tr->locale = "en_US";
        EXPECT_EQ(clock(moment, *desk.tr), c.en_us);
        desk.tr->locale = "en_GB";
        EXPECT_EQ(clock(moment, *desk.tr), c.en_gb);
        french.tr->locale = "fr_FR";
        EXPECT_EQ(clock(moment, *french.tr), c.fr_fr);
    }
    EXPECT_EQ(clock(-1, *desk.tr), "");
}

TEST(Shorten, JoinsWhiteSpaceAndCutsWithAnEllipsis) {
    struct Case {
        const char* text;
        // The most characters the result may have, the ellipsis included: 10 leaves the nine
        // letters of Wednesday and the ellipsis. At 0 a text that is not blank still gives the
        // ellipsis, one character more than n.
        std::size_t n;
        const char* shortened;
    };
    const Case cases[] = {
        {"  Plan   the\nweek  ", 40, "Plan the week"},
        {"Wednesday lunch meeting!", 10, "Wednesday…"},
        {"Wednesday lunch meetings!", 10, "Wednesday…"},  // 25 characters
        {"Weekly sync", 8, "Weekly…"},                    // the space before the cut goes
        {"Team lunch", 0, "…"},
        {"", 0, ""},
        {"   ", 5, ""},
        {"Réunion d’équipe à l’étage", 26, "Réunion d’équipe à l’étage"},  // counts characters
        {"Réunion d’équipe à l’étage", 25, "Réunion d’équipe à l’éta…"},
        {"Ab", 1, "…"},
        {"Ab", 2, "Ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.n));
        EXPECT_EQ(shorten(c.text, c.n), c.shortened);
    }
}

}  // namespace
}  // namespace quenlo::modules::agenda::kit
