// The calendar bridge's reader loop against a made-up store.
#include "modules/agenda/kit.hpp"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

namespace quenlo::modules::agenda::kit {
namespace {

using platform::calendar::Bell;
using platform::calendar::Occurrence;
using platform::calendar::Status;
using platform::calendar::Task;
using namespace std::chrono_literals;

// What the made-up store does and what was done to it, shared with the test.
struct World {
    // Guards the status, the counts, `completed` and `changed`, which the kit's reader and the
    // test both touch. `completing` is left out: it is set before the reader starts and then only
    // called.
    std::mutex lock;
    Status status = Status::Full;
    int reads = 0;
    int made = 0;
    int dropped = 0;
    std::vector<std::string> completed;
    std::function<void()> changed;  // the store's change notice
    // Called as an act begins, outside the lock; set before the kit opens.
    std::function<void(std::string_view)> completing;
};

class FakeStore final : public platform::calendar::Store {
  public:
    explicit FakeStore(std::shared_ptr<World> world) : world_(std::move(world)) {}
    ~FakeStore() override {
        std::lock_guard guard(world_->lock);
        ++world_->dropped;
    }
    Status status() override {
        std::lock_guard guard(world_->lock);
        return world_->status;
    }
    // Not used by these tests: their plans' read functions ignore the store and count reads in the
    // World instead.
    std::optional<std::vector<Occurrence>> events(std::int64_t, std::int64_t) override {
        return std::nullopt;
    }
    std::optional<std::vector<Task>> tasks() override { return std::nullopt; }
    std::expected<void, platform::calendar::Failure> complete(std::string_view id) override {
        // The hook comes before the lock because it may block: waiting with the lock held would
        // keep the test out of the World.
        if (world_->completing)
            world_->completing(id);
        std::lock_guard guard(world_->lock);
        if (id == "gone")
            return std::unexpected(platform::calendar::Failure{platform::calendar::Refusal::Gone,
                                                               "it is no longer there"});
        world_->completed.emplace_back(id);
        return {};
    }
    void wait(Bell& bell, std::chrono::nanoseconds most) override { bell.wait_for(most); }

  private:
    std::shared_ptr<World> world_;
};

// The list a read gives: how many reads there were so far.
using Count = int;

// The lambdas share ownership of the World, so it lives as long as the plan does. The period of an
// hour keeps the timer out of the way: in a test that leaves it so, a further read comes from a
// notice or an act.
Plan<Count> plan_of(std::shared_ptr<World> world, bool with_act = true) {
    Plan<Count> plan;
    plan.name = "kit-test";
    plan.period = 1h;
    plan.read = [world](platform::calendar::Store&) -> std::optional<Count> {
        std::lock_guard guard(world->lock);
        return ++world->reads;
    };
    if (with_act) {
        plan.act = [](platform::calendar::Store& store, std::string_view id) {
            return store.complete(id);
        };
    }
    // Runs when the kit opens its store. Keeping the change notice in the World is what lets
    // notice() ring it later.
    plan.store = [world](Entity, std::function<void()> changed) {
        std::lock_guard guard(world->lock);
        ++world->made;
        world->changed = std::move(changed);
        return std::make_unique<FakeStore>(world);
    };
    return plan;
}

// A readable line per news item: "access 1", "list 2", "acted ok", "acted: why".
std::string line(const News<Count>& item) {
    // The code prints as its number: the tests expect 1 for Full, 2 for Refused and 3 for
    // Unavailable.
    if (const auto* access = std::get_if<news::Access>(&item))
        return "access " + std::to_string(static_cast<int>(access->code));
    if (const auto* list = std::get_if<news::List<Count>>(&item))
        return "list " + std::to_string(list->list);
    const auto& acted = std::get<news::Acted>(item);
    return acted.outcome ? "acted ok" : "acted: " + acted.outcome.error().detail;
}

// Drains until `count` news items came (or 10 s passed).
std::vector<std::string> take(Feed<Count>& feed, std::size_t count) {
    std::vector<std::string> lines;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
        // A drain hands over whatever is waiting, so the result can hold more than `count` lines,
        // or fewer after the timeout. Tests that compare it whole rely on no further news being
        // due.
        for (const auto& item : feed.drain())
            lines.push_back(line(item));
        std::this_thread::sleep_for(2ms);
    }
    return lines;
}

// Copies the callback under the lock and calls it afterwards, so the kit's code does not run with
// the World locked. The store must be open by then, since calling an empty std::function throws;
// that is why tests first take the news of the first pass.
void notice(World& world) {
    std::function<void()> changed;
    {
        std::lock_guard guard(world.lock);
        changed = world.changed;
    }
    changed();
}

TEST(Kit, ReadsAtOnceAndAfterEveryChangeNotice) {
    auto world = std::make_shared<World>();
    auto feed = Kit<Count>::open(plan_of(world));
    EXPECT_EQ(take(*feed, 2), (std::vector<std::string>{"access 1", "list 1"}));
    notice(*world);
    // No access line comes with the second list: access is told when it changes, and it is still
    // Full.
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"list 2"}));
    // Dropping the feed ends the reader, after which the counts can be read without the lock.
    feed.reset();
    EXPECT_EQ(world->made, 1);
    EXPECT_EQ(world->dropped, 1);
}

