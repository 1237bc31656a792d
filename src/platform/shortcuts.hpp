#pragma once
// The keyboard shortcuts the desktop itself keeps: GNOME's window-manager,
// shell and media-key bindings and the user's own custom ones, read through
// GSettings (a local read of the settings database, no bus round trip).
// A desktop without these schemas offers none.

#include <string>
#include <vector>

namespace quenlo::platform::shortcuts {

// Every bound accelerator, as GSettings stores it ("<Control><Alt>t",
// "<Super>space"); disabled and empty bindings are left out.
[[nodiscard]] std::vector<std::string> bound();

}  // namespace quenlo::platform::shortcuts
