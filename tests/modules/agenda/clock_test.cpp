// Clock texts and short titles.
#include "modules/agenda/clock.hpp"

#include <gtest/gtest.h>

#include "modules/agenda/day_fixture.hpp"

namespace quenlo::modules::agenda::kit {
namespace {

using day_testing::at;

TEST(Clock, WritesTimesInEachLanguagesClock) {
    day_testing::Desk desk("agenda");
    day_testing::Desk french("agenda", i18n::Lang::Fr);
    struct Case {
        int hour, minute;
        const char* en;
        const char* fr;
    };
    const Case cases[] = {
        {9, 5, "9:05\u00a0am", "9\u00a0h\u00a005"},     {12, 0, "12\u00a0pm", "12\u00a0h"},
        {0, 30, "12:30\u00a0am", "0\u00a0h\u00a030"},   {18, 0, "6\u00a0pm", "18\u00a0h"},
        {19, 3, "7:03\u00a0pm", "19\u00a0h\u00a003"},   {0, 0, "12\u00a0am", "0\u00a0h"},
        {11, 59, "11:59\u00a0am", "11\u00a0h\u00a059"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const auto moment = static_cast<std::int64_t>(at(c.hour, c.minute));
        EXPECT_EQ(clock(moment, *desk.tr, strings::clock_keys), c.en);
        EXPECT_EQ(clock(moment, *french.tr, strings::clock_keys), c.fr);
    }
    EXPECT_EQ(clock(-1, *desk.tr, strings::clock_keys), "");
}

TEST(Shorten, JoinsWhiteSpaceAndCutsWithAnEllipsis) {
    struct Case {
        const char* text;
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