TEST(Kit, ABurstOfNoticesCostsOneRead) {
    auto world = std::make_shared<World>();
    auto plan = plan_of(world);
    // The read itself gives three notices, as a store that changes meanwhile would.
    plan.read = [world](platform::calendar::Store&) -> std::optional<Count> {
        std::function<void()> changed;
        int reads = 0;
        {
            std::lock_guard guard(world->lock);
            reads = ++world->reads;
            changed = world->changed;
        }
        // Only the first read rings; if every read did, each would call for the next without end.
        // The calls come after the inner block has released the lock.
        if (reads == 1) {
            for (int i = 0; i < 3; ++i)
                changed();
        }
        return reads;
    };
    auto feed = Kit<Count>::open(std::move(plan));
    EXPECT_EQ(take(*feed, 3), (std::vector<std::string>{"access 1", "list 1", "list 2"}));
    // Three notices may give only one more read, list 2. The pause gives a surplus read time to
    // show up in the drain.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(feed->drain().empty());
}

TEST(Kit, ReadsAgainWhenThePeriodPasses) {
    auto world = std::make_shared<World>();
    auto plan = plan_of(world);
    plan.period = 20ms;
    auto feed = Kit<Count>::open(std::move(plan));
    // A slow drain may find a fifth read already waiting: only the first four count.
    auto lines = take(*feed, 4);
    // After a timeout with fewer lines, resize adds empty ones and the comparison fails.
    lines.resize(4);
    EXPECT_EQ(lines, (std::vector<std::string>{"access 1", "list 1", "list 2", "list 3"}));
}

TEST(Kit, AnActIsAnsweredBeforeTheListReadAfterIt) {
    auto world = std::make_shared<World>();
    // The first act waits until the second is sent, so both are waiting
    // before the reader looks again and one read follows them both.
    std::promise<void> both_sent;
    // share() is needed because std::function wants a callable it can copy, and a plain
    // std::future can only be moved.
    world->completing = [sent = both_sent.get_future().share()](std::string_view id) {
        if (id == "bins")
            sent.wait();
    };
    auto feed = Kit<Count>::open(plan_of(world));
    take(*feed, 2);
    feed->act("bins");
    feed->act("gone");
    both_sent.set_value();
    const auto lines = take(*feed, 3);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "acted ok");
    EXPECT_EQ(lines[1], "acted: it is no longer there");
    EXPECT_EQ(lines[2], "list 2");
    EXPECT_EQ(world->completed, (std::vector<std::string>{"bins"}));
}

TEST(Kit, WithoutAnActFunctionTheArgumentIsDroppedAndAReadFollows) {
    auto world = std::make_shared<World>();
    auto feed = Kit<Count>::open(plan_of(world, false));
    take(*feed, 2);
    // No acted line comes back, yet the act still wakes the reader; with a period of an hour,
    // nothing else would bring list 2 in time.
    feed->act("bins");
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"list 2"}));
    EXPECT_TRUE(world->completed.empty());
}

