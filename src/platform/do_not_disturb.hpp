#pragma once
// Whether the desktop keeps notifications quiet (its Do Not Disturb): GNOME's
// "show-banners" setting (org.gnome.desktop.notifications), and the
// notification service's "Inhibited" property (KDE Plasma and others that
// offer it). Blocking reads with a short limit, for a worker thread.

#include <optional>

#include "platform/bus.hpp"

namespace quenlo::platform::do_not_disturb {

// True when GNOME shows no banners; none when the setting is not installed.
[[nodiscard]] std::optional<bool> banners_off();

// The notification service's "Inhibited" property; none when no running
// service offers it (a service that is not running is never started).
[[nodiscard]] std::optional<bool> notifications_inhibited(Bus bus = Bus::Session);

}  // namespace quenlo::platform::do_not_disturb
