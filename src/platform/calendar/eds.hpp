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

#include <functional>
#include <memory>

#include "platform/calendar/store.hpp"

namespace quenlo::platform::calendar {

// Opens nothing yet: the source registry is reached at the first question
// and again after it was lost. Its status is `Unavailable` while no
// registry answers.
[[nodiscard]] std::unique_ptr<Store> open_eds(Entity entity, std::function<void()> changed);

}  // namespace quenlo::platform::calendar
