#pragma once
// The calendar store that the agenda and the reminders read, each on a
// reader thread of its own, behind a small interface so that the readers'
// loop runs against a made-up store in tests. On Linux the store is
// Evolution Data Server (`calendar/eds.hpp`): calendars are its calendar
// sources, reminders its task lists. There is no permission prompt: the
// store either answers or does not.
//
// A `Store` is made, used and dropped on its reader thread only; only the
// `Bell` is shared with other threads.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::platform::calendar {

// What a store is opened for.
enum class Entity : std::uint8_t { Events = 0, Tasks = 1 };

// What the store says about reading it.
enum class Status : std::uint8_t {
    Full,         // it answers
    Refused,      // it answers but will not show its items
    Unavailable,  // no store answers on this computer
};

// An sRGB colour: red, green, blue.
using Rgb = std::array<std::uint8_t, 3>;

// One occurrence of an event: a repeating event gives one per occurrence,
// all with the same `id`.
struct Occurrence {
    std::string id;  // the event's identifier in the store
    std::string title;
    std::string calendar;    // the calendar's name
    std::int64_t start = 0;  // Unix seconds
    std::int64_t end = 0;
    std::optional<Rgb> colour;  // the calendar's colour
    bool all_day = false;
    bool declined = false;  // cancelled, or declined by the user

    friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

// When a task is due.
struct Due {
    std::int64_t at = 0;    // Unix seconds; local midnight for a day without an hour
    bool has_hour = false;  // the due date has a time of day
    friend bool operator==(const Due&, const Due&) = default;
};

// One task that is not completed.
struct Task {
    std::string id;  // the task's identifier in the store
    std::string title;
    std::optional<Due> due;
    friend bool operator==(const Task&, const Task&) = default;
};

// Why a change to the store was not made.
enum class Refusal : std::uint8_t {
    Gone,       // the item is no longer there
    NotTask,    // the item is not a task
    NoService,  // no calendar service answers
    NoAnswer,   // the service took the change but did not answer in time
    Unopened,   // the item's list could not be opened
    Refused,    // the store refused the change
};

// A change not made: why, and the store's own words for the log.
struct Failure {
    Refusal why = Refusal::Refused;
    std::string detail;
    friend bool operator==(const Failure&, const Failure&) = default;
};

// Wakes a reader thread that waits in `Store::wait`. Any thread may ring it;
// a ring stays heard until the reader clears it, so a ring that comes just
// before the wait is not lost.
class Bell {
  public:
    void ring();
    void clear();
    bool rung() const;

    // Waits up to `most` for a ring (a store without news of its own).
    void wait_for(std::chrono::nanoseconds most);

    // Runs `body` with `hook` called by every ring meanwhile (a store that
    // waits in its own event loop wakes that loop); `body` is skipped when
    // the bell has already rung.
    void while_waiting(const std::function<void()>& hook, const std::function<void()>& body);

  private:
    mutable std::mutex lock_;
    std::condition_variable rang_;
    bool rung_ = false;
    const std::function<void()>* hook_ = nullptr;
};

class Store {
  public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    virtual ~Store() = default;

    // Whether the store answers now.
    virtual Status status() = 0;

    // The occurrences of events that start before `to` and end after `from`
    // (Unix seconds), repeating events and time zones worked out by the
    // store; none when the store does not answer.
    virtual std::optional<std::vector<Occurrence>> events(std::int64_t from, std::int64_t to) = 0;

    // Every task not completed, with or without a due date; none when the
    // store does not answer.
    virtual std::optional<std::vector<Task>> tasks() = 0;

    // The calendars (or task lists), by name, that the last `events` or
    // `tasks` had to go without: each is given a time to answer, and one
    // that does not answer in it is not waited for.
    virtual std::vector<std::string> unanswered() const { return {}; }

    // Marks the task `id` completed and saves it; a task already completed
    // is left as it is.
    [[nodiscard]] virtual std::expected<void, Failure> complete(std::string_view id) = 0;

    // Waits on the reader thread for up to `most`, handling the store's own
    // news meanwhile (a change reported calls the `changed` it was opened
    // with); returns early when `bell` rings.
    virtual void wait(Bell& bell, std::chrono::nanoseconds most) = 0;
};

// Makes a store on the calling (reader) thread. `changed` is called on that
// thread, from inside `Store::wait` or a read, whenever the store reports
// that its items changed.
using Opener = std::function<std::unique_ptr<Store>(Entity entity, std::function<void()> changed)>;

}  // namespace quenlo::platform::calendar
