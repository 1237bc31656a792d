#pragma once
// Putting files or a text on the desktop's clipboard, as file managers and
// editors read them: files as "text/uri-list" with the GNOME and KDE forms
// of a copy beside it, text as plain UTF-8. Main thread only, with the
// application running; without one nothing is put and an error is given.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::platform::clipboard {

[[nodiscard]] std::expected<void, std::string> put_files(
    const std::vector<std::filesystem::path>& paths);

[[nodiscard]] std::expected<void, std::string> put_text(std::string_view text);

}  // namespace quenlo::platform::clipboard
