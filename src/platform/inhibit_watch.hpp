#pragma once
// Follows the services that hold the display awake (the screen saver, the
// GNOME session manager) on the session bus: a service that leaves or comes
// back forgets the inhibitions it gave, so its holder takes them again.
// Main thread; the changes arrive through the event loop.

#include <functional>
#include <memory>

#include "platform/bus.hpp"

class QDBusServiceWatcher;

namespace quenlo::platform::inhibit {

class DisplayWatch {
  public:
    // Calls `changed` whenever either name changes owner; watches nothing
    // without a bus.
    explicit DisplayWatch(std::function<void()> changed, Bus bus = Bus::Session);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

  private:
    std::unique_ptr<QDBusServiceWatcher> watcher_;
};

}  // namespace quenlo::platform::inhibit
