// The day block: the hours with their events and the now marker.

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::Day;
using module::ui::DayEvent;

// hours(9, 6) gives "9:00" to "14:00"; a count of 0 gives no lines. Nothing wraps at midnight, so
// hours(23, 2) would end with "24:00".
std::vector<std::string> hours(int from, int count) {
    std::vector<std::string> out;
    for (int h = from; h < from + count; ++h) {
        out.push_back(std::to_string(h) + ":00");
    }
    return out;
}

// Times are minutes since midnight: 570 is 9:30. `from` and `to` are the times of the first and
// last line, so six lines from 9:00 go with 540 and 840, not 900. Nothing here checks that they
// agree with `lines`. The title and date are fixed, so the picture does not depend on the day it
// is drawn.
block::Day day(std::vector<std::string> lines, std::vector<DayEvent> events, std::uint32_t from,
               std::uint32_t to, std::optional<std::uint32_t> now) {
    Day d;
    d.title = "Today";
    d.caption = "Tuesday 14";
    d.lines = std::move(lines);
    d.events = std::move(events);
    d.from = from;
    d.to = to;
    d.now = now;
    return block::Day{std::move(d)};
}

// Red, green and blue; events without a colour of their own pass nullopt.
const std::array<std::uint8_t, 3> TEAL{0x2a, 0x9d, 0x8f};

// The typical review ends at 870, half an hour past the last line. In "crowded" five events share
// the minutes from 560 to 570, and later "Wrap-up" starts only after "Coffee" and "Tea" have
// ended, while "Review" still runs. "extreme" breaks the match on purpose: two lines with a `to`
// of 1000, an event that starts before the first line, and a now of 2000, more than the 1440
// minutes of a day.
const Registration registration{
    "block-day",
    block_states({
        {"empty", day({}, {}, 0, 0, std::nullopt), 320, 40},
        {"typical",
         day(hours(9, 6),
             {DayEvent{"Stand-up", "Stand-up at 9:30", "Work", TEAL, 570, 585},
              DayEvent{"Lunch with Léa", "Lunch", std::nullopt, std::nullopt, 720, 780},
              DayEvent{"Review", "Review", "Team calendar", std::nullopt, 810, 870}},
             540, 840, 735),
         320, 240},
        {"overlapping",
         day(hours(9, 4),
             {DayEvent{"Budget sync", "Budget sync", "Finance", TEAL, 540, 600},
              DayEvent{"Standup", "Standup", "Work", std::nullopt, 555, 570},
              DayEvent{"Design review", "Design review", std::nullopt, std::nullopt, 560, 620},
              DayEvent{"Lunch", "Lunch", std::nullopt, std::nullopt, 660, 720}},
             540, 720, 575),
         320, 200},
        {"crowded",
         day(hours(9, 5),
             {DayEvent{"Budget sync", "Budget sync", "Finance", TEAL, 540, 600},
              DayEvent{"Standup", "Standup", "Work", std::nullopt, 540, 570},
              DayEvent{"Design review", "Design review", std::nullopt, std::nullopt, 545, 600},
              DayEvent{"Hiring panel", "Hiring panel", std::nullopt, std::nullopt, 550, 610},
              DayEvent{"Retro", "Retro", std::nullopt, std::nullopt, 560, 600},
              DayEvent{"Review", "Review", std::nullopt, std::nullopt, 660, 780},
              DayEvent{"Coffee", "Coffee", std::nullopt, std::nullopt, 660, 700},
              DayEvent{"Tea", "Tea", std::nullopt, std::nullopt, 665, 700},
              DayEvent{"Wrap-up", "Wrap-up", std::nullopt, std::nullopt, 735, 780}},
             540, 780, 575),
         320, 240},
        {"extreme",
         day(hours(9, 2),
             {DayEvent{"Before", "", std::nullopt, std::nullopt, 0, 600},
              DayEvent{"Past the lines", "", std::nullopt, std::nullopt, 900, 960}},
             540, 1000, 2000),
         320, 110},
        {"long-en",
         day(hours(9, 3), {DayEvent{LONG_EN, "", LONG_EN, std::nullopt, 560, 640}}, 540, 660, 600),
         320, 130},
        {"long-fr",
         day(hours(9, 3), {DayEvent{LONG_FR, "", LONG_FR, std::nullopt, 560, 640}}, 540, 660, 600),
         320, 130},
    })};

}  // namespace
}  // namespace quenlo::gallery
