// The order reminders fall due in.
#include "modules/reminders/due.hpp"

#include <gtest/gtest.h>

#include "modules/agenda/day_fixture.hpp"

namespace quenlo::modules::reminders {
namespace {

using day_testing::at;

// The flag in Due says that the moment has an hour. With it the reminder can be missed or coming;
// without it, it belongs to the whole day.
Reminder timed(std::string id, std::uint64_t due) {
    return Reminder{std::move(id), "", Due{due, true}};
}
Reminder dated(std::string id, std::uint64_t day) {
    return Reminder{std::move(id), "", Due{day, false}};
}

TEST(Due, ListsLateThenMissedThenComingThenUndated) {
    const std::uint64_t now = at(9, 20);
    // Given out of order on purpose, with "b same moment" ahead of "a same moment", so that the
    // result cannot come from the order of the input.
    const std::vector<Reminder> reminders{
        dated("today undated", at(0)),       timed("coming 16:00", at(16)),
        timed("missed 09:00", at(9)),        timed("yesterday 23:00", at(23, 0, -1)),
        timed("last week", at(10, 0, -7)),   timed("tomorrow", at(8, 0, 1)),
        Reminder{"never", "", std::nullopt}, timed("b same moment", at(11)),
        timed("a same moment", at(11)),      timed("missed 09:20", now),
    };
    std::vector<std::pair<std::string, Standing>> got;
    for (const Listed& entry : due(reminders, now, day_of(now)))
        got.emplace_back(entry.reminder.id, entry.standing);
    // Within a standing the earlier moment goes first, and the id settles a tie. A reminder due
    // exactly now is already missed. Tomorrow's and the one without a due date are not listed.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, Standing>>{
                       {"last week", Standing::Late},
                       {"yesterday 23:00", Standing::Late},
                       {"missed 09:00", Standing::Missed},
                       {"missed 09:20", Standing::Missed},
                       {"a same moment", Standing::Upcoming},
                       {"b same moment", Standing::Upcoming},
                       {"coming 16:00", Standing::Upcoming},
                       {"today undated", Standing::Today},
                   }));
}

// The three bounds are midnights: at() takes hour, minute and an offset in days, so the end of
// today is the start of tomorrow.
TEST(Due, DayBoundsFollowTheLocalCalendar) {
    const Day day = day_of(at(9));
    EXPECT_EQ(day.yesterday, at(0, 0, -1));
    EXPECT_EQ(day.start, at(0));
    EXPECT_EQ(day.end, at(0, 0, 1));
}

}  // namespace
}  // namespace quenlo::modules::reminders
