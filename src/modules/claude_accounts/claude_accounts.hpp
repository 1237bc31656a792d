#pragma once
// Claude Code's account folders on this computer (~/.claude by default,
// another folder named by CLAUDE_CONFIG_DIR, folders ~/.claude-<name>, folders
// the user added), the stable number that identifies an account, the label
// shown for it, and "claude-accounts.json" in the support folder where the
// user's labels and added folders are kept. The brain and the agents module
// both use it; every operation takes what it needs and keeps no state, so
// any thread may call them.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::modules::claude_accounts {

// The file in the support folder.
inline constexpr std::string_view FILE_NAME = "claude-accounts.json";

// What "claude-accounts.json" holds.
struct Names {
    std::map<std::uint32_t, std::string> labels;  // the label the user gave each account id
    std::vector<std::filesystem::path> folders;   // folders added by hand, in the order added

    friend bool operator==(const Names&, const Names&) = default;
};

// The account folders of this computer: ~/.claude, the CLAUDE_CONFIG_DIR
// folder, the home folder's ~/.claude-* folders that hold "projects" or
// "settings.json" (in path order), then the added folders; each folder once.
[[nodiscard]] std::vector<std::filesystem::path> dirs(
    const std::filesystem::path& home, const std::optional<std::filesystem::path>& config_dir,
    const std::vector<std::filesystem::path>& added);

// 0 for ~/.claude; otherwise the 32-bit FNV-1a hash of the folder written
// "~/..." inside the home folder and in full elsewhere (0 and 1 give 1), so an
// account keeps its id on every run and on every computer.
[[nodiscard]] std::uint32_t id_of(const std::filesystem::path& home,
                                  const std::filesystem::path& folder);

// The text to show for an account: its label, else its folder's label
// capitalised, else nothing (the caller names the default account).
[[nodiscard]] std::optional<std::string> name_of(
    const Names& names, std::uint32_t id, const std::optional<std::filesystem::path>& folder);

// "work" for ".claude-work" or "claude-work"; nothing otherwise.
[[nodiscard]] std::optional<std::string> folder_label(const std::filesystem::path& folder);

// The text with its first character in its full upper-case form.
[[nodiscard]] std::string capitalized(std::string_view text);

// The names stored in the support folder; empty when there are none. A file
// that cannot be parsed is set aside (".unreadable") with one warning, so the
// next save cannot overwrite what the user had; one that cannot be read at
// all (a folder, a pipe, no permission) is left alone, warned of once.
[[nodiscard]] Names load(const std::filesystem::path& support);

// Writes the file whole (a temporary file renamed over it), private to the user.
[[nodiscard]] std::expected<void, std::string> save(const std::filesystem::path& support,
                                                    const Names& names);

// Paths compared component by component: repeated and trailing separators
// and "." parts do not count.
[[nodiscard]] bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b);

// The part of `path` below `home`, written with "/" ("" for the home folder
// itself), or none when it lies elsewhere.
[[nodiscard]] std::optional<std::string> below(const std::filesystem::path& home,
                                               const std::filesystem::path& path);

// The file's text and its reading, for tests and fuzzing.
[[nodiscard]] std::expected<std::string, std::string> to_text(const Names& names);
[[nodiscard]] std::expected<Names, std::string> from_text(std::string_view text);

}  // namespace quenlo::modules::claude_accounts
