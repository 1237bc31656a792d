#pragma once
// Keeping an unreadable settings section before a save replaces it: the
// section's text as the file holds it goes to its own file beside the
// settings file, as a whole unreadable settings file is set aside.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quenlo::modules::creature::aside {

// When the settings file holds the section `key` and either repeats a key in
// it or `readable` refuses its value, writes the section's text to
// "settings.<key>.unreadable.json" beside the file (then "-2", "-3", ...).
// Gives the name written, or none when there was nothing to keep (no file,
// no such section, a readable one, or a file the save will set aside whole).
[[nodiscard]] std::expected<std::optional<std::filesystem::path>, std::string> keep(
    const std::filesystem::path& settings_file, std::string_view key,
    const std::function<bool(const json::Value&)>& readable);

}  // namespace quenlo::modules::creature::aside
