#pragma once
// Opening a file or a web address in the desktop's default application for
// it, through GIO (the launch goes through the desktop's own handlers, never
// through a shell). Any thread; it returns once the application is launched.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace quenlo::platform::open {

// Opens the file (or folder) at `path`.
[[nodiscard]] std::expected<void, std::string> file(const std::filesystem::path& path);

// Opens a web address; only "http" and "https" addresses are opened.
[[nodiscard]] std::expected<void, std::string> web(std::string_view url);

// Launches the application a desktop entry file describes.
[[nodiscard]] std::expected<void, std::string> app(const std::filesystem::path& desktop_entry);

// Whether `url` is an "http" or "https" address (scheme in any case).
[[nodiscard]] bool is_web(std::string_view url);

// The "file://" address of an absolute path, its bytes escaped as addresses need.
[[nodiscard]] std::string file_uri(const std::filesystem::path& path);

}  // namespace quenlo::platform::open
