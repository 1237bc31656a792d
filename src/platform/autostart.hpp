#pragma once
// Opening the program at login through XDG autostart: a desktop entry named
// "quenlo.desktop" in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart when unset), which the
// desktop's session starts at each login. Plain file work, any thread.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/env.hpp"

namespace quenlo::platform::autostart {

// The entry's file; none without a home folder. An XDG_CONFIG_HOME that is
// not an absolute path is passed over, as the XDG rules say.
[[nodiscard]] std::optional<std::filesystem::path> entry_path(const env::Environment& environment);

enum class State : std::uint8_t {
    Absent,    // no entry: the program does not open at login
    Enabled,   // an entry that starts this program
    Disabled,  // an entry the user switched off (Hidden, or GNOME's enabled key false)
    Other,     // an entry under this name that starts another program
};

// What the entry at `path` says for the program at `program`.
[[nodiscard]] State read(const std::filesystem::path& path, const std::filesystem::path& program);

// An Exec value that starts `program` with no arguments, quoted and escaped
// as desktop entries ask when the path holds anything but plain characters.
[[nodiscard]] std::string exec_of(const std::filesystem::path& program);

// The text of the entry for `program`: its Exec and its TryExec start it.
[[nodiscard]] std::string entry_text(const std::filesystem::path& program);

// Writes the entry (making the folder), replacing any entry there.
[[nodiscard]] std::expected<void, std::string> write(const std::filesystem::path& path,
                                                     const std::filesystem::path& program);

// Rewrites an enabled entry of this program that has no TryExec (written
// by an earlier copy), so that once the program is removed the session
// passes it over; an entry switched off, of another program or missing is
// left alone. Whether it was rewritten.
[[nodiscard]] bool bring_up_to_date(const std::filesystem::path& path,
                                    const std::filesystem::path& program);

// Removes the entry; an entry already gone is no error.
[[nodiscard]] std::expected<void, std::string> remove(const std::filesystem::path& path);

}  // namespace quenlo::platform::autostart
