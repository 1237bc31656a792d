#pragma once
// The calendar store of Evolution Data Server through libecal: every enabled
// calendar source for events, every enabled task list for tasks (the sources
// GNOME Calendar, GNOME Online Accounts, Evolution and the like set up).
// Repeating events and time zones are worked out by libecal; change notices
// come from a live view on each source and from the source registry.
//
// The store is made and used on one reader thread, which it gives a GLib
// main context of its own: the notices are handled only while that thread
// waits in `Store::wait`, never on another thread.

#include <chrono>
#include <functional>
#include <memory>

#include "platform/calendar/store.hpp"

namespace quenlo::platform::calendar {

// How long the store waits for its calendars. A calendar whose server hangs
// can take minutes to open: a read goes on without it after `open`, counted
// from the start of its opening, which is left to run and brings a fresh
// read when it ends. A read waits `answer` for every calendar's answer at
// once; one that did not answer in time the last read gets `lagging`, until
// it answers again, so that it holds the others up only once. Marking a
// task done waits `change`.
struct Waits {
    std::chrono::milliseconds open{8'000};
    std::chrono::milliseconds answer{10'000};
    std::chrono::milliseconds lagging{1'000};
    std::chrono::milliseconds change{20'000};
};

// Opens nothing yet: the source registry is reached at the first question
// and again after it was lost. Its status is `Unavailable` while no
// registry answers.
[[nodiscard]] std::unique_ptr<Store> open_eds(Entity entity, std::function<void()> changed,
                                              Waits waits = {});

}  // namespace quenlo::platform::calendar
