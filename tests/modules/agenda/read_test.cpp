// The agenda's read over a made-up store that gives its events in an order
// of its own, as a store with several calendars does.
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
    platform::calendar::Status status() override { return platform::calendar::Status::Full; }
    std::optional<std::vector<Occurrence>> events(std::int64_t, std::int64_t) override {
        return given_;
    }
    std::optional<std::vector<platform::calendar::Task>> tasks() override { return std::nullopt; }
    std::expected<void, std::string> complete(std::string_view) override { return {}; }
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

TEST(AgendaRead, TheCapKeepsTheEventsThatComeFirstInTime) {
    // A crowded team calendar first, then tomorrow's calendar, then this
    // morning's stand-up from a third one.
    std::vector<Occurrence> given;
    for (int i = 0; i < 195; ++i)
        given.push_back(occurrence("team-" + std::to_string(i), at(18)));
    for (int i = 0; i < 10; ++i)
        given.push_back(occurrence("tomorrow-" + std::to_string(i), at(9, i, 1)));
    given.push_back(occurrence("standup", at(8, 30)));
    GivenStore store(given);
    const auto events = events_at(store, at(8));
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->size(), most_events);
    EXPECT_EQ(events->front().title, "standup");
    const auto tomorrow = std::count_if(events->begin(), events->end(), [](const Event& event) {
        return event.title.starts_with("tomorrow-");
    });
    EXPECT_EQ(tomorrow, 4);
    EXPECT_EQ(events->back().title, "tomorrow-3");
    EXPECT_TRUE(std::is_sorted(events->begin(), events->end(),
                               [](const Event& a, const Event& b) { return a.start < b.start; }));
}

TEST(AgendaRead, AStoreThatDoesNotAnswerGivesNoList) {
    GivenStore store(std::nullopt);
    EXPECT_FALSE(events_at(store, at(8)).has_value());
}

}  // namespace
}  // namespace quenlo::modules::agenda::read
