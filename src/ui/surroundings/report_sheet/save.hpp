#pragma once
// Saving the problem report as a file the user can send: in the documents
// folder (the home folder without one), under a name of its own, never over
// another file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace quenlo::ui::report_sheet {

// The user's documents folder when it exists, else the home folder.
[[nodiscard]] std::filesystem::path report_folder();

// Writes `text` whole into `folder` as "quenlo-report-YYYY-MM-DD-HHMMSS.txt"
// at the local time `unix_secs` ("-2", "-3"... before ".txt" when that name
// is taken), readable by the user alone. The file, or why it was not written.
[[nodiscard]] std::expected<std::filesystem::path, std::string> save_report(
    const std::string& text, const std::filesystem::path& folder, std::uint64_t unix_secs);

// The folder as the user knows it: "~" for the home folder, its own name
// inside the home folder, else its whole path.
[[nodiscard]] std::string folder_name(const std::filesystem::path& folder,
                                      const std::filesystem::path& home);

}  // namespace quenlo::ui::report_sheet
