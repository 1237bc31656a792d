#pragma once
// Putting files or a text on the desktop's clipboard, as file managers and
// editors read them: files as "text/uri-list" with the GNOME and KDE forms
// of a copy beside it, text as plain UTF-8. Main thread only, with the
// application running; without one nothing is put and an error is given.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlo::platform::clipboard {

[[nodiscard]] std::expected<void, std::string> put_files(
    const std::vector<std::filesystem::path>& paths);

[[nodiscard]] std::expected<void, std::string> put_text(std::string_view text);

// The text with further targets beside it (a mark of who copied it), each a
// mime type and its bytes.
[[nodiscard]] std::expected<void, std::string> put_text_with(
    std::string_view text, const std::vector<std::pair<std::string, std::string>>& beside);

}  // namespace quenlo::platform::clipboard
