#pragma once
// Moving a file or folder to the desktop's Trash (GIO, the freedesktop.org
// trash), from where the user can put it back. Blocking file work: call it
// from a worker thread.

#include <expected>
#include <filesystem>
#include <string>

namespace quenlo::platform::trash {

[[nodiscard]] std::expected<void, std::string> move(const std::filesystem::path& path);

}  // namespace quenlo::platform::trash
