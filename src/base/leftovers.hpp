#pragma once
// The temporary files of durable writes (`write_file`) that a kill, a crash
// or a power loss left behind: each is a whole copy of a file that was being
// saved, and nothing else ever removes it. At start, while the program holds
// its folder's lock and so no write of its own is under way, they go.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::base {

// The endings the program's durable writes give their temporary files in
// the support and logs folders (settings, crash records: ".tmp"; memory and
// conversations: ".new").
inline constexpr std::string_view LEFTOVER_SUFFIXES[] = {".tmp", ".new"};

// Whether `name` has exactly the form of a durable write's temporary file:
// ".{file}-XXXXXX{suffix}" with a file name that is not empty, six letters
// or digits as mkostemps makes them, and one of LEFTOVER_SUFFIXES.
[[nodiscard]] bool leftover_name(std::string_view name);

// What a clean-up did.
struct Cleared {
    std::vector<std::string> removed;   // the names removed
    std::vector<std::string> troubles;  // "{name}: {reason}" for each that could not be
};

// Removes from `folder` (not its subfolders) every regular file whose name
// is a `leftover_name`. An entry is looked at where it stands, never through
// a link: a link, a folder, a pipe or anything else of that name is left
// alone, and the removal is made relative to the folder opened once. A
// missing folder clears nothing; one that cannot be read is the error.
[[nodiscard]] std::expected<Cleared, std::string> clear_leftovers(
    const std::filesystem::path& folder);

}  // namespace quenlo::base
