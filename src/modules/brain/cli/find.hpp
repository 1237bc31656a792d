#pragma once
// Finding the claude command of Claude Code: the folders its installers put
// it in, then the user's login shell; probing which of its options keep it
// apart from the user's own Claude Code settings; and the environment every
// claude child runs with. `find` blocks (up to about 14 s): worker threads
// only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/env.hpp"
#include "modules/brain/process.hpp"

namespace quenlo::modules::brain::cli {

// The command-line tool looked for.
enum class Tool : std::uint8_t { Claude };

// The tool's command name.
[[nodiscard]] std::string_view command_of(Tool tool);

// How claude can be kept apart from the user's own settings.
enum class Isolation : std::uint8_t {
    SafeMode,        // it takes "--safe-mode"
    SettingSources,  // it takes "--setting-sources" and "--settings"
    None,            // neither: the brain cannot use it
};

// The command found.
struct Found {
    std::filesystem::path path;
    bool auth = false;  // its help lists an "auth" command
    Isolation isolation = Isolation::None;

    friend bool operator==(const Found&, const Found&) = default;
};

// Whether `find` may ask the login shell where the command is.
enum class AskShell : std::uint8_t { No, Yes };

// The folders searched, in order: the home folder's own bin folders, the
// usual install folders, then each nvm Node version's bin folder, newest first.
[[nodiscard]] std::vector<std::filesystem::path> places(const std::filesystem::path& home);

// The nvm folders' bin folders, newest version first.
[[nodiscard]] std::vector<std::filesystem::path> node_versions(const std::filesystem::path& home);

// The first folder's entry of that name that is (links followed) a regular
// file with an execute bit.
[[nodiscard]] std::optional<std::filesystem::path> find_in(
    const std::vector<std::filesystem::path>& folders, std::string_view name);

// Whether a path is (links followed) a regular file with an execute bit.
[[nodiscard]] bool is_program(const std::filesystem::path& path);

// PATH for the program's children: its own folder, the places of HOME, then
// the system folders, neighbouring repeats dropped.
[[nodiscard]] std::string path_for(const std::filesystem::path& program,
                                   const env::Environment& environment = env::process());

// The variable changes of every claude child: PATH, no automatic memory, the
// account's configuration folder (or none, for the default one), and none
// of the tool's key or token variables.
[[nodiscard]] std::vector<process::EnvChange> claude_env(
    const std::filesystem::path& program, const std::optional<std::filesystem::path>& config,
    const env::Environment& environment = env::process());

// The login shell's answer to "command -v {name}" (4 s), when it is a program.
[[nodiscard]] std::optional<std::filesystem::path> locate(
    std::string_view name, const env::Environment& environment = env::process());

// The help text of the program ("--help", 10 s), when the probe ended ok.
[[nodiscard]] std::optional<std::string> probe(
    const std::filesystem::path& program, const env::Environment& environment = env::process());

// The isolation a help text offers.
[[nodiscard]] Isolation isolation_of(std::string_view help);
// Whether a help text lists an "auth" command.
[[nodiscard]] bool lists_auth(std::string_view help);

// Finds and probes the command; none without HOME. A command whose probe
// failed is still found, without auth and without isolation.
[[nodiscard]] std::optional<Found> find(Tool tool, AskShell shell,
                                        const env::Environment& environment = env::process());

}  // namespace quenlo::modules::brain::cli
