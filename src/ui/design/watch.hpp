#pragma once
// The design watcher: hears the desktop's appearance and display-option
// changes and passes them on — an appearance change redraws every
// registered view; a display-option change tells the motion listeners and
// then the palette's contrast handling. Made once; main thread only.

namespace quenlo::ui::design::watch {

// Installs the watcher; a second call does nothing.
void start();
[[nodiscard]] bool started();

}  // namespace quenlo::ui::design::watch
