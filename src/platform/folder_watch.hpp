#pragma once
// Following the entries of one folder (a file made, removed, renamed in or
// out) through Qt's watcher of the file system, inotify on Linux: no look at
// the disk is timed, and nothing wakes while nothing changes. Main thread,
// with the application running.

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quenlo::platform::folder_watch {

// Calls `changed` on the main thread at each change of the folder's entries
// while the handle it gives is held; an error without an application, or
// when the folder cannot be watched (missing, or the watch limit reached).
[[nodiscard]] std::expected<std::shared_ptr<void>, std::string> watch(
    const std::filesystem::path& folder, std::function<void()> changed);

}  // namespace quenlo::platform::folder_watch
