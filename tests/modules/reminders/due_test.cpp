// The order reminders fall due in, and their tick keys.
#include "modules/reminders/due.hpp"

#include <gtest/gtest.h>

#include "modules/agenda/day_fixture.hpp"
#include "modules/reminders/done_key.hpp"

namespace quenlo::modules::reminders {
namespace {

using day_testing::at;

Reminder timed(std::string id, std::uint64_t due) {
    return Reminder{std::move(id), "", Due{due, true}};
}
Reminder dated(std::string id, std::uint64_t day) {
    return Reminder{std::move(id), "", Due{day, false}};
}

TEST(Due, ListsLateThenMissedThenComingThenUndated) {
    const std::uint64_t now = at(9, 20);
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

TEST(Due, DayBoundsFollowTheLocalCalendar) {
    const Day day = day_of(at(9));
    EXPECT_EQ(day.yesterday, at(0, 0, -1));
    EXPECT_EQ(day.start, at(0));
    EXPECT_EQ(day.end, at(0, 0, 1));
}

TEST(DoneKey, IsSipHashOfTheIdAndAnEndByte) {
    // The reference vector of SipHash-2-4: key 00..0f, message 00..0e.
    std::vector<std::uint8_t> message(15);
    for (std::uint8_t i = 0; i < 15; ++i)
        message[i] = i;
    EXPECT_EQ(sip_hash(message, 2, 4, 0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull),
              0xa129ca6149be45e5ull);
    EXPECT_EQ(sip_hash({}, 2, 4, 0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull),
              0x726fdb47dd0e0e31ull);
    // The tick key is SipHash-1-3 with zero keys over the id and 0xFF.
    const std::string id = "system-task-list/bins";
    std::vector<std::uint8_t> bytes(id.begin(), id.end());
    bytes.push_back(0xff);
    EXPECT_EQ(done_key(id), static_cast<std::uint32_t>(sip_hash(bytes, 1, 3, 0, 0)));
    EXPECT_NE(done_key("a"), done_key("b"));
    EXPECT_EQ(done_key("a"), done_key("a"));
}

}  // namespace
}  // namespace quenlo::modules::reminders
