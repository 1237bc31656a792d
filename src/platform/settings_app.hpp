#pragma once
// The desktop's settings where calendars and task lists are set up (GNOME's
// Online Accounts panel) and where notifications are silenced (its
// Notifications panel, with Do Not Disturb), each started as a program of
// its own.

namespace quenlo::platform::settings_app {

// Starts the panel without waiting for it; false (after the warning "could
// not open the online accounts settings") when it cannot be started.
bool open_online_accounts();

// The same for the notifications panel ("could not open the notification
// settings").
bool open_notifications();

}  // namespace quenlo::platform::settings_app