TEST(Kit, RefusedOrUnavailableGivesNoList) {
    auto world = std::make_shared<World>();
    world->status = Status::Refused;
    auto feed = Kit<Count>::open(plan_of(world));
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"access 2"}));
    // An act still has its own outcome; no list follows.
    feed->act("bins");
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"acted ok"}));
    // The store becomes unreachable, then answers again.
    {
        std::lock_guard guard(world->lock);
        world->status = Status::Unavailable;
    }
    notice(*world);
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"access 3"}));
    {
        std::lock_guard guard(world->lock);
        world->status = Status::Full;
    }
    notice(*world);
    EXPECT_EQ(take(*feed, 2), (std::vector<std::string>{"access 1", "list 1"}));
}

TEST(Kit, AStoreThatAnswersButCannotGiveItsItemsIsUnavailableForThatPass) {
    auto world = std::make_shared<World>();
    auto plan = plan_of(world);
    // Declared before the feed, so it outlives the reader that holds a reference to it. It is
    // changed and read under the World's lock.
    bool readable = true;
    // The second read finds the calendar service gone; the third finds it back.
    plan.read = [world, &readable](platform::calendar::Store&) -> std::optional<Count> {
        std::lock_guard guard(world->lock);
        // Counted before the check, so the failed read uses up number 2 and the next list is 3.
        ++world->reads;
        if (!readable)
            return std::nullopt;
        return world->reads;
    };
    auto feed = Kit<Count>::open(std::move(plan));
    EXPECT_EQ(take(*feed, 2), (std::vector<std::string>{"access 1", "list 1"}));
    {
        std::lock_guard guard(world->lock);
        readable = false;
    }
    notice(*world);
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"access 3"}));
    {
        std::lock_guard guard(world->lock);
        readable = true;
    }
    notice(*world);
    EXPECT_EQ(take(*feed, 2), (std::vector<std::string>{"access 1", "list 3"}));
}

TEST(Kit, WhenTheStoreMayNotBeReadItIsNeverOpened) {
    auto world = std::make_shared<World>();
    auto plan = plan_of(world);
    // The store factory is not called at all, so `made` stays 0. The pass reports Unavailable, and
    // an act gets an error rather than silence.
    plan.may_read = false;
    auto feed = Kit<Count>::open(std::move(plan));
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"access 3"}));
    feed->act("bins");
    EXPECT_EQ(take(*feed, 1), (std::vector<std::string>{"acted: no calendar service answers"}));
    EXPECT_EQ(world->made, 0);
}

TEST(Kit, DroppingItStopsTheThreadAndReleasesTheStoreButKeepsItsTicks) {
    auto world = std::make_shared<World>();
    auto plan = plan_of(world);
    // A read that takes a while, so the tick waits behind it.
    plan.read = [world](platform::calendar::Store&) -> std::optional<Count> {
        std::this_thread::sleep_for(100ms);
        std::lock_guard guard(world->lock);
        return ++world->reads;
    };
    auto feed = Kit<Count>::open(std::move(plan));
    feed->act("bins");
    // The drop has to let the running read end and carry out the waiting act before it releases
    // the store; if it threw the act away, `completed` would be empty.
    feed.reset();
    std::lock_guard guard(world->lock);
    EXPECT_EQ(world->dropped, 1);
    EXPECT_EQ(world->completed, (std::vector<std::string>{"bins"}));
}

TEST(Kit, ReopeningLeavesNoThreadBehind) {
    auto world = std::make_shared<World>();
    for (int i = 0; i < 20; ++i) {
        auto feed = Kit<Count>::open(plan_of(world));
        // Waits for the first line only, so a feed can be dropped while its first list is still on
        // its way. Equal counts at the end mean that every store made was released.
        take(*feed, 1);
    }
    std::lock_guard guard(world->lock);
    EXPECT_EQ(world->made, 20);
    EXPECT_EQ(world->dropped, 20);
}

}  // namespace
}  // namespace quenlo::modules::agenda::kit
