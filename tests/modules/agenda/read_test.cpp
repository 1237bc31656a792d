// The agenda's read over a made-up store that gives its events in an order
// of its own, as a store with several calendars does, more of them than a
// read keeps.
#include "modules/agenda/read.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "modules/agenda/day_fixture.hpp"

namespace quenlo::modules::agenda::read {
namespace {

using day_testing::at;
using platform::calendar::Occurrence;

class GivenStore final : public platform::calendar::Store {
  public:
    explicit GivenStore(std::optional<std::vector<Occurrence>> given) : given_(std::move(given)) {}
    std::vector<std::string> unanswered() const override { return silent; }
    std::vector<std::string> silent;
    platform::calendar::Status status() override { return platform::calendar::Status::Full; }
    std::optional<std::vector<Occurrence>> events(std::int64_t, std::int64_t) override {
        return given_;
    }
    std::optional<std::vector<platform::calendar::Task>> tasks() override { return std::nullopt; }
    std::expected<void, platform::calendar::Failure> complete(std::string_view) override {
        return {};
    }
    void wait(platform::calendar::Bell& bell, std::chrono::nanoseconds most) override {
        bell.wait_for(most);
    }

  private:
    std::optional<std::vector<Occurrence>> given_;
};

Occurrence occurrence(std::string id, std::uint64_t start) {
    Occurrence o;
    o.id = std::move(id);
    o.title = o.id;
    o.start = static_cast<std::int64_t>(start);
    o.end = o.start + 1'800;
    return o;
}

std::size_t titled(const Events& events, std::string_view prefix) {
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [&](const Event& e) { return e.title.starts_with(prefix); }));
}

TEST(AgendaRead, TheCapKeepsWhatIsStillToComeEarliestFirst) {
    // A crowded team calendar first, then tomorrow's calendar, then this
    // morning's stand-up from a third one.
    std::vector<Occurrence> given;
    for (int i = 0; i < 195; ++i)
        given.push_back(occurrence("team-" + std::to_string(i), at(18)));
    for (int i = 0; i < 10; ++i)
        given.push_back(occurrence("tomorrow-" + std::to_string(i), at(9, i, 1)));
    given.push_back(occurrence("standup", at(8, 30)));
    GivenStore store(given);
    const auto read = events_at(store, at(8));
    ASSERT_TRUE(read.has_value());
    const Events& events = read->events;
    ASSERT_EQ(events.size(), most_events);
    EXPECT_EQ(events.front().title, "standup");
    EXPECT_EQ(titled(events, "tomorrow-"), 4u);
    EXPECT_EQ(events.back().title, "tomorrow-3");
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const Event& a, const Event& b) { return a.start < b.start; }));
    // The six of tomorrow it had no room for are told by their starts.
    ASSERT_EQ(read->left_out.size(), 6u);
    EXPECT_EQ(read->left_out.front(), at(9, 4, 1));
}

// A room calendar: what is over makes room for what is under way and to
// come, tomorrow's included; what is still left out is told.
TEST(AgendaRead, WhatIsOverMakesRoomFirst) {
    struct Case {
        const char* name;
        std::uint64_t now;
        std::vector<Occurrence> given;
        std::size_t over_kept;    // "over-" events kept
        std::size_t coming_kept;  // "coming-" events kept
        std::size_t left_out;     // coming events told as left out
        const char* first_over;   // the earliest "over-" event kept
    };
    std::vector<Occurrence> morning;  // 230 half-hours over by noon, the last ending latest
    for (int i = 0; i < 230; ++i)
        morning.push_back(occurrence("over-" + std::to_string(i), at(6) + 60 * i));
    std::vector<Occurrence> busy_morning = morning;
    busy_morning.push_back(occurrence("coming-meeting", at(13, 45)));  // under way at 14:00
    for (int i = 0; i < 6; ++i)
        busy_morning.push_back(occurrence("coming-tonight-" + std::to_string(i), at(19 + i % 4)));
    for (int i = 0; i < 3; ++i)
        busy_morning.push_back(occurrence("coming-tomorrow-" + std::to_string(i), at(9 + i, 0, 1)));
    std::vector<Occurrence> evening;  // 1,000 this evening, three tomorrow
    for (int i = 0; i < 1'000; ++i)
        evening.push_back(occurrence("coming-evening-" + std::to_string(i), at(18) + 10 * i));
    for (int i = 0; i < 3; ++i)
        evening.push_back(occurrence("coming-tomorrow-" + std::to_string(i), at(9 + i, 0, 1)));
    std::vector<Occurrence> declined = busy_morning;
    for (int i = 0; i < 20; ++i) {
        Occurrence o = occurrence("declined-" + std::to_string(i), at(16));
        o.declined = true;
        declined.push_back(o);
    }
    const Case cases[] = {
        {"230 over this morning", at(14), busy_morning, 190, 10, 0, "over-40"},
        {"1,000 this evening", at(8), evening, 0, 200, 803, ""},
        // Never shown either: they go with what is over, by their ends.
        {"declined ones make room as well", at(14), declined, 170, 10, 0, "over-60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GivenStore store(c.given);
        const auto read = events_at(store, c.now);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->events.size(), most_events);
        EXPECT_EQ(titled(read->events, "over-"), c.over_kept);
        EXPECT_EQ(titled(read->events, "coming-"), c.coming_kept);
        EXPECT_EQ(read->left_out.size(), c.left_out);
        // Of what is over, the latest to end are the ones kept.
        const auto first_over =
            std::find_if(read->events.begin(), read->events.end(),
                         [](const Event& e) { return e.title.starts_with("over-"); });
        EXPECT_EQ(first_over == read->events.end() ? "" : first_over->title, c.first_over);
    }
}

TEST(AgendaRead, CalendarsThatDidNotAnswerAreNamed) {
    GivenStore store(std::vector<Occurrence>{occurrence("standup", at(9))});
    store.silent = {"Room 4", "Team"};
    const auto read = events_at(store, at(8));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->unread, (std::vector<std::string>{"Room 4", "Team"}));
    EXPECT_EQ(read->events.size(), 1u);
}

TEST(AgendaRead, AStoreThatDoesNotAnswerGivesNoList) {
    GivenStore store(std::nullopt);
    EXPECT_FALSE(events_at(store, at(8)).has_value());
}

}  // namespace
}  // namespace quenlo::modules::agenda::read
